#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// A scroll view, horizontal or (with `vertical`) vertical. The content element
// slides inside the viewport: a drag moves it with the finger (with resistance
// past the ends), and after release it coasts, slowing down, and springs back
// inside the ends.
//
// Positions are in UI units of the content's parent, along the scroll axis,
// which runs from the start end (left, or top) to the far end (right, or
// bottom).
class ScrollRect : public Component {
public:
    enum class MovementType { Elastic, Clamped, Unrestricted };

    ObjectRef<GameObject> content;    // default: first child of the viewport, else of this object
    ObjectRef<GameObject> viewport;   // default: this object
    float elasticity = 0.1f;          // seconds to spring back inside the ends
    float decelerationRate = 0.135f;  // velocity kept after one second of coasting
    bool inertia = true;
    MovementType movementType = MovementType::Elastic;
    bool vertical = false;  // scrolls up and down instead of left and right

    // 0 = start end (left, or top), 1 = far end (right, or bottom). Setting moves the content at once and
    // leaves the velocity alone.
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float p);
    // The same along either axis.
    float normalizedPosition() const { return horizontalNormalizedPosition(); }
    void setNormalizedPosition(float p) { setHorizontalNormalizedPosition(p); }
    // Content velocity along the axis in UI units per second (positive:
    // content moving towards the far end, bringing the start into view:
    // right, or down).
    float velocity() const { return velocity_; }
    void setVelocity(float v) { velocity_ = v; }
    void stopMovement() { velocity_ = 0; }
    bool dragging() const { return dragging_; }

    GameObject* contentObject() const;
    GameObject* viewportObject() const;

    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(ComponentInfo<ScrollRect>& info);

private:
    struct Bounds {
        float viewMin = 0, viewMax = 0, contentMin = 0, contentMax = 0;
        float viewWidth() const { return viewMax - viewMin; }
        float contentWidth() const { return contentMax - contentMin; }
        // How far the content must move to sit inside the ends.
        float offset() const;
    };
    Bounds bounds() const;
    // A point's coordinate along the scroll axis (y counted downwards).
    float along(Vec2 p) const { return vertical ? -p.y : p.x; }
    float pointerX(Vec2 screen) const;
    float contentX() const;
    void setContentX(float x);

    float velocity_ = 0;
    bool dragging_ = false;
    bool measureRelease_ = false;  // the release frame still counts towards the velocity
    float dragStartPointer_ = 0, dragStartContent_ = 0;
    float prevX_ = 0;
    bool havePrev_ = false;
};

}  // namespace fv
