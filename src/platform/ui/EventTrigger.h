#pragma once
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

// Scene-data bindings per pointer-event kind. It makes its object a target for
// every kind, so a drag that starts on it does not reach what lies behind.
class EventTrigger : public Component {
public:
    std::vector<Binding> pointerDown, pointerUp, pointerExit, pointerEnter, beginDrag, drag, endDrag,
        pointerClick;
    unsigned pointerEvents() const override { return 0xff; }
    void OnPointerDown(PointerEvent& e) override { InvokeAll(pointerDown, &e); }
    void OnPointerUp(PointerEvent& e) override { InvokeAll(pointerUp, &e); }
    void OnPointerExit(PointerEvent& e) override { InvokeAll(pointerExit, &e); }
    void OnPointerEnter(PointerEvent& e) override { InvokeAll(pointerEnter, &e); }
    void OnBeginDrag(PointerEvent& e) override { InvokeAll(beginDrag, &e); }
    void OnDrag(PointerEvent& e) override { InvokeAll(drag, &e); }
    void OnEndDrag(PointerEvent& e) override { InvokeAll(endDrag, &e); }
    void OnPointerClick(PointerEvent& e) override { InvokeAll(pointerClick, &e); }
    static void Describe(ComponentInfo<EventTrigger>& info);
};

}  // namespace fv
