#pragma once

namespace fv {
// Registers every game module's component types with the engine.
void RegisterGame();
// Puts every process-wide value of the game back to its start value (tests,
// and a fresh run inside one process); the engine resets its own at boot.
void ResetGameState();
}  // namespace fv
