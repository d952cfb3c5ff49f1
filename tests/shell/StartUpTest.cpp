#include <climits>

#include "TestGame.h"
#include "platform/ui/UI.h"
#include "shell/SplashScene.h"
#include "state/PrefKeys.h"

namespace fv {

using StartUp = TestGame;

TEST_F(StartUp, LaunchSplashAndHomeArriveOnTheSplashTimeline) {
    // 0.03 s is a whole number of 0.01 s frames, so the timeline is exact.
    driver.setFrameTime(0.01);
    auto arrival = [&](const char* scene) {
        driver.runUntil([&] { return World::get().sceneName() == scene; }, 20);
        return now();
    };
    const double frame = 0.01;
    double splashAt = arrival("Splash");
    // The launch scene starts on the first frame, waits 3 s, and the load
    // takes effect a frame later.
    EXPECT_NEAR(splashAt, frame + 3.0 + frame, 0.001);
    double homeAt = arrival("HomeScene");
    // 41 bar steps of 0.03 s, 3 s more, then the asynchronous load's three
    // frames. Exact to a tenth of a frame: a missing step or a shorter wait fails.
    EXPECT_NEAR(homeAt - splashAt, 41 * 0.03 + 3.0 + 3 * frame, 0.001);
    EXPECT_FALSE(CurtainShown()) << "the first home arrival shows no curtain";
}

TEST_F(StartUp, ProgressBarTakesFortyOneSteps) {
    ASSERT_TRUE(WaitForScene("Splash"));
    auto* splash = World::get().mainCamera()->getComponent<SplashScene>();
    ASSERT_NE(splash, nullptr);
    auto* bar = find("ProgressBar")->getComponent<Image>();
    driver.runUntil([&] { return splash->progress != nullptr; }, 10);
    float expected = 0;
    for (int i = 0; i < 41; ++i) expected += 0.025f;
    EXPECT_FLOAT_EQ(splash->myProgress, expected);
    EXPECT_FLOAT_EQ(bar->fillAmount, expected);
}

TEST_F(StartUp, StartCounterIsOneOnAFreshInstallAndGrowsPerLaunch) {
    ASSERT_TRUE(WaitForScene("Splash"));
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::AppStartedNumber), 1);
    Relaunch();
    ASSERT_TRUE(WaitForScene("Splash"));
    EXPECT_EQ(World::get().mainCamera()->getComponent<SplashScene>()->appStartedNumber, 2);
}

TEST_F(StartUp, StartCounterStopsAtTheLargestInt) {
    PlayerPrefs::setInt(PrefKeys::AppStartedNumber, INT_MAX);
    ASSERT_TRUE(WaitForScene("Splash"));
    EXPECT_EQ(PlayerPrefs::getInt(PrefKeys::AppStartedNumber), INT_MAX);
}

}  // namespace fv
