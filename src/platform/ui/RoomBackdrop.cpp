#include "platform/ui/RoomBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Assets.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Screen.h"
#include "platform/ui/UI.h"

namespace fv {

void RoomBackdrop::Fit() {
    GameObject* parent = gameObject().parent();
    auto* img = gameObject().getComponent<Image>();
    if (!parent || !parent->transform().isRect() || !img || !img->sprite || img->sprite->height <= 0) return;
    Transform& t = transform();
    t.makeRect();
    const float aspect = static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height);
    if (band) {
        const float h = t.localRect().h;
        RectTransform& r = *t.rect();
        r.anchorMin.x = r.anchorMax.x = r.pivot.x = 0.5f;
        r.anchoredPosition.x = 0;
        r.sizeDelta.x = h * aspect;
        return;
    }
    RectTransform& r = *t.rect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    float h = parent->transform().size().y;
    r.sizeDelta = {h * aspect, h};
}

void RoomBackdrop::draw(const DrawContext& to) const {
    Rect room = transform().localRect();
    auto* img = gameObject().getComponent<Image>();
    GameObject* parent = gameObject().parent();
    if (room.h <= 0 || !img || !img->sprite || img->sprite->height <= 0 || !parent) return;
    // The parent is as tall as the stage; how far the window reaches from the
    // middle of the stage, in the room's units.
    const float unitsPerPixel = parent->transform().size().y / static_cast<float>(Screen::height());
    const float reach =
        static_cast<float>(std::max(Screen::surfaceWidth(), Screen::width())) / 2 * unitsPerPixel;
    const float scale = room.h / static_cast<float>(img->sprite->height);
    // While the window ends inside the picture, its edge and the seams are out of
    // sight, and the side pictures are neither drawn nor loaded.
    if (reach <= room.w / 2) return;
    const float centre = room.x + room.w / 2, inner = room.w / 2 - overlap * scale;
    auto side = [&](const Sprite* s, float dir) {
        if (!s || s->height <= 0) return;
        const float w = room.h * static_cast<float>(s->width) / static_cast<float>(s->height);
        const float gap = reach - inner;
        if (w <= 0 || gap <= 0) return;
        const int tiles = static_cast<int>(std::ceil(gap / w));
        for (int i = 0; i < tiles; ++i) {
            const float x = dir > 0 ? centre + inner + static_cast<float>(i) * w
                                    : centre - inner - static_cast<float>(i + 1) * w;
            Affine frame;
            if (i % 2 == 1) frame = {-1, 0, 0, 1, 2 * x + w, 0};  // mirrored about its own middle
            to.picture(*s, {x, room.y, w, room.h}, {1, 1, 1, 1}, frame);
        }
    };
    side(left, -1);
    side(right, 1);
}

void RoomBackdrop::Describe(ComponentInfo<RoomBackdrop>& info) {
    info.field("left", &RoomBackdrop::left)
        .field("right", &RoomBackdrop::right)
        .field("overlap", &RoomBackdrop::overlap)
        .field("band", &RoomBackdrop::band);
}

}  // namespace fv
