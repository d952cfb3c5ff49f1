#pragma once

namespace fv {
// Registers every game module's component types with the engine.
void RegisterGame();
// Puts every process-wide value of the game and the engine back to its start
// value (tests, and a fresh run inside one process).
void ResetGameState();
}  // namespace fv
