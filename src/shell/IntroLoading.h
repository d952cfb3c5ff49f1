#pragma once
#include "platform/core/ComponentDecl.h"

namespace fv {

// Launch scene: after 3 s it loads the splash.
class IntroLoading : public Component {
public:
    void Start() override;
    static void Describe(ComponentInfo<IntroLoading>&) {}

private:
    Routine LoadSplash();
};

}  // namespace fv
