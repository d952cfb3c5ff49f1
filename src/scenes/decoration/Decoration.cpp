/*
 * Lets a sticker be dragged as a physics body that is steered towards the finger instead of being
 * placed under it. OnBeginDrag makes the body solid and dynamic, OnDrag only moves the target, and
 * Update turns the distance to it into a velocity each frame. DeactivateDecoration ends the drag
 * and returns the body to a kinematic trigger at rest.
 */
#include "scenes/decoration/Decoration.h"

#include <cmath>

#include "platform/data/ComponentInfo.h"
#include "platform/physics/Physics.h"
#include "platform/ui/EventSystem.h"
#include "scenes/decoration/DecorationTransform.h"

namespace fv {

namespace {
constexpr float kMaxSpeed = 10;
}

void Decoration::Awake() {
    rigdbody = gameObject().getComponent<Rigidbody2D>();
    collider = gameObject().getComponent<BoxCollider2D>();
    fitCollider();
    destintaion = transform().position();
}

unsigned Decoration::pointerEvents() const {
    return kBeginDrag | kDrag | kEndDrag;
}

void Decoration::fitCollider() {
    if (!collider) return;
    Vec2 want = transform().size() * colliderShare;
    // Written only on a change, since this runs every frame.
    if (!(collider->size == want)) collider->size = want;
}

// The speed grows with the distance and is capped without changing direction: a product of (30,
// 40) has length 50, is scaled by 10 / 50 and becomes (6, 8).
Vec2 Decoration::SteeringVelocity(Vec2 from, Vec2 to) const {
    Vec2 v = (to - from) * sens;
    float length = std::hypot(v.x, v.y);
    if (length > kMaxSpeed) v = v * (kMaxSpeed / length);
    return v;
}

void Decoration::Update() {
    fitCollider();  // the frame's handle resizes the sticker
    if (!bMove) return;
    Vec3 pos = transform().position();
    if (rigdbody) {
        rigdbody->setVelocity(SteeringVelocity(pos.xy(), destintaion.xy()));
        // A bump against the cup's edge must not spin the sticker.
        rigdbody->setAngularVelocity(0);
    }
    transform().setLocalRotation(heldRotation_);
    // The frame follows the sticker in x and y but keeps its own z, and so its depth.
    if (decorationTransform) {
        Vec3 t = decorationTransform->transform().position();
        decorationTransform->transform().setPosition({pos.x, pos.y, t.z});
    }
}

void Decoration::OnBeginDrag(PointerEvent& e) {
    if (!bEnableDrag || !decorationTransform) return;
    dragTaken_ = true;
    Vec3 p = EventSystem::screenToWorld(e.position);
    // Keeps the grabbed point under the finger: pressed at x 5 on a sticker at 4, the offset is 1,
    // and a finger at 7 aims for 6.
    dragOffset = p - transform().position();
    dragOffset.z = 0;
    heldRotation_ = transform().localRotation();
    if (rigdbody) rigdbody->wakeUp();
    if (collider) collider->setTrigger(false);
    if (rigdbody) rigdbody->setBodyType("dynamic");
}

void Decoration::OnDrag(PointerEvent& e) {
    // Only a drag that was taken at its beginning steers: a resting sticker's
    // body is kinematic and would otherwise sail through the cup's edges.
    if (!dragTaken_ || !e.isPointerMoving() || !decorationTransform ||
        decorationTransform->bDecorationTransformButtonDown)
        return;
    bMove = true;
    destintaion = EventSystem::screenToWorld(e.position) - dragOffset;
    destintaion.z = 0;
}

void Decoration::OnEndDrag(PointerEvent&) {
    DeactivateDecoration();
}

void Decoration::DeactivateDecoration() {
    if (bMove) transform().setLocalRotation(heldRotation_);  // a last bump in the final step
    if (rigdbody) {
        rigdbody->sleep();
        rigdbody->setVelocity({0, 0});
    }
    bMove = false;
    dragTaken_ = false;
    if (collider) collider->setTrigger(true);
    if (rigdbody) rigdbody->setBodyType("kinematic");
    // The target returns to the sticker's own place, so no old distance is left to steer by.
    destintaion = transform().position();
}

void Decoration::Describe(ComponentInfo<Decoration>& info) {
    info.field("sens", &Decoration::sens)
        .field("colliderShare", &Decoration::colliderShare)
        .handler("DeactivateDecoration", &Decoration::DeactivateDecoration);
}

}  // namespace fv
