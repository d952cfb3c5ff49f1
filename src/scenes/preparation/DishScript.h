#pragma once
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

class Collider2D;
class Image;
struct Sprite;

// A dish of fruit pieces or ice cubes in the mix scene. Dragged near the
// blender it docks above the jar, tips its pieces in and goes back to its
// place; a used dish refuses further drags. While one dish docks, tips or
// returns, neither dish can be picked up.
class DishScript : public Component {
public:
    static inline bool bAnimationActive = false;
    static void ResetStatics() { bAnimationActive = false; }

    bool bFruit = false;
    Collider2D* colliderDish = nullptr;
    std::vector<Collider2D*> collidersDishContent;
    std::vector<const Sprite*> fruitsSprites;
    std::vector<const Sprite*> iceSprites;
    GameObject* SnapPosition = nullptr;
    GameObject* TestPoint = nullptr;
    float testDistance = 1.0f;
    // The area over the jar's mouth where a dish let go tips (a UI rectangle).
    GameObject* JarOpening = nullptr;
    GameObject* BlenderParent = nullptr;
    GameObject* ActiveItemHolder = nullptr;
    Image* Shadow = nullptr;
    bool bEnableDrag = true;

    Vec3 StartPosition;
    GameObject* DishStartParent = nullptr;
    Animator* animDish = nullptr;
    bool bDrag = false;
    Vec3 diffPos;
    bool bIskoriscen = false;
    bool bTestChangeParent = false;
    bool bMovingBack = false;
    bool appFoucs = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnApplicationFocus(bool focus) override;

    Routine SnapToTarget();
    Routine MoveBack();
    Routine HideShadow();
    void DisableColliders();
    void EnableColliders();
    void DisableRigidbodys();
    void ChangeParent();
    static void Describe(ComponentInfo<DishScript>& info);

    // The dish's number in the scene's report: 0 for fruit, 1 for ice.
    int dishNo() const { return bFruit ? 0 : 1; }

private:
    Routine StartDish();
    bool nearTippingPoint() const;
    bool overJarOpening() const;
    bool canDrag() const { return bEnableDrag && !bAnimationActive && !bIskoriscen; }
};

}  // namespace fv
