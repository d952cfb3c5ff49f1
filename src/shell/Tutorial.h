#pragma once
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"

namespace fv {

// The animated hand that shows a child what to do next: it fades in on a
// marker, taps or drags, fades out, and comes back every few seconds until
// the scene stops it.
class Tutorial : public SingleInstance<Tutorial> {
public:
    // Per phase, from the scene's data: "tap", "drag" or "none", and the delay
    // in seconds before the hand appears.
    std::vector<std::string> hintForm;
    std::vector<float> hintDelay;
    Animator* animTutorial = nullptr;
    Animator* animTutorialHolder = nullptr;
    int phase = -1;
    std::vector<GameObject*> tutStartPos;
    std::vector<GameObject*> tutEndPos;
    bool bActive = false;
    float repeatTime = 3;
    float lefttTimeToRepeat = 0;
    std::string lastTutorial;
    Vec3 RepStartPosition;

    void Start() override;
    void ShowTutorial(int _phase);
    void StopTutorial();
    void ShowPointerAndTapOnPosition(int tutorialPhase, float delay = 0);
    void ShowPointerAndMoveToPosition(int tutorialPhase, float delay = 0);
    void ShowPointerAndMoveRepeating(int tutorialPhase, float dly);
    void ShowPointerAndMoveRepeating(int tutorialPhase, Vec3 StartPosition, float dly);
    void ShowPointer();
    void HidePointer();
    void SwitchState();
    void PauseTutorial(const std::string&) {}
    void RepeatTutorial();
    static void Describe(ComponentInfo<Tutorial>& info);

private:
    void begin(int tutorialPhase);
    Routine TapOnPosition(float delay);
    Routine MoveToPosition(float delay);
    Routine MoveRepeating(Vec3 start, float delay);
    Routine Prepare(float delay);
    Routine Drag(Vec3 from, Vec3 to, bool forward);
    Routine PressDown();
    Routine LiftAndHide();
    void placeOnStartMarker();
    void startReplayClock();
    GameObject* marker(const std::vector<GameObject*>& list) const;
};

}  // namespace fv
