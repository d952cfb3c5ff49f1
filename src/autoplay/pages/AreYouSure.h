#pragma once
#include <string>

namespace fv {

class Driver;

// The home confirmation every play scene has (the PopUps prefab): the home
// button that opens it, and its yes and no.
namespace AreYouSure {

inline constexpr const char* kHomeButton = "Canvas/TopButtonsHolder/ButtonHome";
inline constexpr const char* kPopUp = "Canvas/PopUps/PopUpAreYouSure";
inline constexpr const char* kYes = "Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ButtonYes";
inline constexpr const char* kNo = "Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/ButtonNo";

bool IsOpen();
// Taps "yes" (leave for home) or "no" (stay); false when that button is not there.
bool Answer(Driver& d, bool yes);

}  // namespace AreYouSure
}  // namespace fv
