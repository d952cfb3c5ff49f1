#include "shell/HomeConfirmation.h"

#include "platform/core/Time.h"
#include "platform/host/Ads.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"

namespace fv {

Routine HomeConfirmation::SetTimeScale(float wait, float scale) {
    co_await WaitRealtime(wait);
    Time::setTimeScale(scale);
}

static MenuManager* managerOf(GameObject* popup) {
    if (popup && popup->parent() && popup->parent()->parent())
        if (auto m = popup->parent()->parent()->getComponent<MenuManager>()) return m;
    return MenuManager::Instance;
}

static void blockBriefly() {
    if (!BlockClicks::Instance) return;
    BlockClicks::Instance->SetBlockAll(true);
    BlockClicks::Instance->SetBlockAllDelay(0.5f, false);
}

static void click() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void HomeConfirmation::Clicked(Component& scene, GameObject* popup, bool pauses) {
    // Once the curtain is closing the scene is being left: a confirmation now
    // would open behind the curtain (and, in a pausing scene, stop the very
    // clock the curtain waits on).
    if (LevelTransition::Instance && LevelTransition::Instance->bLoadScene) return;
    // A resume still pending from an earlier answer must not restart time
    // while this confirmation is open.
    if (pauses) scene.StopCoroutine("SetTimeScale");
    blockBriefly();
    click();
    if (MenuManager* m = managerOf(popup)) m->ShowPopUpMenu(popup);
    // Time stops on the next frame, once the pop-up has started opening.
    if (pauses) scene.StartCoroutine(SetTimeScale(0, 0), "SetTimeScale");
}

void HomeConfirmation::Yes(Component& scene, bool pauses, const std::function<void()>& save) {
    if (pauses) scene.StartCoroutine(SetTimeScale(1, 1), "SetTimeScale");
    if (save) save();
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    click();
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    Ads::request("interstitial");
}

void HomeConfirmation::No(Component& scene, GameObject* popup, bool pauses) {
    if (pauses) scene.StartCoroutine(SetTimeScale(1, 1), "SetTimeScale");
    blockBriefly();
    click();
    if (MenuManager* m = managerOf(popup)) m->ClosePopUpMenu(popup);
    if (EscapeButtonManager::EscapeButonFunctionStack.empty())
        EscapeButtonManager::AddEscapeButonFunction("ButtonHomeClicked", "");
}

}  // namespace fv
