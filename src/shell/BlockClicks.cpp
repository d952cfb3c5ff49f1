#include "shell/BlockClicks.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void BlockClicks::Awake() {
    findLayer();
}

void BlockClicks::findLayer() {
    if (GameObject* o = World::get().find("BlockAll")) BlockAll = o->getComponent<CanvasGroup>();
}

void BlockClicks::SetBlockAll(bool blockRays) {
    if (!BlockAll) findLayer();
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

void BlockClicks::SetBlockAllDelay(float time, bool blockRays) {
    StopAllCoroutines();
    StartCoroutine(SetBlockAllDelayRoutine(time, blockRays), "SetBlockAllDelay");
}

Routine BlockClicks::SetBlockAllDelayRoutine(float time, bool blockRays) {
    if (!BlockAll) findLayer();
    co_await WaitRealtime(time);
    if (BlockAll) BlockAll->blocksRaycasts = blockRays;
}

bool BlockClicks::IsBlocking() const {
    return BlockAll && BlockAll->blocksRaycasts;
}

void BlockClicks::Describe(ComponentInfo<BlockClicks>& info) {
    info.handler("SetBlockAll", &BlockClicks::SetBlockAll);
}

}  // namespace fv
