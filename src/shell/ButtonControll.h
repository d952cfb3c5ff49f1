#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/ComponentDecl.h"
#include "platform/ui/UI.h"
#include "shell/GraphicIgnoreRaycast.h"

namespace fv {

// A finger that presses the button, slides off and lifts does not click it.
class ButtonControll : public Component {
public:
    bool changeInteractable = true;
    bool bPointerIn = false;
    bool bPointerUp = true;
    Animator* anim = nullptr;
    Button* btn = nullptr;

    void Start() override;
    unsigned pointerEvents() const override { return kPointerDown | kPointerUp | kPointerExit; }
    void OnPointerDown(PointerEvent&) override;
    void OnPointerUp(PointerEvent&) override;
    void OnPointerExit(PointerEvent&) override;
    static void Describe(ComponentInfo<ButtonControll>& info);
};

}  // namespace fv
