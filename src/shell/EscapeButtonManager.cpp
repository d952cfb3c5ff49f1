#include "shell/EscapeButtonManager.h"

#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Device.h"
#include "platform/host/Input.h"
#include "platform/ui/UI.h"
#include "shell/LevelTransition.h"

namespace fv {

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName,
                                                 const std::string& functionParam) {
    EscapeButonFunctionStack.push_back(functionParam.empty() ? functionName
                                                             : functionName + "*" + functionParam);
}

void EscapeButtonManager::Awake() {
    // One manager for the whole run.
    if (!isInstance()) World::get().Destroy(&gameObject());
}

void EscapeButtonManager::Start() {
    World::get().dontDestroyOnLoad(&gameObject());
}

void EscapeButtonManager::OnEnable() {
    World::get().addSceneLoadedListener(this, [this](const std::string& s) { SceneLoaded(s); });
}

void EscapeButtonManager::OnDisable() {
    World::get().removeSceneLoadedListener(this);
}

void EscapeButtonManager::SceneLoaded(const std::string& scene) {
    EscapeButonFunctionStack.clear();
    bDisableEsc = false;
    // In a kiosk, Back at home leaves the game open for the next child.
    if (scene == "HomeScene" && !Device::kiosk()) AddEscapeButonFunction("ExitGame");
}

bool EscapeButtonManager::pressPromotionClose() {
    GameObject* promo = World::get().find("CanvasPromotion");
    if (!promo) return false;
    for (const char* name : {"ButtonCloseOfferWall", "ButtonCloseInterstitial"}) {
        GameObject* b = promo->find(name);
        if (b && b->activeInHierarchy())
            if (auto btn = b->getComponent<Button>()) {
                btn->press();
                return true;
            }
    }
    return false;
}

void EscapeButtonManager::Update() {
    if (bDisableEsc || !Input::backKeyDown()) return;
    // From the start of a scene change until the curtain has opened on the new
    // scene, Back would act on a scene the child cannot see yet.
    if (LevelTransition::Instance && LevelTransition::Instance->isCovering()) return;
    if (pressPromotionClose()) return;
    auto& stack = EscapeButonFunctionStack;
    if (!stack.empty()) {
        bDisableEsc = true;
        std::string entry = stack.back();
        GameObject* cam = World::get().mainCamera();
        if (auto star = entry.find('*'); star != std::string::npos) {
            std::string name = entry.substr(0, star), arg = entry.substr(star + 1);
            if (name == "ClosePopUpMenuEsc") {
                // Closing the pop-up takes its entry off the stack.
                if (GameObject* menus = World::get().find("Canvas/Menus"); menus && menus->parent())
                    menus->parent()->sendMessage("ClosePopUpMenuEsc", arg);
            } else {
                if (cam) cam->sendMessage(name, arg);
                if (!stack.empty()) stack.pop_back();
            }
        } else if (stack.size() == 1 && entry == "btnPauseClick") {
            if (cam) cam->sendMessage("btnPauseClick");
        } else if (entry == "CloseDailyReward") {
            if (GameObject* dr = World::get().find("PopUps/DailyReward")) dr->sendMessage("Collect");
        } else {
            stack.pop_back();
            if (cam) cam->sendMessage(entry);
        }
    }
    // A new re-arm replaces the running one, so an earlier press cannot arm
    // the key again inside this press's 2 s.
    StopCoroutine("DisableEsc");
    StartCoroutine(DisableEsc(), "DisableEsc");
}

Routine EscapeButtonManager::DisableEsc() {
    co_await Wait(2.0);
    bDisableEsc = false;
}

void EscapeButtonManager::Describe(ComponentInfo<EscapeButtonManager>&) {}

void EscapeButtonManager::ResetStatics() {
    EscapeButonFunctionStack.clear();
}

}  // namespace fv
