#include <random>

#include "TestGame.h"
#include "autoplay/pages/AreYouSure.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"

namespace fv {

// A child tapping, dragging and pressing Back everywhere, with the app
// losing and regaining focus: every scene must survive it and still be able
// to go home.
class RandomInput : public TestGame, public ::testing::WithParamInterface<const char*> {
protected:
    bool atHome() {
        return World::get().sceneName() == "HomeScene" && !CurtainShown() && find("Canvas/ButtonPlay");
    }
    bool goHomeAsAChildWould() {
        for (int move = 0; move < 30; ++move) {
            if (!Engine::running()) return false;
            if (atHome()) return true;
            if (CurtainShown()) {
                driver.runFor(0.5);  // a scene change is under way: wait for it
                continue;
            }
            if (find(AreYouSure::kYes))
                AreYouSure::Answer(driver, true);
            else if (!MenuManager::activeMenu.empty() || !driver.tap(AreYouSure::kHomeButton))
                driver.back();
            driver.runFor(1.5);
        }
        return atHome();
    }
    std::string stateOfTheGame() {
        std::string stack;
        for (const auto& e : EscapeButtonManager::EscapeButonFunctionStack) stack += "[" + e + "]";
        return "stuck in \"" + World::get().sceneName() + "\": curtain " +
               (CurtainShown() ? "shown" : "open") + ", time scale " + std::to_string(Time::timeScale()) +
               ", pop-up \"" + MenuManager::activeMenu + "\", clicks " +
               (BlockClicks::Instance && BlockClicks::Instance->IsBlocking() ? "blocked" : "free") +
               ", back stack " + stack;
    }
};

TEST_P(RandomInput, AnySceneSurvivesAMinuteOfRandomInputAndCanStillGoHome) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
    std::uniform_int_distribution<int> what(0, 99);
    StartAt(GetParam());
    int quits = 0;
    for (int i = 0; i < 600; ++i) {
        if (!Engine::running()) {
            // Back on the home screen quits, as it should; start the app again.
            ++quits;
            Relaunch();
            StartAt(GetParam());
        }
        int w = what(rng);
        if (w < 55) {
            driver.tapAt({x(rng), y(rng)});
        } else if (w < 80) {
            driver.drag({x(rng), y(rng)}, {x(rng), y(rng)}, 0.2);
        } else if (w < 88) {
            driver.back();
        } else if (w < 92) {
            driver.focus(false);
            driver.step();
            driver.focus(true);
        }
        driver.runFor(0.05);
    }
    if (!Engine::running()) {
        Relaunch();
        StartAt(GetParam());
    }
    RecordProperty("quits", quits);
    // Home from whatever state the input left, as a child would: wait out a
    // scene change, say "yes" to an open confirmation, close another pop-up
    // with Back, else the home button (or Back where there is none). Nothing
    // here sets the game's state directly.
    ASSERT_TRUE(goHomeAsAChildWould()) << stateOfTheGame();
    driver.runFor(2);
    EXPECT_TRUE(driver.tap("Canvas/ButtonPlay"));
    EXPECT_TRUE(WaitForScene("CupDecoration", 10)) << "the game can still start a drink";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInput,
                         ::testing::Values("HomeScene", "CupDecoration", "SelectFlavor", "MakeIce",
                                           "CutFruit", "MixSlush", "SlushDecoration", "DrinkSlush"));

}  // namespace fv
