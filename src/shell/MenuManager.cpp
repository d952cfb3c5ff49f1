/*
 * Runs a scene's pop-ups and prepares the scene around them. Start applies the device and banner
 * settings, finds the home scene's promotion pop-ups and hides the listed objects. Opening a
 * pop-up records its name in activeMenu and adds a back-key entry; closing it takes the last entry
 * off again, so the two calls belong in pairs. The message methods write their texts into one
 * shared pop-up and then go through the same opening path. Most lookups are by name or path, and a
 * missing object turns the call into a no-op.
 */
#include "shell/MenuManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/Ads.h"
#include "platform/host/Device.h"
#include "shell/EscapeButtonManager.h"
#include "shell/Services.h"
#include "shell/SoundManager.h"

namespace fv {

static constexpr const char* kMessage = "PopUps/PopUpMessage";
// Both text paths lead below kMessage and are looked up from the manager's own object. If a level
// of that hierarchy is renamed, setText finds nothing and the old text stays without any log line.
static constexpr const char* kTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
static constexpr const char* kBody =
    "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

void MenuManager::Start() {
    Device::setMultiTouchEnabled(false);
    // The banner service answers a layout refresh by telling "Canvas" its height.
    Ads::request("banner layout refresh");
    // The message is matched by its string, the same one Describe registers, so the two must be
    // renamed together.
    if (GameObject* canvas = World::get().find("Canvas"))
        canvas->sendMessage("InterfaceRegulationAccordingToBanner");
    activeMenu = "";
    bool home = World::get().sceneName() == "HomeScene";
    if (home) {
        // The engagement pop-ups wait hidden until their service shows them.
        crossPromotionInterstitial = findIncludingHidden("PopUps/PopUpInterstitial");
        dailyaReward = findIncludingHidden("PopUps/DailyReward");
        cpmm = findIncludingHidden("CanvasPromotion");
        // Closing a pop-up brings the banner back; the more-games button opens
        // the promotion list, which the banner must not cover.
        const std::pair<const char*, const char*> bannerRequests[] = {
            {"ButtonClose", "banner show"}, {"ButtonScriptMoreGames", "banner hide"}};
        // Each pop-up that was found gets its own listeners, and a pop-up without one of the two
        // buttons just skips that request.
        for (GameObject* promo : {crossPromotionInterstitial, dailyaReward, cpmm}) {
            if (!promo) continue;
            // The listener copies the request pointer. It points to a string literal, so it stays
            // valid after this array is gone.
            for (const auto& [name, request] : bannerRequests)
                if (GameObject* b = promo->find(name))
                    if (auto btn = b->getComponent<Button>())
                        btn->listeners.push_back([request = request] { Ads::request(request); });
        }
    }
    for (GameObject* o : disabledObjects)
        if (o) o->setActive(false);
    if (home) {
        // The flag is static and so outlives the scene: the first HomeScene of a run only clears
        // it, and each later one hides the banner and asks for the interstitial.
        if (bFirstLoadMainScene) {
            bFirstLoadMainScene = false;
        } else {
            Ads::request("banner hide");
            Ads::request("promotion interstitial");
        }
    }
}

void MenuManager::ShowPopUpMenu(GameObject* menu) {
    if (!menu) return;
    // The object is switched on before OpenMenu is called on its Menu. An object without a Menu
    // still becomes the active pop-up.
    menu->setActive(true);
    currentPopUpMenu = menu->getComponent<Menu>();
    if (currentPopUpMenu) currentPopUpMenu->OpenMenu();
    activeMenu = menu->name;
    bPopUpVisible = true;
    playSound(&SoundManager::PopUpShow);
    // For this one pop-up the back key is given the "yes" handler instead of the closing one. The
    // other pop-ups pass their name along, so that ClosePopUpMenuEsc can find them again.
    if (menu->name == "PopUpAreYouSure")
        EscapeButtonManager::AddEscapeButonFunction("ButtonHomeYesClicked");
    else
        EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name);
}

void MenuManager::ClosePopUpMenu(GameObject* menu) {
    if (!menu) return;
    if (auto m = menu->getComponent<Menu>()) m->CloseMenu();
    // Closing a pop-up that is not the one recorded last leaves the recorded name alone.
    if (activeMenu == menu->name) activeMenu = "";
    // The manager's own delayed play survives a scene change within the 0.4 s.
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_PopUpHide(0.4f);
    bPopUpVisible = false;
    auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
    // The test is needed because pop_back on an empty container is undefined.
    if (!stack.empty()) stack.pop_back();
}

void MenuManager::ClosePopUpMenuEsc(const std::string& menuName) {
    if (GameObject* o = World::get().find(menuName)) ClosePopUpMenu(o);
}

// Looks below the manager first and then through the scene roots in order; the first match wins. A
// root is also compared by its own name, so a path of one part such as "CanvasPromotion" can
// return the root itself. Callers must expect null.
GameObject* MenuManager::findIncludingHidden(const std::string& path) const {
    if (GameObject* o = gameObject().find(path)) return o;
    for (GameObject* root : World::get().roots()) {
        if (root->name == path) return root;
        if (GameObject* o = root->find(path)) return o;
    }
    return nullptr;
}

GameObject* MenuManager::messagePopUp() const {
    return gameObject().find(kMessage);
}

void MenuManager::setText(const char* path, const std::string& text) {
    if (GameObject* o = gameObject().find(path))
        if (auto t = o->getComponent<Text>()) t->text = text;
}

// The texts go in before the pop-up opens, so it never opens with the previous message. If the
// pop-up is missing, ShowPopUpMenu gets null and returns.
void MenuManager::ShowPopUpMessage(const std::string& title, const std::string& message) {
    setText(kTitle, title);
    setText(kBody, message);
    ShowPopUpMenu(messagePopUp());
}

// Sets the title without opening anything. Call it before ShowPopUpMessageCustomMessageText, which
// fills in the body and opens the pop-up.
void MenuManager::ShowPopUpMessageTitleText(const std::string& title) {
    setText(kTitle, title);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& message) {
    setText(kBody, message);
    ShowPopUpMenu(messagePopUp());
}

// Null and an object already in the wanted state are skipped, so setActive runs only on a real
// change.
void MenuManager::EnableObject(GameObject* o) {
    if (o && !o->activeSelf()) o->setActive(true);
}
void MenuManager::DisableObject(GameObject* o) {
    if (o && o->activeSelf()) o->setActive(false);
}

void MenuManager::LoadScene(const std::string& levelName) {
    if (levelName.empty()) {
        Log::write("Can't load scene: Level name to set");
        return;
    }
    // A failed load is only logged, and the caller gets no result to test.
    std::string err;
    if (!World::get().loadScene(levelName, &err)) Log::write("Can't load scene: " + err);
}

void MenuManager::LoadSceneAsync(const std::string& levelName) {
    if (levelName.empty()) {
        Log::write("Can't load scene: Level name to set");
        return;
    }
    std::string err;
    if (!World::get().loadSceneAsync(levelName, &err)) Log::write("Can't load scene: " + err);
}

// Writes to the log only; ShowPopUpMessage is the call that puts text on the screen.
void MenuManager::ShowMessage(const std::string& message) {
    Log::write(message);
}

void MenuManager::btnClicked_PlaySound() {
    clickSound();
}

void MenuManager::InterfaceRegulationAccordingToBanner() {
    GameObject* top = World::get().find("TopButtonsHolder");
    float h = Ads::bannerHeight();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", h);
    Log::write(std::string("Banner height: ") + buf);
    // The position is set outright, not added to, so repeated calls do not drift: a height of 50
    // gives (0, -50) each time, and 0 puts the holder back at the origin.
    if (top) top->transform().setAnchoredPosition({0, -h});
}

void MenuManager::OpenPPLink() {
    Device::openURL(Ads::privacyPolicyAddress());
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

// With bFirstLoadMainScene true again, the next HomeScene counts as the first and asks for no
// interstitial.
void MenuManager::ResetStatics() {
    activeMenu.clear();
    bPopUpVisible = false;
    bFirstLoadMainScene = true;
}

}  // namespace fv
