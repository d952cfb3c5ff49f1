#pragma once

namespace fv {
// Registers the game state record's own reset with the engine.
void RegisterState();
}  // namespace fv
