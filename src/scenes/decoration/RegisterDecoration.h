#pragma once

namespace fv {
// Registers the component types of the scenes that decorate and finish the
// drink: cup decoration, stickers, toppings, straw and drinking.
void RegisterDecoration();
}  // namespace fv
