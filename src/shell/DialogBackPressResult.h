#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Relays the save-picture dialog's buttons to its manager, found by name.
class DialogBackPressResult : public Component {
public:
    void SetResult(bool result);
    void SetState(bool state);
    static void Describe(ComponentInfo<DialogBackPressResult>& info);
};

}  // namespace fv
