#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class BoxCollider2D;
class DecorationTransform;
class Rigidbody2D;
struct PointerEvent;

// A sticker on the cup. While it is the selected sticker it follows the
// finger through its physics body, so the cup's solid edges stop it, and it
// carries the selection frame along. At rest it collides with nothing.
class Decoration : public Component {
public:
    static inline bool bEnableDrag = true;
    static void ResetStatics() { bEnableDrag = true; }

    DecorationTransform* decorationTransform = nullptr;
    Vec3 dragOffset;
    Vec3 destintaion;
    float sens = 10;
    Rigidbody2D* rigdbody = nullptr;
    BoxCollider2D* collider = nullptr;
    bool bMove = false;
    // The touch shape is this share of the picture, so a sticker can reach
    // the cup's edge with its see-through margin hanging over.
    float colliderShare = 0.8f;

    void Awake() override;
    void Update() override;
    unsigned pointerEvents() const override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void DeactivateDecoration();

    // The velocity that steers the sticker from `from` towards `to`.
    Vec2 SteeringVelocity(Vec2 from, Vec2 to) const;

    static void Describe(ComponentInfo<Decoration>& info);

private:
    void fitCollider();
    float heldRotation_ = 0;
    bool dragTaken_ = false;  // this drag began while the sticker could be dragged
};

}  // namespace fv
