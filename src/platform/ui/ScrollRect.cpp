/*
 * Moves a content element along one axis by drag, coasting and spring-back. Drag events place the
 * content straight from the pointer, and LateUpdate turns the movement since prevX_ into a
 * velocity; once the release frame is measured, LateUpdate moves the content itself. bounds()
 * measures content and viewport in the frame of the content's parent, and its offset() tells how
 * far the content lies outside the ends. Vertical lists negate y, so the same arithmetic serves
 * both axes.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/EventSystem.h"

namespace fv {

namespace {

// Position past an end shown as a shrinking fraction of the view width, so the
// further the finger pulls, the less the content follows.
float rubber(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Stays below viewSize however far the pull goes: with a view of 100, a pull of 100 gives (1 -
    // 1 / 1.55) * 100, about 35.5.
    float r = (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize;
    return over < 0 ? -r : r;
}

// Critically damped approach of `target`, carrying `speed` between frames.
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

GameObject* ScrollRect::viewportObject() const {
    GameObject* v = viewport;
    return v ? v : &gameObject();
}

GameObject* ScrollRect::contentObject() const {
    if (content) return content;
    GameObject* v = viewportObject();
    if (v->childCount() > 0) return v->child(0);
    if (gameObject().childCount() > 0) return gameObject().child(0);
    return nullptr;
}

// Content shorter than the view gets lo == hi == viewMin, so it is pinned to the start. With a
// view of 0 to 100 and content 300 long, contentMin may lie from -200 to 0: at 30 the offset is
// -30, at -250 it is 50.
float ScrollRect::Bounds::offset() const {
    float lo = std::min(viewMin, viewMax - contentWidth()), hi = viewMin;
    return std::clamp(contentMin, lo, hi) - contentMin;
}

ScrollRect::Bounds ScrollRect::bounds() const {
    Bounds b;
    GameObject* c = contentObject();
    if (!c) return b;
    const Transform& ct = c->transform();
    Rect cr = ct.localRect();
    Vec3 pos = ct.localPosition(), scale = ct.localScale();
    if (vertical) {
        // Along the list, top first: the axis runs down the screen.
        b.contentMin = -(pos.y + (cr.y + cr.h) * scale.y);
        b.contentMax = -(pos.y + cr.y * scale.y);
    } else {
        b.contentMin = pos.x + cr.x * scale.x;
        b.contentMax = pos.x + (cr.x + cr.w) * scale.x;
    }
    // The viewport's rectangle in the frame the content moves in.
    GameObject* v = viewportObject();
    Rect vr = v->transform().localRect();
    Affine toFrame = v->transform().localToWorld();
    if (GameObject* p = c->parent()) toFrame = p->transform().localToWorld().inverse() * toFrame;
    float a = along(toFrame.apply({vr.x, vr.y}));
    float z = along(toFrame.apply(vertical ? Vec2{vr.x, vr.y + vr.h} : Vec2{vr.x + vr.w, vr.y}));
    b.viewMin = std::min(a, z);
    b.viewMax = std::max(a, z);
    return b;
}

// Measured in the frame of the content's parent, so a drag distance can be added to the content's
// position whatever scale the parent has.
float ScrollRect::pointerX(Vec2 screen) const {
    Vec2 world = EventSystem::screenToWorld(screen).xy();
    GameObject* c = contentObject();
    GameObject* p = c ? c->parent() : nullptr;
    return along(p ? p->transform().localToWorld().inverse().apply(world) : world);
}

// Reads the anchored position, while bounds() works from the local one: callers add shifts from
// bounds() to it and never assign an edge.
float ScrollRect::contentX() const {
    GameObject* c = contentObject();
    return c ? along(c->transform().anchoredPosition()) : 0;
}

void ScrollRect::setContentX(float x) {
    GameObject* c = contentObject();
    if (!c) return;
    Vec2 p = c->transform().anchoredPosition();
    c->transform().setAnchoredPosition(vertical ? Vec2{p.x, -x} : Vec2{x, p.y});
}

float ScrollRect::horizontalNormalizedPosition() const {
    Bounds b = bounds();
    float range = b.contentWidth() - b.viewWidth();
    if (range <= 0) return b.viewMin > b.contentMin ? 1.0f : 0.0f;
    return (b.viewMin - b.contentMin) / range;
}

void ScrollRect::setHorizontalNormalizedPosition(float p) {
    if (!contentObject()) return;
    Bounds b = bounds();
    float range = std::max(0.0f, b.contentWidth() - b.viewWidth());
    // With a view of 0 to 100, content 300 long and p 0.5, the range is 200 and contentMin goes to
    // -100.
    float shift = (b.viewMin - p * range) - b.contentMin;
    setContentX(contentX() + shift);
    // A drag in progress carries on from here, and the jump is no motion.
    dragStartContent_ += shift;
    prevX_ += shift;
}

void ScrollRect::OnBeginDrag(PointerEvent& e) {
    if (!isActiveAndEnabled() || !contentObject()) return;
    dragging_ = true;
    measureRelease_ = false;
    velocity_ = 0;
    // From the press, so the content stays under the finger.
    dragStartPointer_ = pointerX(e.pressPosition);
    dragStartContent_ = contentX();
    prevX_ = dragStartContent_;
    havePrev_ = true;
}

void ScrollRect::OnDrag(PointerEvent& e) {
    if (!dragging_ || !contentObject()) return;
    float x = dragStartContent_ + (pointerX(e.position) - dragStartPointer_);
    // The free position must be set first, because bounds() reads it back from the transform.
    setContentX(x);
    if (movementType == MovementType::Unrestricted) return;
    Bounds b = bounds();
    float off = b.offset();
    if (off == 0) return;
    // x + off rests exactly at the end; Elastic then adds the excess back, shrunk. Pulled 30 past
    // the start of a view of 100, off is -30 and the content shows about 14.2 past it.
    if (movementType == MovementType::Clamped)
        setContentX(x + off);
    else
        setContentX(x + off + rubber(-off, b.viewWidth()));
}

void ScrollRect::OnEndDrag(PointerEvent&) {
    if (!dragging_) return;
    dragging_ = false;
    measureRelease_ = true;
}

void ScrollRect::OnDisable() {
    dragging_ = measureRelease_ = false;
    velocity_ = 0;
}

void ScrollRect::LateUpdate() {
    if (!contentObject()) return;
    float dt = Time::deltaTime();
    float x = contentX();
    if (!havePrev_) {
        prevX_ = x;
        havePrev_ = true;
    }
    // No time passed, so no speed can be worked out; taking x as the new reference drops the move
    // instead of crediting it to the next frame.
    if (dt <= 0) {
        prevX_ = x;
        return;
    }
    if (dragging_ || measureRelease_) {
        measureRelease_ = false;
        if (inertia) {
            float now = (x - prevX_) / dt;
            // A running average that evens out jerky pointer steps: at dt 0.02 the new speed
            // weighs 0.2, and from 0.1 seconds on it replaces the old.
            velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10));
        } else {
            velocity_ = 0;
        }
    } else {
        float off = bounds().offset();
        if (movementType == MovementType::Elastic && off != 0) {
            if (std::fabs(off) < 0.01f) {
                x += off;
                velocity_ = 0;
            } else {
                // velocity_ goes in as the starting speed, so content coasting past an end runs on
                // a little before it turns back.
                x = smoothDamp(x, x + off, velocity_, elasticity, dt);
                if (std::fabs(velocity_) < 1) velocity_ = 0;
            }
        } else if (inertia && velocity_ != 0) {
            // The power of dt makes the slowing independent of frame rate: at 0.135, half a second
            // leaves about 0.37 of the speed.
            velocity_ *= std::pow(decelerationRate, dt);
            if (std::fabs(velocity_) < 1) velocity_ = 0;
            x += velocity_ * dt;
        } else {
            velocity_ = 0;
        }
        setContentX(x);
        if (movementType == MovementType::Clamped) {
            float stop = bounds().offset();
            if (stop != 0) {
                x += stop;
                velocity_ = 0;
                setContentX(x);
            }
        }
    }
    prevX_ = x;
}

void ScrollRect::Describe(ComponentInfo<ScrollRect>& info) {
    info.field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("elasticity", &ScrollRect::elasticity)
        .field("decelerationRate", &ScrollRect::decelerationRate)
        .field("inertia", &ScrollRect::inertia)
        .field("vertical", &ScrollRect::vertical)
        .choice("movementType", &ScrollRect::movementType,
                {{"elastic", MovementType::Elastic},
                 {"clamped", MovementType::Clamped},
                 {"unrestricted", MovementType::Unrestricted}});
}

}  // namespace fv
