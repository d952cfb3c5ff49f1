#pragma once
#include "platform/core/Math.h"

namespace fv {

class FillCup;
class GameObject;
class SlushyFlavorsSlider;

// What the players, tests and benchmarks know of "SelectFlavor": the row of
// flavour containers and the cup under them.
namespace SelectFlavorPage {

inline constexpr const char* kRow = "FlavorsHolder";

bool Here();
SlushyFlavorsSlider* Row();
FillCup* Cup();
// The row has come to rest and the container in the middle takes presses.
bool Idle();
// UI units between neighbouring containers, as the loaded row has them.
float ContainerSpacing();
// Screen pixels per UI unit on the row's canvas.
float PixelsPerUnit();
// The centre of the row on the screen.
Vec2 RowCentre();

}  // namespace SelectFlavorPage
}  // namespace fv
