#pragma once
#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"
#include "platform/ui/Graphic.h"

namespace fv {

// The scene's invisible full-screen layer "BlockAll": while it blocks, every
// touch lands on it. Scenes block at once and release after a delay.
class BlockClicks : public SingleInstance<BlockClicks> {
public:
    CanvasGroup* BlockAll = nullptr;

    void Awake() override;
    void SetBlockAll(bool blockRays);
    // Cancels a pending delayed change; the new one counts real time.
    void SetBlockAllDelay(float time, bool blockRays);
    bool IsBlocking() const;
    static void Describe(ComponentInfo<BlockClicks>& info);

private:
    Routine SetBlockAllDelayRoutine(float time, bool blockRays);
    void findLayer();
};

}  // namespace fv
