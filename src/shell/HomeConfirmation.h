#pragma once
#include <functional>

#include "platform/core/ComponentDecl.h"

namespace fv {

// The "go home?" protocol every play scene runs from its home button, the
// pop-up's yes / no buttons and the back key. Scenes that pause stop game
// time while the pop-up is open and resume it 1 s of real time after an answer.
//
// A scene on a way of its own gets no confirmation: while the curtain covers
// it, or while it has blocked clicks for a sequence (its start, a celebration,
// leaving), the home button and the back key neither open the pop-up nor
// free the clicks, and "yes" is not taken.
struct HomeConfirmation {
    static bool SceneBusy();
    static void Clicked(Component& scene, GameObject* popup, bool pauses);
    // `beforeLeaving` runs once "yes" is taken, before the scene goes.
    static void Yes(Component& scene, bool pauses, const std::function<void()>& beforeLeaving = {});
    static void No(Component& scene, GameObject* popup, bool pauses);
    // The scene starts leaving on its own: a confirmation still open closes
    // unanswered, and time runs again in a scene that had paused it.
    static void SceneLeaving(Component& scene, GameObject* popup, bool pauses);
    // Waits `wait` seconds of real time, then sets the time scale.
    static Routine SetTimeScale(float wait, float scale);
};

}  // namespace fv
