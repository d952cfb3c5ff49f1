/*
 * Reads how far the ice making has come from which objects exist and from DragItem's shared tool
 * number: 1 once the mould is chosen, 2 when it can go to the freezer.
 */
#include "autoplay/pages/MakeIcePage.h"

#include "platform/core/World.h"
#include "scenes/preparation/DragItem.h"
#include "scenes/preparation/MakeIceScene.h"

namespace fv::MakeIcePage {

bool Ready() {
    return World::get().find(kScrollNext) != nullptr;
}

bool MoldChosen() {
    return World::get().find(kRow) == nullptr && DragItem::OneItemEnabledNo == 1;
}

DragItem* Pitcher() {
    return World::get().findObjectOfType<DragItem>();
}

// A missing pitcher counts as idle, so waiting for it cannot hang once it has gone.
bool PitcherIdle() {
    DragItem* p = Pitcher();
    return !p || (!p->bMovingBack && !p->bDrag && DragItem::OneItemEnabledNo != 0);
}

bool MoldReadyForFreezer(GameObject& mold) {
    auto* tool = mold.getComponent<DragItem>();
    return DragItem::OneItemEnabledNo == 2 && tool && tool->DragItemParent;
}

bool MoldOut() {
    GameObject* cam = World::get().mainCamera();
    auto* scene = cam ? cam->getComponent<MakeIceScene>() : nullptr;
    // True only while this coroutine runs.
    return scene && scene->IsCoroutineRunning("LevelCompleted");
}

}  // namespace fv::MakeIcePage
