#include "shell/ButtonControll.h"

#include "platform/data/ComponentInfo.h"

namespace fv {

void ButtonControll::Start() {
    anim = gameObject().getComponent<Animator>();
    btn = gameObject().getComponent<Button>();
}

void ButtonControll::OnPointerDown(PointerEvent&) {
    if (!changeInteractable && btn && !btn->interactable) return;
    if (!bPointerUp) return;  // a press is already under way
    if (btn) btn->interactable = true;
    bPointerIn = true;
    bPointerUp = false;
    if (anim) {
        // The exit that follows every release sets "Highlighted" while the
        // button is already Normal; left set, it would cut this press short.
        anim->resetTrigger("Highlighted");
        anim->setBool("bPointerIn", true);
    }
}

void ButtonControll::OnPointerUp(PointerEvent&) {
    bPointerIn = false;
    bPointerUp = true;
    if (anim) anim->setBool("bPointerIn", false);
}

void ButtonControll::OnPointerExit(PointerEvent&) {
    bPointerIn = false;
    if (anim) anim->setBool("bPointerIn", false);
    if (changeInteractable) {
        if (btn) btn->interactable = false;
        if (anim) anim->setTrigger("Highlighted");
    }
}

void ButtonControll::Describe(ComponentInfo<ButtonControll>& info) {
    info.field("changeInteractable", &ButtonControll::changeInteractable);
}

}  // namespace fv
