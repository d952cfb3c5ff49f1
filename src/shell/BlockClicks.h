#pragma once
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/UI.h"

namespace fv {

// The scene's invisible full-screen layer "BlockAll": while it blocks, every
// touch lands on it. Scenes block at once and release after a delay.
//
// Three parties switch the layer, each keeping its own hold: the scene itself
// (SetBlockAll / SetBlockAllDelay), the home confirmation's short hold, and a
// pop-up's open or close animation. The layer blocks while any of them holds
// it, so the end of a short hold never frees what the scene has blocked.
class BlockClicks : public SingleInstance<BlockClicks> {
public:
    CanvasGroup* BlockAll = nullptr;

    void Awake() override;
    void SetBlockAll(bool blockRays);
    // Cancels a pending delayed change; the new one counts real time.
    void SetBlockAllDelay(float time, bool blockRays);
    // Holds the layer for `time` seconds of real time, whatever the scene does.
    void HoldBriefly(float time);
    // A pop-up animation holds the layer from its start to its end.
    void HoldForPopUp(bool on);
    bool IsBlocking() const;
    // The scene has blocked clicks for a sequence of its own.
    bool BlockedByScene() const { return sceneBlocks_; }
    static void Describe(ComponentInfo<BlockClicks>& info);

private:
    Routine SetBlockAllDelayRoutine(float time, bool blockRays);
    Routine ReleaseBriefHold(float time);
    void findLayer();
    void apply();
    bool sceneBlocks_ = false, briefHold_ = false, popUpHold_ = false;
};

}  // namespace fv
