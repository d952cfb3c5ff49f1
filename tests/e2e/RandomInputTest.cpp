#include <random>

#include "TestGame.h"
#include "shell/LevelTransition.h"

namespace fv {

// A child tapping, dragging and pressing Back everywhere, with the app
// losing and regaining focus: every scene must survive it and still be able
// to go home.
class RandomInput : public TestGame, public ::testing::WithParamInterface<const char*> {};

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
            driver.TapAt({x(rng), y(rng)});
        } else if (w < 80) {
            driver.Drag({x(rng), y(rng)}, {x(rng), y(rng)}, 0.2);
        } else if (w < 88) {
            driver.Back();
        } else if (w < 92) {
            driver.Focus(false);
            driver.Step();
            driver.Focus(true);
        }
        driver.RunFor(0.05);
    }
    if (!Engine::running()) {
        Relaunch();
        StartAt(GetParam());
    }
    RecordProperty("quits", quits);
    Time::setTimeScale(1);  // a pause left on would only delay the curtain
    driver.RunFor(3);
    LevelTransition::nextLevelName.clear();
    if (World::Get().sceneName() != "HomeScene") {
        ASSERT_NE(LevelTransition::Instance, nullptr);
        driver.RunUntil([] { return !LevelTransition::Instance->bLoadScene; }, 5);
        LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    }
    EXPECT_TRUE(WaitForScene("HomeScene", 10));
    driver.RunFor(2);
    EXPECT_TRUE(driver.Tap("Canvas/ButtonPlay"));
    EXPECT_TRUE(WaitForScene("CupDecoration", 10)) << "the game can still start a drink";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RandomInput,
                         ::testing::Values("HomeScene", "CupDecoration", "SelectFlavor", "MakeIce",
                                           "CutFruit", "MixSlush", "SlushDecoration", "DrinkSlush"));

}  // namespace fv
