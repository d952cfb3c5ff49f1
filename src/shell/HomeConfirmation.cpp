#include "shell/HomeConfirmation.h"

#include "platform/core/Time.h"
#include "platform/host/Ads.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/Services.h"

namespace fv {

static constexpr const char* kPopUp = "PopUpAreYouSure";

Routine HomeConfirmation::SetTimeScale(float wait, float scale) {
    co_await WaitRealtime(wait);
    Time::setTimeScale(scale);
}

static MenuManager* managerOf(GameObject* popup) {
    if (popup && popup->parent() && popup->parent()->parent())
        if (auto m = popup->parent()->parent()->getComponent<MenuManager>()) return m;
    return MenuManager::Instance;
}

// The confirmation's own hold of the clicks: it ends after 0.5 s of real
// time and leaves whatever the scene has blocked meanwhile in place.
static void blockBriefly() {
    if (BlockClicks::Instance) BlockClicks::Instance->HoldBriefly(0.5f);
}

static bool curtainCovers() {
    return LevelTransition::Instance && LevelTransition::Instance->isCovering();
}

// While the scene blocks clicks only the back key gets through, and it has
// taken its entry off the stack before calling: a press the scene turns away
// must leave Back working for later. (Under the curtain the key is not read.)
static void keepBackEntry(const char* entry) {
    if (curtainCovers()) return;
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    if (stack.empty() || stack.back() != entry) EscapeButtonManager::AddEscapeButonFunction(entry, "");
}

bool HomeConfirmation::SceneBusy() {
    // Under the curtain the scene is arriving or being left; a pausing scene's
    // confirmation would also stop the clock the curtain runs on.
    if (curtainCovers()) return true;
    return BlockClicks::Instance && BlockClicks::Instance->BlockedByScene();
}

void HomeConfirmation::Clicked(Component& scene, GameObject* popup, bool pauses) {
    if (SceneBusy()) {
        if (EscapeButtonManager::EscapeButonFunctionStack.empty()) keepBackEntry("ButtonHomeClicked");
        return;
    }
    // A resume still pending from an earlier answer must not restart time
    // while this confirmation is open.
    if (pauses) scene.StopCoroutine("SetTimeScale");
    blockBriefly();
    clickSound();
    if (MenuManager* m = managerOf(popup)) m->ShowPopUpMenu(popup);
    // Time stops on the next frame, once the pop-up has started opening.
    if (pauses) scene.StartCoroutine(SetTimeScale(0, 0), "SetTimeScale");
}

void HomeConfirmation::Yes(Component& scene, bool pauses, const std::function<void()>& beforeLeaving) {
    if (SceneBusy()) {
        if (MenuManager::activeMenu == kPopUp) keepBackEntry("ButtonHomeYesClicked");
        return;
    }
    if (pauses) scene.StartCoroutine(SetTimeScale(1, 1), "SetTimeScale");
    if (beforeLeaving) beforeLeaving();
    blockAll(true);
    clickSound();
    loadNext("HomeScene");
    Ads::request("interstitial");
}

void HomeConfirmation::No(Component& scene, GameObject* popup, bool pauses) {
    if (pauses) scene.StartCoroutine(SetTimeScale(1, 1), "SetTimeScale");
    blockBriefly();
    clickSound();
    if (MenuManager* m = managerOf(popup)) m->ClosePopUpMenu(popup);
    if (EscapeButtonManager::EscapeButonFunctionStack.empty())
        EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
}

void HomeConfirmation::SceneLeaving(Component& scene, GameObject* popup, bool pauses) {
    if (!popup || MenuManager::activeMenu != popup->name) return;
    if (MenuManager* m = managerOf(popup)) m->ClosePopUpMenu(popup);
    if (pauses) {
        scene.StopCoroutine("SetTimeScale");
        Time::setTimeScale(1);
    }
}

}  // namespace fv
