#include "shell/SplashScene.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"
#include "platform/store/PlayerPrefs.h"
#include "state/PrefKeys.h"

namespace fv {

void SplashScene::Start() {
    sceneToLoad = "HomeScene";
    if (GameObject* bar = World::get().find("ProgressBar")) progressBar = bar->getComponent<Image>();
    // The count stops at the largest int instead of wrapping round.
    const int before = PlayerPrefs::getInt(PrefKeys::AppStartedNumber, 0);
    appStartedNumber = before == std::numeric_limits<int>::max() ? before : before + 1;
    PlayerPrefs::setInt(PrefKeys::AppStartedNumber, appStartedNumber);
    StartCoroutine(LoadingSequence(), "LoadingSequence");
    Ads::request("initialise");
}

Routine SplashScene::LoadingSequence() {
    // Single-precision sums: after 40 steps `a` is just below 1, so the bar
    // takes 41 steps.
    float a = 0;
    co_await Wait(0.03);
    for (;;) {
        myProgress += 0.025f;
        a += 0.025f;
        if (progressBar) progressBar->fillAmount = myProgress;
        if (!(a < 1)) break;
        co_await Wait(0.03);
    }
    co_await Wait(3.0);
    std::string error;
    progress = World::get().loadSceneAsync(sceneToLoad, &error);
    if (!progress) {
        // Without a home scene there is nothing to play.
        Log::write("Can't load scene: " + error);
        Device::quitWithError("scene \"" + sceneToLoad + "\" could not be loaded: " + error);
    }
}

}  // namespace fv
