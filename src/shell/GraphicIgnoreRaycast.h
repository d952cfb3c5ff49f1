#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Touches on this picture reach what lies beneath it.
class GraphicIgnoreRaycast : public Component {
public:
    bool VetoesRaycast() const override { return true; }
    static void Describe(ComponentInfo<GraphicIgnoreRaycast>&) {}
};

}  // namespace fv
