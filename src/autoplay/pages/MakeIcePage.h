#pragma once
#include <string>

namespace fv {

class DragItem;
class GameObject;

// What the players, tests and benchmarks know of "MakeIce": the mould row and
// its arrows, the work spot, the pitcher and the freezer.
namespace MakeIcePage {

inline constexpr const char* kScrollNext = "Canvas/ButtonScrollNext";
inline constexpr const char* kScrollPrev = "Canvas/ButtonScrollPrev";
inline constexpr const char* kRow = "Canvas/MoldsRow";
inline constexpr const char* kRowContent = "Canvas/MoldsRow/Content";
inline constexpr const char* kMoldAtWork = "Canvas/MoldEndPosition/Mold";
inline constexpr const char* kFreezerShelf = "Canvas/Freezer/Body/MoldEndPosition2";

// The row's arrows are there: the scene takes input.
bool Ready();
// The mould is chosen: the row has gone and the pitcher is the tool in hand.
bool MoldChosen();
DragItem* Pitcher();
// The pitcher is neither carried nor gliding back (or has gone), and some tool takes drags.
bool PitcherIdle();
// The mould has water in every cavity and waits to be carried to the freezer.
bool MoldReadyForFreezer(GameObject& mold);
// The frozen mould has come out of the freezer, large, and the scene celebrates.
bool MoldOut();

}  // namespace MakeIcePage
}  // namespace fv
