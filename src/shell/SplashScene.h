#pragma once
#include <memory>
#include <string>

#include "platform/core/ComponentDecl.h"
#include "platform/core/World.h"
#include "platform/ui/UI.h"

namespace fv {

// Counts the start, fills the progress bar and loads the home scene.
class SplashScene : public Component {
public:
    int appStartedNumber = 0;
    std::shared_ptr<AsyncLoad> progress;
    Image* progressBar = nullptr;
    float myProgress = 0;
    std::string sceneToLoad = "HomeScene";

    void Start() override;
    static void Describe(ComponentInfo<SplashScene>&) {}

private:
    Routine LoadingSequence();
};

}  // namespace fv
