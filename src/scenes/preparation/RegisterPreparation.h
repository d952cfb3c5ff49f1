#pragma once

namespace fv {
// Registers the component types of the scenes that make the slush: the
// flavour row, cup filling, ice, fruit, mixing and the animation relay.
void RegisterPreparation();
}  // namespace fv
