#pragma once
#include <string>

#include "platform/core/ComponentInfo.h"

namespace fv {

// App-wide values on an object that survives scene changes.
class GlobalVariables : public Component {
public:
    static inline std::string applicationID;
    void Awake() override;
    void DisableLog();
    static void Describe(ComponentInfo<GlobalVariables>& info);
};

// Launch scene: after 3 s it loads the splash.
class IntroLoading : public Component {
public:
    void Start() override;
    static void Describe(ComponentInfo<IntroLoading>&) {}

private:
    Routine LoadSplash();
};

}  // namespace fv
