/*
 * Sizes an element to the smallest centred rectangle of its sprite's proportions that covers the
 * parent.
 */
#include "platform/ui/AspectCover.h"

#include <algorithm>

#include "platform/data/Assets.h"
#include "platform/ui/UI.h"

namespace fv {

void AspectCover::Fit() {
    GameObject* parent = gameObject().parent();
    auto* img = gameObject().getComponent<Image>();
    if (!parent || !parent->transform().isRect() || !img || !img->sprite || img->sprite->height <= 0) return;
    Transform& t = transform();
    t.makeRect();
    RectTransform& r = *t.rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    Vec2 p = parent->transform().size();
    float aspect = static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height);
    // A parent of 1000 by 600 and a 2:1 picture: max(1000, 1200) gives 1200 by 600.
    float w = std::max(p.x, p.y * aspect);
    r.sizeDelta = {w, w / aspect};
}

}  // namespace fv
