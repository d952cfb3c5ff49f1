#pragma once
#include <string>

namespace fv {

class DecorationTransform;
class GameObject;

// What the players and tests know of "CupDecoration": the cup, the tool
// buttons under it, their pop-ups, and the frame around a chosen sticker.
namespace CupDecorationPage {

inline constexpr const char* kCup = "Canvas/Cup";
inline constexpr const char* kFrame = "Canvas/DecorationTransform";
inline constexpr const char* kFrameScale = "Canvas/DecorationTransform/BoxImage/ButtonScale";
inline constexpr const char* kFrameDelete = "Canvas/DecorationTransform/BoxImage/ButtonDelete";
inline constexpr const char* kPatternsButton = "Canvas/BottomBar/ButtonPattern";
inline constexpr const char* kStickersButton = "Canvas/BottomBar/ButtonStickers";
inline constexpr const char* kPaintButton = "Canvas/BottomBar/ButtonPaint";
inline constexpr const char* kNext = "Canvas/BottomBar/ButtonNext";
inline constexpr const char* kAcceptPainting =
    "Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ContentHolder/ButtonAcceptPainting";

std::string Pattern(int number);  // 1..8 in the patterns pop-up
std::string Sticker(int number);  // 1..12 in the stickers pop-up
std::string Colour(int number);   // 1..8 in the painting pop-up
DecorationTransform* Frame();
// The sticker the frame is round, if any.
GameObject* SelectedSticker();

}  // namespace CupDecorationPage
}  // namespace fv
