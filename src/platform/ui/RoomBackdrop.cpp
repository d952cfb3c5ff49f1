#include "platform/ui/RoomBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Screen.h"
#include "platform/ui/Graphic.h"

namespace fv {

void RoomBackdrop::Fit() {
    GameObject* parent = gameObject().parent();
    auto* img = gameObject().getComponent<Image>();
    if (!parent || !parent->transform().isRect() || !img || !img->sprite || img->sprite->height <= 0) return;
    Transform& t = transform();
    t.makeRect();
    RectTransform& r = *t.rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    float h = parent->transform().size().y;
    r.sizeDelta = {h * static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height), h};
}

void RoomBackdrop::draw(const DrawContext& to) const {
    Rect room = transform().localRect();
    if (room.h <= 0) return;
    // How far the window reaches from the middle of the stage, in the room's
    // units: the room is as tall as the stage.
    const float unitsPerPixel = room.h / static_cast<float>(Screen::height());
    const float reach =
        static_cast<float>(std::max(Screen::surfaceWidth(), Screen::width())) / 2 * unitsPerPixel;
    const float centre = room.x + room.w / 2;
    auto side = [&](const Sprite* s, float dir) {
        if (!s || s->height <= 0) return;
        const float w = room.h * static_cast<float>(s->width) / static_cast<float>(s->height);
        const float gap = reach - room.w / 2;
        if (w <= 0 || gap <= 0) return;
        const int tiles = static_cast<int>(std::ceil(gap / w));
        for (int i = 0; i < tiles; ++i) {
            float x = dir > 0 ? centre + room.w / 2 + static_cast<float>(i) * w
                              : centre - room.w / 2 - static_cast<float>(i + 1) * w;
            to.picture(*s, {x, room.y, w, room.h}, {1, 1, 1, 1});
        }
    };
    side(left, -1);
    side(right, 1);
}

void RoomBackdrop::Describe(ComponentInfo<RoomBackdrop>& info) {
    info.field("left", &RoomBackdrop::left).field("right", &RoomBackdrop::right);
}

}  // namespace fv
