/*
 * Sets the element's scale to free width over wanted width, at most 1, on waking and in every
 * LateUpdate, so later size changes are followed.
 */
#include "platform/ui/ShrinkToFitScreen.h"

#include <algorithm>

#include "platform/data/ComponentInfo.h"
#include "platform/ui/Canvas.h"

namespace fv {

void ShrinkToFitScreen::Fit() {
    // The screen's width in UI units is the width of the outermost canvas.
    GameObject* canvas = nullptr;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) canvas = o;
    if (!canvas || !transform().isRect()) return;
    float wanted = width > 0 ? width : transform().size().x;
    float room = canvas->transform().size().x - 2 * margin;
    if (wanted <= 0 || room <= 0) return;
    // With a canvas 1000 wide, margin 20 and wanted 1200, room is 960 and the scale 0.8.
    float s = std::min(1.0f, room / wanted);
    transform().setLocalScale({s, s, 1});
}

void ShrinkToFitScreen::Describe(ComponentInfo<ShrinkToFitScreen>& info) {
    info.field("width", &ShrinkToFitScreen::width).field("margin", &ShrinkToFitScreen::margin);
}

}  // namespace fv
