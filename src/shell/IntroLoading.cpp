/*
 * Waits three seconds, then loads the splash scene; a failed load is logged and ends the app with
 * an error that carries the loader's reason.
 */
#include "shell/IntroLoading.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"

namespace fv {

void IntroLoading::Start() {
    StartCoroutine(LoadSplash(), "LoadSplash");
}

Routine IntroLoading::LoadSplash() {
    co_await Wait(3.0);
    std::string error;
    if (!World::get().loadScene("Splash", &error)) {
        Log::write("Can't load scene: " + error);
        Device::quitWithError("scene \"Splash\" could not be loaded: " + error);
    }
}

}  // namespace fv
