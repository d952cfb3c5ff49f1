/*
 * Passes events fired by animations on to the code that acts on them. The curtain is called
 * directly through its instance, scene steps go as named messages to the main camera's object, and
 * tool steps go the same way to the parent; sounds and particles are handled on the spot. No state
 * is kept between events, and an event whose receiver does not exist is dropped.
 */
#include "scenes/preparation/AnimationEvents.h"

#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/fx/ParticleSystem.h"
#include "shell/LevelTransition.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"

namespace fv {

// The receiver is found by the message's text alone, so renaming a handler on the scene controller
// means changing the string here too.
static void toMainCamera(const char* message) {
    if (GameObject* cam = World::get().mainCamera()) cam->sendMessage(message);
}

void AnimationEvents::AnimEventHideSceneAnimStarted() {
    if (LevelTransition::Instance) LevelTransition::Instance->AnimEventHideSceneAnimStarted();
}
void AnimationEvents::AnimEventShowSceneAnimFinished() {
    if (LevelTransition::Instance) LevelTransition::Instance->AnimEventShowSceneAnimFinished();
}
void AnimationEvents::SelectFlavorBGZoomInFinished() {
    // The end of the zoom in is what starts the filling, so the message carries the name of the
    // next step and not of the event.
    toMainCamera("FillSlushContainer");
}
void AnimationEvents::SelectFlavorBGZoomOutFinished() {
    toMainCamera("SelectFlavorBGZoomOutFinished");
}
void AnimationEvents::FlavorContainerStartFilling() {
    playSound(&SoundManager::FillFlavor);
}
void AnimationEvents::FlavorContainerEndFilling() {
    // Ends the sound begun by FlavorContainerStartFilling, so an animation that fires one of the
    // two events needs the other as well.
    stopSound(&SoundManager::FillFlavor);
}
void AnimationEvents::FillSlushFlavorFinished() {
    toMainCamera("FillSlushContainerFinished");
}
void AnimationEvents::PitcherStarFillingWaterToMold() {
    if (GameObject* p = gameObject().parent()) p->sendMessage("PitcherFillMold");
}
void AnimationEvents::PitcherAnimEnd() {
    // Sent under a general name, unlike the pitcher's filling message above.
    if (GameObject* p = gameObject().parent()) p->sendMessage("AnimationFinished");
}
void AnimationEvents::StartParticles() {
    if (auto ps = gameObject().getComponentInChildren<ParticleSystem>()) ps->play();
}
void AnimationEvents::CleaningAnimationFinished() {
    if (GameObject* p = gameObject().parent()) p->sendMessage("CleaningAnimationFinished");
}

// Animation events arrive under these names. The two handlers with empty bodies in the header are
// registered too, so events with those names also find a handler.
void AnimationEvents::Describe(ComponentInfo<AnimationEvents>& info) {
    info.field("anim", &AnimationEvents::anim)
        .handler("AnimEventHideSceneAnimStarted", &AnimationEvents::AnimEventHideSceneAnimStarted)
        .handler("AnimEventShowSceneAnimFinished", &AnimationEvents::AnimEventShowSceneAnimFinished)
        .handler("SelectFlavorBGZoomInFinished", &AnimationEvents::SelectFlavorBGZoomInFinished)
        .handler("SelectFlavorBGZoomOutFinished", &AnimationEvents::SelectFlavorBGZoomOutFinished)
        .handler("FlavorContainerStartFilling", &AnimationEvents::FlavorContainerStartFilling)
        .handler("FlavorContainerEndFilling", &AnimationEvents::FlavorContainerEndFilling)
        .handler("FlavorContainerOpened", &AnimationEvents::FlavorContainerOpened)
        .handler("FillSlushFlavorFinished", &AnimationEvents::FillSlushFlavorFinished)
        .handler("PitcherStarFillingWaterToMold", &AnimationEvents::PitcherStarFillingWaterToMold)
        .handler("PitcherFinishFillingWaterToMold", &AnimationEvents::PitcherFinishFillingWaterToMold)
        .handler("PitcherAnimEnd", &AnimationEvents::PitcherAnimEnd)
        .handler("StartParticles", &AnimationEvents::StartParticles)
        .handler("CleaningAnimationFinished", &AnimationEvents::CleaningAnimationFinished);
}

}  // namespace fv
