#pragma once
#include <functional>

#include "platform/core/ComponentDecl.h"

namespace fv {

// The "go home?" protocol every play scene runs from its home button, the
// pop-up's yes / no buttons and the back key. Scenes that pause stop game
// time while the pop-up is open and resume it 1 s of real time after an answer.
struct HomeConfirmation {
    static void Clicked(Component& scene, GameObject* popup, bool pauses);
    static void Yes(Component& scene, bool pauses, const std::function<void()>& save = {});
    static void No(Component& scene, GameObject* popup, bool pauses);
    // Waits `wait` seconds of real time, then sets the time scale.
    static Routine SetTimeScale(float wait, float scale);
};

}  // namespace fv
