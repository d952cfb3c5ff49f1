#pragma once
#include <memory>

#include "platform/core/Math.h"

namespace fv {

class GameObject;

// UI layout of an element under a canvas, in UI units.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 anchoredPosition, sizeDelta{100, 100};
};

class Transform {
public:
    explicit Transform(GameObject& o) : object_(o) {}
    GameObject& gameObject() const { return object_; }

    Vec3 localPosition() const;
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);

    // The object's local-to-world map (x, y); z is kept separately.
    Affine localToWorld() const;
    Affine localMatrix() const;
    float worldZ() const;

    // UI layout, when the object is a UI element.
    bool isRect() const { return rect_ != nullptr; }
    RectTransform* rect() const { return rect_.get(); }
    void makeRect();
    Vec2 anchoredPosition() const { return rect_ ? rect_->anchoredPosition : Vec2{}; }
    void setAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return rect_ ? rect_->sizeDelta : Vec2{}; }
    void setSizeDelta(Vec2 s);
    // The element's rectangle in its own local frame (origin at the pivot).
    Rect localRect() const;
    Vec2 size() const {
        Rect r = localRect();
        return {r.w, r.h};
    }
    void setOffsetsZero();

private:
    friend class GameObject;
    GameObject& object_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::unique_ptr<RectTransform> rect_;
    Vec2 layoutPosition() const;  // pivot position in the parent's frame
};

}  // namespace fv
