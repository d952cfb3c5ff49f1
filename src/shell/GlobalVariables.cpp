#include "shell/GlobalVariables.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/Device.h"

namespace fv {

void GlobalVariables::Awake() {
    applicationID = "com.frostivo.slushmaker";
    World::Get().DontDestroyOnLoad(&gameObject());
}

void GlobalVariables::DisableLog() {
    Log::SetOutputEnabled(false);
}

void GlobalVariables::Describe(ComponentInfo<GlobalVariables>& info) {
    info.handler("DisableLog", &GlobalVariables::DisableLog);
}

void IntroLoading::Start() {
    StartCoroutine(LoadSplash(), "LoadSplash");
}

Routine IntroLoading::LoadSplash() {
    co_await Wait(3.0);
    std::string error;
    if (!World::Get().LoadScene("Splash", &error)) {
        Log::Write("Can't load scene: " + error);
        Device::QuitWithError("scene \"Splash\" could not be loaded: " + error);
    }
}

}  // namespace fv
