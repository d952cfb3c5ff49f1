#pragma once

namespace fv {
// Registers every game component type with the engine.
void RegisterGameComponents();
}  // namespace fv
