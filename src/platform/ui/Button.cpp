/*
 * Runs a button's click handlers when a click arrives and neither the button nor a CanvasGroup on
 * or above it has interactable switched off, and describes the fields of Button and EventTrigger.
 */
#include "platform/ui/Button.h"

#include "platform/data/ComponentInfo.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"

namespace fv {

bool Button::isInteractableInTree() const {
    if (!interactable) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto g = o->getComponent<CanvasGroup>(); g && !g->interactable) return false;
    return true;
}

void Button::OnPointerClick(PointerEvent&) {
    if (isInteractableInTree()) press();
}

// Does not look at interactable itself; OnPointerClick() asks first.
void Button::press() {
    InvokeAll(onClick);
    // Looping over a copy lets a listener add or remove listeners without upsetting the loop.
    auto l = listeners;
    for (auto& f : l) f();
}

void Button::Describe(ComponentInfo<Button>& info) {
    info.field("interactable", &Button::interactable).field("onClick", &Button::onClick);
}

void EventTrigger::Describe(ComponentInfo<EventTrigger>& info) {
    info.field("pointerDown", &EventTrigger::pointerDown)
        .field("pointerUp", &EventTrigger::pointerUp)
        .field("pointerExit", &EventTrigger::pointerExit)
        .field("pointerEnter", &EventTrigger::pointerEnter)
        .field("beginDrag", &EventTrigger::beginDrag)
        .field("drag", &EventTrigger::drag)
        .field("endDrag", &EventTrigger::endDrag)
        .field("pointerClick", &EventTrigger::pointerClick);
}

}  // namespace fv
