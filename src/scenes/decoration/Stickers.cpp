/*
 * Adds stickers under one holder and keeps the transform tool pointed at the newest. Creating one
 * deselects the previous sticker, then links the new one and the tool to each other; deleting
 * clears the holder and the tool together.
 */
#include "scenes/decoration/Stickers.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/data/SceneLoader.h"
#include "scenes/decoration/Decoration.h"
#include "scenes/decoration/DecorationTransform.h"

namespace fv {

void Stickers::CreateSticker(int stickerNo) {
    if (stickerNo < 0 || stickerNo >= static_cast<int>(StickerTemplates.size()) || !StickersHolder) {
        Log::write("Stickers: no sticker template " + std::to_string(stickerNo));
        return;
    }
    DecorationTransform* tool = decorationTransform;
    if (tool && tool->ActiveDecoration)
        if (auto old = tool->ActiveDecoration->getComponent<Decoration>()) old->DeactivateDecoration();
    GameObject* sticker =
        SceneLoader::instantiate(StickerTemplates[static_cast<size_t>(stickerNo)], StickersHolder);
    if (!sticker) return;
    sticker->transform().setLocalScale({1, 1, 1});
    // The unit-circle point is scaled by the radius: (0.6, -0.5) with radius 100 lands at (60,
    // -50) from the holder's centre.
    Vec2 p = Random::insideUnitCircle() * placeRadius;
    sticker->transform().setLocalPosition({p.x, p.y, 0});
    if (!tool) return;
    // The tool is reset before it gets the new sticker, so it does not carry over the last one's
    // settings.
    tool->ResetDecorationTransform();
    if (auto d = sticker->getComponent<Decoration>()) d->decorationTransform = tool;
    tool->ActiveDecoration = sticker;
    tool->ShowDecorationTransformTool();
}

void Stickers::DeleteAllStickers() {
    // Counts down so that a child leaving the list cannot shift those still to be visited.
    if (StickersHolder)
        for (int i = StickersHolder->childCount() - 1; i >= 0; --i) Destroy(StickersHolder->child(i));
    if (decorationTransform) {
        // Cleared so the tool does not keep pointing at a destroyed sticker.
        decorationTransform->ActiveDecoration = nullptr;
        decorationTransform->HideDecorationTransformTool();
    }
}

void Stickers::Describe(ComponentInfo<Stickers>& info) {
    info.field("StickerTemplates", &Stickers::StickerTemplates)
        .field("StickersHolder", &Stickers::StickersHolder)
        .field("decorationTransform", &Stickers::decorationTransform)
        .field("placeRadius", &Stickers::placeRadius)
        .handler("CreateSticker", &Stickers::CreateSticker)
        .handler("DeleteAllStickers", &Stickers::DeleteAllStickers);
}

}  // namespace fv
