/*
 * Tests MenuManager in running scenes: opening and closing pop-ups, the sounds and input block
 * that go with them, failed scene loads and the home confirmation. Most tests start in
 * CupDecoration, and those about containers or pausing load SelectFlavor or MakeIce themselves.
 * Opening or closing a pop-up blocks input until its animation reports the end, so the tests run
 * the driver on before they expect input to be free. The container tests follow the list between
 * GameData in memory and the preference store. The last test boots on an altered copy of the home
 * scene.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/core/Log.h"
#include "platform/host/Ads.h"
#include "shell/EscapeButtonManager.h"
#include "shell/MenuManager.h"
#include "shell/SoundManager.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace fv {

class Menus : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        StartAt("CupDecoration");
        driver.runFor(2.5);  // the scene has opened for input
        mm = MenuManager::Instance;
    }
    MenuManager* mm = nullptr;
    GameObject* popup(const char* name) {
        // Starts from the Canvas object because the pop-ups are mostly inactive: the tests still
        // need a closed one in order to open it or read its activeSelf. Gives null when there is
        // no main camera.
        return World::get().mainCamera() ? find("Canvas")->find(std::string("PopUps/") + name) : nullptr;
    }
    // Reads the flag on the blocking layer itself, which is what stops touches, and not the state
    // BlockClicks reports.
    bool inputBlocked() { return find("Canvas/BlockAll")->getComponent<CanvasGroup>()->blocksRaycasts; }
};

TEST_F(Menus, APopUpBlocksInputWhileItsAnimationsRun) {
    mm->ShowPopUpMenu(popup("PopUpMessage"));
    EXPECT_TRUE(inputBlocked());
    driver.runFor(0.5);
    EXPECT_FALSE(inputBlocked()) << "released by MenuOpened";
    mm->ClosePopUpMenu(popup("PopUpMessage"));
    EXPECT_TRUE(inputBlocked());
    EXPECT_TRUE(popup("PopUpMessage")->activeSelf()) << "visible until its close animation ends";
    driver.runFor(0.5);
    EXPECT_FALSE(inputBlocked());
    EXPECT_FALSE(popup("PopUpMessage")->activeSelf());
}

TEST_F(Menus, TheLastOpenedPopUpIsActiveAndClosingAnEarlierOneKeepsIt) {
    mm->ShowPopUpMenu(popup("PopUpMessage"));
    mm->ShowPopUpMenu(popup("PopUpAreYouSure"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    // The active menu is kept as a name. Closing a pop-up clears it only if that pop-up is the
    // active one, so the later pop-up stays active here.
    mm->ClosePopUpMenu(popup("PopUpMessage"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    mm->ClosePopUpMenu(popup("PopUpAreYouSure"));
    EXPECT_EQ(MenuManager::activeMenu, "");
}

TEST_F(Menus, ShowAndDelayedHideSounds) {
    mm->ShowPopUpMenu(popup("PopUpMessage"));
    EXPECT_EQ(audio().countPlays("PopUpShow"), 1);
    driver.runFor(0.5);
    mm->ClosePopUpMenu(popup("PopUpMessage"));
    // The hide sound comes after a delay: still silent at 0.35 s, played once by 0.45 s.
    driver.runFor(0.35);
    EXPECT_EQ(audio().countPlays("PopUpHide"), 0);
    driver.runFor(0.1);
    EXPECT_EQ(audio().countPlays("PopUpHide"), 1);
}

TEST_F(Menus, TheMessagePopUpShowsItsTitleAndText) {
    mm->ShowPopUpMessageTitleText("Saved");
    // Title and text are set by separate calls, and the second must leave the title from the first
    // in place.
    mm->ShowPopUpMessageCustomMessageText("Your drink is in the gallery");
    GameObject* title = popup("PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader");
    GameObject* body = popup("PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage");
    EXPECT_EQ(title->getComponent<Text>()->text, "Saved");
    EXPECT_EQ(body->getComponent<Text>()->text, "Your drink is in the gallery");
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
}

TEST_F(Menus, LoadSceneReportsFailuresInTheLogOnly) {
    // Drops what was logged while starting up, so the two messages below can only come from these
    // calls.
    Log::clear();
    mm->LoadScene("");
    mm->LoadSceneAsync("NoSuchScene");
    EXPECT_TRUE(Log::Contains("Can't load scene: Level name to set"));
    EXPECT_TRUE(Log::Contains("Can't load scene: no scene named \"NoSuchScene\""));
    // Leaves time for an asynchronous load to take effect, if the unknown name had started one.
    driver.runFor(0.5);
    EXPECT_EQ(World::get().sceneName(), "CupDecoration");
}

TEST_F(Menus, BannerHeightIsLoggedAndTheTopButtonsStayPut) {
    // Relies on the log from the fixture's start, so it must not be cleared before this check.
    EXPECT_TRUE(Log::Contains("Banner height: 0"));
    EXPECT_EQ(find("TopButtonsHolder")->transform().anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(Menus, HomeConfirmationInAScenesThatDoesNotPauseKeepsGameTimeRunning) {
    driver.tap(AreYouSure::kHomeButton);
    driver.runFor(0.5);
    // CupDecoration leaves the clock running under the confirmation, unlike MakeIce, which stops
    // it.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    AreYouSure::Answer(driver, true);
    EXPECT_TRUE(WaitForScene("HomeScene", 5));
}

TEST_F(Menus, SelectFlavorSavesTheContainersWhenGoingHome) {
    World::get().loadScene("SelectFlavor");
    driver.runFor(2.5);  // input opens 2 s after the scene starts
    // Changes the list in memory only. Answering "yes" is what writes it out, and index 4 comes
    // back as the fifth field, 57.
    GameData::FlavorsContainersList[4] = 57;
    driver.tap(AreYouSure::kHomeButton);
    driver.runFor(0.5);
    AreYouSure::Answer(driver, true);
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "0;0;0;0;57;0;0;0;0;0;");
}

TEST_F(Menus, TheFlavourSceneStartsFromTheStoredListSoAResetAtHomeHolds) {
    // Memory ends up with 99 while the store is set back to zeros. If the flavour scene kept the
    // list in memory, going home would write the 99 back and undo the reset.
    GameData::FlavorsContainersList[2] = 99;
    GameData::SetFlavorsContainersList();
    PlayerPrefs::setString(PrefKeys::Data2, "0;0;0;0;0;0;0;0;0;0;");  // the home scene's reset
    World::get().loadScene("SelectFlavor");
    driver.runFor(2.5);
    EXPECT_EQ(GameData::FlavorsContainersList[2], 0);
    driver.tap(AreYouSure::kHomeButton);
    driver.runFor(0.5);
    AreYouSure::Answer(driver, true);
    EXPECT_EQ(PlayerPrefs::getString(PrefKeys::Data2), "0;0;0;0;0;0;0;0;0;0;");
}

TEST_F(Menus, PausingScenesFreezeTheirAnimationsWhileTheConfirmationIsOpen) {
    World::get().loadScene("MakeIce");
    driver.runFor(1.5);
    driver.tap(AreYouSure::kHomeButton);
    driver.runFor(0.2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    double game = Time::time();
    driver.runFor(2.0);
    // Exact equality is right here, because at scale 0 a frame adds nothing to game time, even
    // over two seconds of real time.
    EXPECT_DOUBLE_EQ(Time::time(), game) << "game time stands still";
    EXPECT_FALSE(inputBlocked()) << "the real-time pop-up finished opening and the blocker's release ran";
    AreYouSure::Answer(driver, false);
    driver.runFor(1.1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The engagement service's pop-ups wait hidden in the home scene; their buttons
// still reach the banner: closing one shows it, more games hides it.
TEST_F(Menus, EngagementPopUpButtonsAskForTheBannerShownAndHiddenEvenWhileHidden) {
    // The pop-ups have to be in the scene file before the game loads it, so that the menu code
    // finds them at start. Only the copy of the assets is changed.
    BootOnAssetCopy([](const std::filesystem::path& assets) {
        const auto file = assets / "scenes" / "HomeScene.json";
        std::ifstream in(file);
        // The last argument lets the parser skip comments, which plain JSON does not allow; the
        // one before it keeps exceptions on, so a broken file fails at once.
        auto scene = nlohmann::json::parse(in, nullptr, true, true);
        const auto button = [](const char* name) {
            // The extra braces make "components" an array with one object in it, not an object.
            return nlohmann::json{{"name", name}, {"components", {{{"type", "Button"}}}}};
        };
        const auto popUp = [&](const char* name, std::vector<const char*> buttons) {
            // "children" starts as an explicit empty array so that the buttons can be pushed into
            // it, and "active" false keeps the pop-up hidden from the start.
            nlohmann::json o{{"name", name}, {"active", false}, {"children", nlohmann::json::array()}};
            for (const char* b : buttons) o["children"].push_back(button(b));
            return o;
        };
        // The loops go by reference; with copies, the added pop-ups would be lost before the file
        // is written.
        for (auto& root : scene["objects"])
            if (root.value("name", "") == "Canvas")
                for (auto& child : root["children"])
                    if (child.value("name", "") == "PopUps") {
                        child["children"].push_back(popUp("PopUpInterstitial", {"ButtonClose"}));
                        child["children"].push_back(popUp("DailyReward", {"ButtonClose"}));
                    }
        // This one is a root object beside Canvas, so it is added after the loop: growing the
        // array during the loop could invalidate the references in use.
        scene["objects"].push_back(popUp("CanvasPromotion", {"ButtonClose", "ButtonScriptMoreGames"}));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game boots from it.
        std::ofstream(file, std::ios::trunc) << scene.dump(1);
    });
    StartAt("HomeScene");
    driver.step();
    const auto press = [&](const std::string& owner, const char* name) {
        GameObject* holder = owner == "CanvasPromotion" ? nullptr : find("Canvas");
        GameObject* b = nullptr;
        // Looks through the scene's roots because CanvasPromotion is hidden. For the other two
        // owners only the Canvas root matches, and the search goes on below it by path.
        for (GameObject* root : World::get().roots())
            if (!b && (holder ? root == holder : root->name == owner))
                b = holder ? root->find(owner + "/" + name) : root->find(name);
        ASSERT_NE(b, nullptr) << owner << "/" << name;
        // Presses the component directly, since a button in a hidden pop-up cannot be reached by a
        // tap.
        b->getComponent<Button>()->press();
    };
    for (const char* owner : {"PopUps/PopUpInterstitial", "PopUps/DailyReward", "CanvasPromotion"}) {
        SCOPED_TRACE(owner);
        // The scene may already have asked for the banner, so each press is compared with the
        // count just before it: one close adds exactly one request.
        const int shown = Ads::count("banner show");
        press(owner, "ButtonClose");
        EXPECT_EQ(Ads::count("banner show"), shown + 1);
    }
    const int hidden = Ads::count("banner hide");
    press("CanvasPromotion", "ButtonScriptMoreGames");
    EXPECT_EQ(Ads::count("banner hide"), hidden + 1);
}

}  // namespace fv
