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

void Knife::OnDrag(PointerEvent& e) {
    if (!bEnableDrag) {
        bDrag = false;
        return;
    }
    // The finger's height counts 1.4 times, so a short pull on a small screen
    // still brings the knife all the way through the fruit.
    if (bDrag && cfs) cfs->MoveKnife(diffPos.y + 1.4f * EventSystem::screenToWorld(e.position).y);
}

void Knife::OnEndDrag(PointerEvent&) {
    bDrag = false;
}

void Knife::Describe(ComponentInfo<Knife>&) {}

}  // namespace fv
