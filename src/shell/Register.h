#pragma once

namespace fv {
// Registers every game component type with the engine.
void RegisterGameComponents();
}  // namespace fv

namespace fv {
// Puts every process-wide value of the game back to its start value (tests,
// and a fresh run inside one process).
void ResetGameState();
}  // namespace fv
