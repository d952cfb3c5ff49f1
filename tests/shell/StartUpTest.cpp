#include "TestGame.h"
#include "platform/ui/Graphic.h"
#include "shell/SplashScene.h"
#include "state/PrefKeys.h"

namespace fv {

using StartUp = TestGame;

TEST_F(StartUp, LaunchSplashAndHomeArriveOnTheSplashTimeline) {
    // 0.03 s is a whole number of 0.01 s frames, so the timeline is exact.
    driver.setFrameTime(0.01);
    auto arrival = [&](const char* scene) {
        driver.RunUntil([&] { return World::Get().sceneName() == scene; }, 20);
        return now();
    };
    double splashAt = arrival("Splash");
    // 3 s after the launch scene started, and the load takes effect a frame later.
    EXPECT_NEAR(splashAt, 3.0, 0.025);
    double homeAt = arrival("HomeScene");
    // 41 bar steps of 0.03 s, 3 s more, then the asynchronous load's few frames.
    EXPECT_NEAR(homeAt - splashAt, 41 * 0.03 + 3.0, 0.06);
    EXPECT_FALSE(CurtainShown()) << "the first home arrival shows no curtain";
}

TEST_F(StartUp, ProgressBarTakesFortyOneSteps) {
    ASSERT_TRUE(WaitForScene("Splash"));
    auto* splash = World::Get().MainCamera()->GetComponent<SplashScene>();
    ASSERT_NE(splash, nullptr);
    auto* bar = Find("ProgressBar")->GetComponent<Image>();
    driver.RunUntil([&] { return splash->progress != nullptr; }, 10);
    float expected = 0;
    for (int i = 0; i < 41; ++i) expected += 0.025f;
    EXPECT_FLOAT_EQ(splash->myProgress, expected);
    EXPECT_FLOAT_EQ(bar->fillAmount, expected);
}

TEST_F(StartUp, StartCounterIsOneOnAFreshInstallAndGrowsPerLaunch) {
    ASSERT_TRUE(WaitForScene("Splash"));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AppStartedNumber), 1);
    Relaunch();
    ASSERT_TRUE(WaitForScene("Splash"));
    EXPECT_EQ(World::Get().MainCamera()->GetComponent<SplashScene>()->appStartedNumber, 2);
}

}  // namespace fv
