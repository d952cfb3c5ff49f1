#include "scenes/preparation/Knife.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/ui/EventSystem.h"
#include "scenes/preparation/CutFruitScene.h"

namespace fv {

void Knife::Start() {
    if (GameObject* cam = World::get().mainCamera()) cfs = cam->getComponent<CutFruitScene>();
}

void Knife::OnBeginDrag(PointerEvent& e) {
    if (!bEnableDrag) {
        bDrag = false;
        return;
    }
    bDrag = true;
    diffPos = transform().position() - EventSystem::screenToWorld(e.position);
}

float Knife::fingerY(const PointerEvent& e) const {
    // The finger's height counts 1.4 times, so a short pull on a small screen
    // still brings the knife all the way through the fruit.
    return diffPos.y + 1.4f * EventSystem::screenToWorld(e.position).y;
}

void Knife::OnDrag(PointerEvent& e) {
    if (!bEnableDrag) {
        bDrag = false;
        return;
    }
    if (bDrag && cfs) cfs->MoveKnife(fingerY(e));
}

void Knife::OnEndDrag(PointerEvent& e) {
    if (bDrag && bEnableDrag && cfs) cfs->ReleaseKnife(fingerY(e));
    bDrag = false;
}

void Knife::Describe(ComponentInfo<Knife>&) {}

}  // namespace fv
