#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

class CutFruitScene;

// The knife a child pulls down through the fruit. It turns drags into stroke
// targets for the scene; a drag that began while the knife was not ready
// stays dead until the finger is lifted.
class Knife : public Component {
public:
    static inline bool bEnableDrag = false;
    static void ResetStatics() { bEnableDrag = false; }

    CutFruitScene* cfs = nullptr;
    Vec3 diffPos;
    bool bDrag = false;

    void Start() override;
    unsigned pointerEvents() const override { return kBeginDrag | kDrag | kEndDrag; }
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    static void Describe(ComponentInfo<Knife>& info);

private:
    float fingerY(const PointerEvent& e) const;
};

}  // namespace fv
