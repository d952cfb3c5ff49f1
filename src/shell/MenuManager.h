/*
 * Declares the pop-up manager and the state other code may ask it for. The open pop-up's name and
 * the two flags are static, so they can be read without an instance and carry over from scene to
 * scene until Start or ResetStatics sets them. The object pointers belong to one manager and its
 * scene.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"
#include "shell/Menu.h"

namespace fv {

// The scene's pop-ups: opens and closes them, fills the message pop-up, and
// says which pop-up is open (activeMenu).
class MenuManager : public SingleInstance<MenuManager> {
public:
    // Object name of the pop-up opened last; empty when none is open. Start clears it for each
    // scene.
    static inline std::string activeMenu;
    static inline bool bPopUpVisible = false;
    static inline bool bFirstLoadMainScene = true;
    static void ResetStatics();
    // Set on each opening and not cleared on closing; null if the opened object has no Menu.
    Menu* currentPopUpMenu = nullptr;
    // Filled from scene data through Describe; null entries are allowed.
    std::vector<GameObject*> disabledObjects;
    GameObject* crossPromotionInterstitial = nullptr;
    GameObject* dailyaReward = nullptr;
    GameObject* cpmm = nullptr;

    void Start() override;

    void ShowPopUpMenu(GameObject* menu);
    void ClosePopUpMenu(GameObject* menu);
    void ClosePopUpMenuEsc(const std::string& menuName);
    void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
    // The dialog calls are second names for the message calls and use the same pop-up.
    void ShowPopUpDialog(const std::string& t, const std::string& m) { ShowPopUpMessage(t, m); }
    void ShowPopUpMessageTitleText(const std::string& messageTitleText);
    void ShowPopUpDialogTitleText(const std::string& t) { ShowPopUpMessageTitleText(t); }
    void ShowPopUpMessageCustomMessageText(const std::string& messageText);
    void ShowPopUpDialogCustomMessageText(const std::string& m) { ShowPopUpMessageCustomMessageText(m); }
    void EnableObject(GameObject* o);
    void DisableObject(GameObject* o);
    void LoadScene(const std::string& levelName);
    void LoadSceneAsync(const std::string& levelName);
    void ShowMessage(const std::string& message);
    void btnClicked_PlaySound();
    void InterfaceRegulationAccordingToBanner();
    void OpenPPLink();
    void ShowStartInterstitial() {}
    void ShowExitInterstitial() {}
    static void Describe(ComponentInfo<MenuManager>& info);

private:
    GameObject* messagePopUp() const;
    // Inactive objects too, here and in the other root canvases.
    GameObject* findIncludingHidden(const std::string& path) const;
    void setText(const char* path, const std::string& text);
};

}  // namespace fv
