#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class Animator;

// Turns animation events on an animated object into calls on whoever owns
// the behaviour: the curtain, the scene controller, a tool on the parent, or
// the sound manager.
class AnimationEvents : public Component {
public:
    Animator* anim = nullptr;
    void AnimEventHideSceneAnimStarted();
    void AnimEventShowSceneAnimFinished();
    void SelectFlavorBGZoomInFinished();
    void SelectFlavorBGZoomOutFinished();
    void FlavorContainerStartFilling();
    void FlavorContainerEndFilling();
    void FlavorContainerOpened() {}
    void FillSlushFlavorFinished();
    void PitcherStarFillingWaterToMold();
    void PitcherFinishFillingWaterToMold() {}
    void PitcherAnimEnd();
    void StartParticles();
    void CleaningAnimationFinished();
    static void Describe(ComponentInfo<AnimationEvents>& info);
};

}  // namespace fv
