#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class DragItem;
class ParticleSystem;
class ScrollRect;

// The first step of new slush: choose an ice mould from a scrolling row, pour
// water into each of its cavities with the pitcher, carry it into the freezer
// and watch the water turn to ice. Then the scene moves on to "CutFruit".
class MakeIceScene : public Component {
public:
    ScrollRect* MoldsRow = nullptr;
    GameObject* ButtonScrollPrev = nullptr;
    GameObject* ButtonScrollNext = nullptr;
    GameObject* MoldEndPosition = nullptr;
    GameObject* MoldEndPosition2 = nullptr;
    GameObject* MoldEndPosition3 = nullptr;
    DragItem* PitcherDragItem = nullptr;
    GameObject* PitcherEndPosition = nullptr;
    GameObject* Freezer = nullptr;
    GameObject* FreezerEndPosition = nullptr;
    ParticleSystem* psLevelCompleted = nullptr;
    GameObject* PopupAreYouSure = nullptr;

    int phase = 0;  // 0 intro, 1 choosing a mould, 2 mould chosen
    GameObject* SelectedMold = nullptr;
    float speed = 0.5f;  // arrow scrolling, row positions per second
    bool bPrev = false, bNext = false;
    float inertia = 0;
    float dragThresholdCM = 0.9f;
    // Tuning of the mould's freezer trip.
    float moldTestDistance = 1.9f;
    Vec3 moldScaleOut{1.8f, 1.8f, 1};

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void MoldRowPointerUp(PointerEvent* e);
    void ButtonPrevDown();
    void ButtonPrevUp();
    void ButtonNextDown();
    void ButtonNextUp();
    void SetDragThreshold();
    Routine NextPhase(int phase);
    Routine LevelCompleted();
    void ButtonHomeClicked();
    void ButtonHomeYesClicked();
    void ButtonHomeNoClicked();
    static void Describe(ComponentInfo<MakeIceScene>& info);

    float rowPosition() const;

private:
    Routine StartScene();
    Routine IntroScroll();
    Routine MoldFlight();
    Routine PitcherOffFreezerIn();
    Routine Freezing();
    void setRowPosition(float p);
    void showArrows(bool on);
    float previousDragThreshold_ = -1;
};

}  // namespace fv
