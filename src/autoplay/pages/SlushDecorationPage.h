#pragma once
#include <string>

#include "platform/core/Math.h"

namespace fv {

// What the players and tests know of "SlushDecoration": the topping strip
// and its buttons, the cup's slush top, the straws and Next.
namespace SlushDecorationPage {

inline constexpr const char* kStrip = "Canvas/BottomBar/Strip/Viewport";
inline constexpr const char* kStripNextPage = "Canvas/BottomBar/Strip/ButtonNextPage";
inline constexpr const char* kStripPrevPage = "Canvas/BottomBar/Strip/ButtonPrev";
inline constexpr const char* kCandyButton = "Canvas/BottomBar/ButtonCandy";
inline constexpr const char* kSlushTop = "Canvas/Cup/CupCollider2D";
inline constexpr const char* kCupTarget = "Canvas/Cup/TargetPoint";
inline constexpr const char* kNext = "Canvas/ButtonNext";
inline constexpr int kToppingButtons = 15;

std::string ToppingButton(int number);  // 1..15
std::string Straw(int number);          // 1..4

}  // namespace SlushDecorationPage
}  // namespace fv
