#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"

namespace fv {

class Animator;
class Image;

// A tool the child carries with a finger: it follows with a soft lag, glides
// into a target near its test point, and otherwise glides back to where the
// drag began. "PitcherFillMold" pours water into the target cavity, "Mold"
// settles into the freezer; any other type only snaps or returns.
class DragItem : public Component {
public:
    // Only the tool with this number can be picked up; -1 lets any be.
    static inline int OneItemEnabledNo = -1;
    static void ResetStatics() { OneItemEnabledNo = -1; }

    int ItemNo = 0;
    std::string animationType;
    GameObject* TestPoint = nullptr;
    std::vector<GameObject*> TargetPoint;
    float testDistance = 1.5f;
    bool bTestOnlyOnEndDrag = true;
    Animator* anim = nullptr;
    Image* Shadow = nullptr;
    // Tuning of the carry and the glides.
    float followRate = 10;      // share of the remaining way per second
    float carryCeiling = 1.4f;  // the carried tool never rises above this y
    float testInterval = 0.1f;

    // Run state.
    Vec3 StartPosition;
    ObjectRef<GameObject> ParentOld;
    GameObject* DragItemParent = nullptr;
    Vec3 diffPos;
    bool bDrag = false;
    bool bIskoriscen = false;  // the tool has done its job
    bool bMovingBack = false;
    int targetPointIndex = -1;
    bool bShowShadow = false;
    bool appFoucs = true;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent&) override {}
    void OnEndDrag(PointerEvent& e) override;

    void TestTarget();
    void StartMoveBack();
    void PitcherFillMold();
    void AnimationFinished();
    Routine SnapToTarget(GameObject* target);
    Routine MoveBack();
    Routine HideShadow();
    Routine WPitcherFillMold();

    bool isPitcher() const { return animationType == "PitcherFillMold" && anim; }
    bool isMold() const { return animationType == "Mold"; }
    static void Describe(ComponentInfo<DragItem>& info);

private:
    Routine ItemStart();
    void setShadowAlpha(float a);
    bool ready_ = false;
};

}  // namespace fv
