#pragma once
#include <functional>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/ComponentDecl.h"

namespace fv {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    std::vector<std::function<void()>> listeners;  // added from code
    unsigned pointerEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEvent&) override;
    void press();  // runs the click handlers as a tap would
    bool isInteractableInTree() const;
    static void Describe(ComponentInfo<Button>& info);
};

}  // namespace fv
