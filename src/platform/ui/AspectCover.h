#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Sizes its element to cover the parent's rectangle while keeping its
// picture's proportions (the overflow is cut off at the screen edges), so
// backgrounds fill any window shape without stretching.
class AspectCover : public Component {
public:
    void Awake() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
    static void Describe(ComponentInfo<AspectCover>&) {}
};

}  // namespace fv
