/*
 * Derives positions, rotations and rectangles on demand by walking up the parent chain; no world
 * value is cached, so a moved parent is seen at once. An element whose parent is also a rect is
 * placed by its anchors, and its stored x and y are ignored; other objects use the stored
 * position. World setters convert to the parent's frame and then store local values.
 */
#include "platform/core/GameObject.h"

namespace fv {

void Transform::makeRect() {
    if (!rect_) rect_ = std::make_unique<RectTransform>();
}

static const Transform* parentRectTransform(const GameObject& o) {
    GameObject* p = o.parent();
    return p && p->transform().isRect() ? &p->transform() : nullptr;
}

Rect Transform::localRect() const {
    if (!rect_) return {};
    Vec2 size = rect_->sizeDelta;
    // The anchors add a share of the parent's size: with a parent 800 wide, anchors 0 to 1 and
    // sizeDelta -20, the width is 780.
    if (auto p = parentRectTransform(object_)) {
        Rect pr = p->localRect();
        size = size + (rect_->anchorMax - rect_->anchorMin) * Vec2{pr.w, pr.h};
    }
    return {-rect_->pivot.x * size.x, -rect_->pivot.y * size.y, size.x, size.y};
}

Vec2 Transform::layoutPosition() const {
    auto p = parentRectTransform(object_);
    if (!rect_ || !p) return localPosition_.xy();
    Rect pr = p->localRect();
    Vec2 pmin{pr.x, pr.y}, psize{pr.w, pr.h};
    Vec2 amin = pmin + rect_->anchorMin * psize;
    Vec2 amax = pmin + rect_->anchorMax * psize;
    // For a parent spanning -400 to 400, anchors 0 to 1 and pivot 0.5 give 0, to which
    // anchoredPosition is added.
    return amin + (amax - amin) * rect_->pivot + rect_->anchoredPosition;
}

Vec3 Transform::localPosition() const {
    Vec2 p = layoutPosition();
    return {p.x, p.y, localPosition_.z};
}

void Transform::setLocalPosition(Vec3 p) {
    if (rect_ && parentRectTransform(object_)) {
        Vec2 cur = layoutPosition();
        // The anchors fix part of the position, so only the offset is shifted, by the distance
        // still to go.
        rect_->anchoredPosition = rect_->anchoredPosition + (p.xy() - cur);
        localPosition_.z = p.z;
    } else {
        localPosition_ = p;
    }
}

Affine Transform::localMatrix() const {
    return Affine::trs(layoutPosition(), localRotation_, {localScale_.x, localScale_.y});
}

Affine Transform::localToWorld() const {
    Affine m = localMatrix();
    for (GameObject* p = object_.parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

float Transform::worldZ() const {
    float z = localPosition_.z;
    for (GameObject* p = object_.parent(); p; p = p->parent()) z += p->transform().localPosition_.z;
    return z;
}

Vec3 Transform::position() const {
    Vec2 p = localToWorld().apply({0, 0});
    return {p.x, p.y, worldZ()};
}

void Transform::setPosition(Vec3 world) {
    GameObject* parent = object_.parent();
    Vec2 local = world.xy();
    float z = world.z;
    if (parent) {
        local = parent->transform().localToWorld().inverse().apply(world.xy());
        z -= parent->transform().worldZ();
    }
    setLocalPosition({local.x, local.y, z});
}

float Transform::rotation() const {
    return localToWorld().rotationDegrees();
}

void Transform::setRotation(float worldDegrees) {
    float parentRot = object_.parent() ? object_.parent()->transform().rotation() : 0;
    localRotation_ = worldDegrees - parentRot;
}

void Transform::setAnchoredPosition(Vec2 p) {
    makeRect();
    rect_->anchoredPosition = p;
}

void Transform::setSizeDelta(Vec2 s) {
    makeRect();
    rect_->sizeDelta = s;
}

void Transform::setOffsetsZero() {
    makeRect();
    rect_->anchoredPosition = {};
    rect_->sizeDelta = {};
}

}  // namespace fv
