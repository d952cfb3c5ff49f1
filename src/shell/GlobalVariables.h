#pragma once
#include <string>

#include "platform/core/ComponentDecl.h"
#include "shell/IntroLoading.h"

namespace fv {

// App-wide values on an object that survives scene changes.
class GlobalVariables : public Component {
public:
    static inline std::string applicationID;
    void Awake() override;
    void DisableLog();
    static void Describe(ComponentInfo<GlobalVariables>& info);
};

}  // namespace fv
