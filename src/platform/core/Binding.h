#pragma once
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace fv {

class GameObject;

// A button, event-trigger or animation-event binding: send `handler` with an
// optional fixed argument (or the live pointer event) to `target`.
struct Binding {
    GameObject* target = nullptr;
    std::string handler;
    Value arg;
    bool passEvent = false;
    void Invoke(PointerEvent* ev = nullptr) const;
};

void InvokeAll(const std::vector<Binding>& bindings, PointerEvent* ev = nullptr);

}  // namespace fv
