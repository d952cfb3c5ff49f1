#include "shell/MenuManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"
#include "shell/EscapeButtonManager.h"
#include "shell/SoundManager.h"

namespace fv {

static constexpr const char* kMessage = "PopUps/PopUpMessage";
static constexpr const char* kTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
static constexpr const char* kBody =
    "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

void MenuManager::Start() {
    Device::SetMultiTouchEnabled(false);
    // The banner service answers a layout refresh by telling "Canvas" its height.
    Ads::Request("banner layout refresh");
    if (GameObject* canvas = World::Get().Find("Canvas"))
        canvas->SendMessage("InterfaceRegulationAccordingToBanner");
    activeMenu = "";
    bool home = World::Get().sceneName() == "HomeScene";
    if (home) {
        // The engagement pop-ups wait hidden until their service shows them.
        crossPromotionInterstitial = findIncludingHidden("PopUps/PopUpInterstitial");
        dailyaReward = findIncludingHidden("PopUps/DailyReward");
        cpmm = findIncludingHidden("CanvasPromotion");
        // Closing a pop-up brings the banner back; the more-games button opens
        // the promotion list, which the banner must not cover.
        const std::pair<const char*, const char*> bannerRequests[] = {
            {"ButtonClose", "banner show"}, {"ButtonScriptMoreGames", "banner hide"}};
        for (GameObject* promo : {crossPromotionInterstitial, dailyaReward, cpmm}) {
            if (!promo) continue;
            for (const auto& [name, request] : bannerRequests)
                if (GameObject* b = promo->Find(name))
                    if (auto btn = b->GetComponent<Button>())
                        btn->listeners.push_back([request] { Ads::Request(request); });
        }
    }
    for (GameObject* o : disabledObjects)
        if (o) o->SetActive(false);
    if (home) {
        if (bFirstLoadMainScene) {
            bFirstLoadMainScene = false;
        } else {
            Ads::Request("banner hide");
            Ads::Request("promotion interstitial");
        }
    }
}

void MenuManager::ShowPopUpMenu(GameObject* menu) {
    if (!menu) return;
    menu->SetActive(true);
    currentPopUpMenu = menu->GetComponent<Menu>();
    if (currentPopUpMenu) currentPopUpMenu->OpenMenu();
    activeMenu = menu->name;
    bPopUpVisible = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->PopUpShow);
    if (menu->name == "PopUpAreYouSure")
        EscapeButtonManager::AddEscapeButonFunction("ButtonHomeYesClicked");
    else
        EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name);
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
    if (!menu) return;
    if (auto m = menu->GetComponent<Menu>()) m->CloseMenu();
    if (activeMenu == menu->name) activeMenu = "";
    // The manager's own delayed play survives a scene change within the 0.4 s.
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0.4f);
    bPopUpVisible = false;
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    if (!stack.empty()) stack.pop_back();
}

void MenuManager::ClosePopUpMenuEsc(const std::string& menuName) {
    if (GameObject* o = World::Get().Find(menuName)) ClosePopUpMenu(o);
}

GameObject* MenuManager::findIncludingHidden(const std::string& path) const {
    if (GameObject* o = gameObject().Find(path)) return o;
    for (GameObject* root : World::Get().Roots()) {
        if (root->name == path) return root;
        if (GameObject* o = root->Find(path)) return o;
    }
    return nullptr;
}

GameObject* MenuManager::messagePopUp() const {
    return gameObject().Find(kMessage);
}

void MenuManager::setText(const char* path, const std::string& text) {
    if (GameObject* o = gameObject().Find(path))
        if (auto t = o->GetComponent<Text>()) t->text = text;
}

void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& message) {
    setText(kTitle, title);
    setText(kBody, message);
    ShowPopUpMenu(messagePopUp());
}

void MenuManager::ShowPopUpMessageTitleText(const std::string& title) {
    setText(kTitle, title);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& message) {
    setText(kBody, message);
    ShowPopUpMenu(messagePopUp());
}

void MenuManager::EnableObject(GameObject* o) {
    if (o && !o->activeSelf()) o->SetActive(true);
}
void MenuManager::DisableObject(GameObject* o) {
    if (o && o->activeSelf()) o->SetActive(false);
}

void MenuManager::LoadScene(const std::string& levelName) {
    if (levelName.empty()) {
        Log::Write("Can't load scene: Level name to set");
        return;
    }
    std::string err;
    if (!World::Get().LoadScene(levelName, &err)) Log::Write("Can't load scene: " + err);
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
    if (levelName.empty()) {
        Log::Write("Can't load scene: Level name to set");
        return;
    }
    std::string err;
    if (!World::Get().LoadSceneAsync(levelName, &err)) Log::Write("Can't load scene: " + err);
}

void MenuManager::ShowMessage(const std::string& message) {
    Log::Write(message);
}

void MenuManager::btnClicked_PlaySound() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
}

void MenuManager::InterfaceRegulationAccordingToBanner() {
    GameObject* top = World::Get().Find("TopButtonsHolder");
    float h = Ads::BannerHeight();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", h);
    Log::Write(std::string("Banner height: ") + buf);
    if (top) top->transform().setAnchoredPosition({0, -h});
}

void MenuManager::OpenPPLink() {
    Device::OpenURL(Ads::PrivacyPolicyAddress());
}

void MenuManager::Describe(ComponentInfo<MenuManager>& info) {
    info.field("disabledObjects", &MenuManager::disabledObjects)
        .handler("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .handler("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .handler("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc)
        .handler("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .handler("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .handler("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
        .handler("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .handler("EnableObject", &MenuManager::EnableObject)
        .handler("DisableObject", &MenuManager::DisableObject)
        .handler("LoadScene", &MenuManager::LoadScene)
        .handler("LoadSceneAsync", &MenuManager::LoadSceneAsync)
        .handler("ShowMessage", &MenuManager::ShowMessage)
        .handler("btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound)
        .handler("InterfaceRegulationAccordingToBanner", &MenuManager::InterfaceRegulationAccordingToBanner)
        .handler("OpenPPLink", &MenuManager::OpenPPLink)
        .handler("ShowStartInterstitial", &MenuManager::ShowStartInterstitial)
        .handler("ShowExitInterstitial", &MenuManager::ShowExitInterstitial);
}

void MenuManager::ResetStatics() {
    activeMenu.clear();
    bPopUpVisible = false;
    bFirstLoadMainScene = true;
}

}  // namespace fv
