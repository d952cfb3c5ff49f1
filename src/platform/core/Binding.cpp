#include "platform/core/Binding.h"

#include "platform/core/GameObject.h"

namespace fv {

void Binding::Invoke(PointerEvent* ev) const {
    if (!target || target->destroyed()) return;
    if (passEvent && ev)
        target->sendMessage(handler, Value(ev));
    else
        target->sendMessage(handler, arg);
}

void InvokeAll(const std::vector<Binding>& bindings, PointerEvent* ev) {
    auto copy = bindings;  // a handler may change the list it came from
    for (auto& b : copy) b.Invoke(ev);
}

}  // namespace fv
