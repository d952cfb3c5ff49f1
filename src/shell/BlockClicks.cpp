/*
 * Works out whether the full-screen layer takes touches from three independent flags, one for each
 * kind of caller. Each caller changes its own flag, and apply() writes the OR of all three to the
 * layer. Timed changes run as named coroutines, so a new one replaces the pending one of the same
 * name.
 */
#include "shell/BlockClicks.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void BlockClicks::Awake() {
    findLayer();
    // The layer starts as the scene's data sets it; that is the scene's own state.
    sceneBlocks_ = BlockAll && BlockAll->blocksRaycasts;
}

void BlockClicks::findLayer() {
    if (GameObject* o = World::get().find("BlockAll")) BlockAll = o->getComponent<CanvasGroup>();
}

void BlockClicks::apply() {
    // The flags are set before this lookup, so a hold requested while no layer exists takes effect
    // at the next apply() that finds one.
    if (!BlockAll) findLayer();
    if (BlockAll) BlockAll->blocksRaycasts = sceneBlocks_ || briefHold_ || popUpHold_;
}

void BlockClicks::SetBlockAll(bool blockRays) {
    sceneBlocks_ = blockRays;
    apply();
}

void BlockClicks::SetBlockAllDelay(float time, bool blockRays) {
    StopCoroutine("SetBlockAllDelay");
    StartCoroutine(SetBlockAllDelayRoutine(time, blockRays), "SetBlockAllDelay");
}

Routine BlockClicks::SetBlockAllDelayRoutine(float time, bool blockRays) {
    if (!BlockAll) findLayer();
    co_await WaitRealtime(time);
    SetBlockAll(blockRays);
}

void BlockClicks::HoldBriefly(float time) {
    // Restarts the count: 0.5 s holds begun at 0 s and 0.3 s end together at 0.8 s.
    StopCoroutine("HoldBriefly");
    briefHold_ = true;
    apply();
    StartCoroutine(ReleaseBriefHold(time), "HoldBriefly");
}

Routine BlockClicks::ReleaseBriefHold(float time) {
    co_await WaitRealtime(time);
    briefHold_ = false;
    apply();
}

void BlockClicks::HoldForPopUp(bool on) {
    popUpHold_ = on;
    apply();
}

bool BlockClicks::IsBlocking() const {
    return BlockAll && BlockAll->blocksRaycasts;
}

void BlockClicks::Describe(ComponentInfo<BlockClicks>& info) {
    info.handler("SetBlockAll", &BlockClicks::SetBlockAll);
}

}  // namespace fv
