#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class Animator;
class Image;

// The straws at the end of slush decoration: a straw of the row picked up
// with a finger is stood in for by this object's own image; brought with its
// tip over the cup's target it flies in with a splash, let go anywhere else it
// slides back into the row. The last straw that went in counts.
class Straw : public Component {
public:
    GameObject* strawOriginal = nullptr;  // the row's straw being dragged or sliding back
    GameObject* strawCup = nullptr;       // the straw in the cup
    Image* strawCupImg = nullptr;
    Image* image = nullptr;           // the dragged straw's own image
    GameObject* testPoint = nullptr;  // rides on the dragged straw's tip
    GameObject* TargetPoint = nullptr;
    GameObject* TopLimitMove = nullptr;
    GameObject* ButtonNext = nullptr;
    Animator* animSplashCup = nullptr;
    bool bEnabled = false;
    bool bIskoriscen = false;  // a snap is running, or ended less than 1.1 s ago
    bool bStarwInCup = false;
    bool bDrag = false;
    bool bMovingBack = false;
    bool appFoucs = true;
    Vec3 diffPos;

    // Tuning: how close the tip must come, the drag ceiling for the top marker.
    float targetDistance = 0.3f;
    float topLimit = 3.7f;

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void TestTarget();
    Routine SnapToTarget();
    Routine MoveBack();

    static void Describe(ComponentInfo<Straw>& info);

private:
    void pickUp();
    void follow();
    void letGo();
};

}  // namespace fv
