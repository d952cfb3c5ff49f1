#include "shell/IntroLoading.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"

namespace fv {

void IntroLoading::Start() {
    StartCoroutine(LoadSplash(), "LoadSplash");
}

Routine IntroLoading::LoadSplash() {
    co_await Wait(3.0);
    World::Get().LoadScene("Splash");
}

}  // namespace fv
