/*
 * Finds the flavour row and the cup, and measures the row so that callers can aim their input.
 * Row() searches afresh on each call and gives null outside the scene, which the other functions
 * here allow for.
 */
#include "autoplay/pages/SelectFlavorPage.h"

#include "platform/app/Driver.h"
#include "platform/core/World.h"
#include "platform/host/Screen.h"
#include "platform/ui/Canvas.h"
#include "scenes/preparation/FillCup.h"
#include "scenes/preparation/SlushyFlavorsSlider.h"

namespace fv::SelectFlavorPage {

bool Here() {
    return World::get().sceneName() == "SelectFlavor";
}

SlushyFlavorsSlider* Row() {
    GameObject* o = World::get().find(kRow);
    return o ? o->getComponent<SlushyFlavorsSlider>() : nullptr;
}

FillCup* Cup() {
    GameObject* cam = World::get().mainCamera();
    return cam ? cam->getComponent<FillCup>() : nullptr;
}

bool Idle() {
    SlushyFlavorsSlider* r = Row();
    // The row rests only when it is neither dragged, coasting nor snapping, and has an active
    // handle.
    return r && r->activeHandle && !r->bSnapToPlace && !r->bInertia && !r->bDrag;
}

float ContainerSpacing() {
    SlushyFlavorsSlider* r = Row();
    GameObject* first = r ? r->Container(1) : nullptr;
    GameObject* second = r ? r->Container(2) : nullptr;
    if (!first || !second) return 0;
    // In UI units: containers at 300 and 520 are 220 apart. The 0 above means that there was
    // nothing to measure.
    return second->transform().anchoredPosition().x - first->transform().anchoredPosition().x;
}

float PixelsPerUnit() {
    // The nearest Canvas upwards, starting at the row itself, decides the scale.
    for (GameObject* o = World::get().find(kRow); o; o = o->parent())
        if (auto* canvas = o->getComponent<Canvas>()) return canvas->scaleFactor();
    return 1;
}

Vec2 RowCentre() {
    GameObject* holder = World::get().find(kRow);
    return holder ? Driver::screenOf(*holder) : Vec2{Screen::width() / 2.0f, Screen::height() / 2.0f};
}

}  // namespace fv::SelectFlavorPage
