/*
 * Checks HostBridge with the desktop host and with no host, and the simulated local clock. A save
 * request hands the host a component; once granted, its SaveImage handler runs in the next frame,
 * and SaveCounter counts those runs. Calls that fail say so in their result and fill the error
 * string.
 */
#include "EngineTest.h"
#include "platform/core/LocalClock.h"
#include "platform/data/ComponentInfo.h"
#include "platform/host/HostBridge.h"
#include "platform/store/Files.h"

namespace fv {

namespace fs = std::filesystem;

namespace {
// Counts the saves the host hands back.
class SaveCounter : public Component {
public:
    int saves = 0;
    void SaveImage() { ++saves; }
    static void Describe(ComponentInfo<SaveCounter>& info) {
        info.handler("SaveImage", &SaveCounter::SaveImage);
    }
};
}  // namespace

class Host : public EngineTest {
protected:
    void SetUp() override {
        RegisterComponent<SaveCounter>("SaveCounter");
        EngineTest::SetUp();
        StartAt("Empty");
        asker = World::get().createObject("Asker")->addComponent<SaveCounter>();
    }
    SaveCounter* asker = nullptr;
};

TEST_F(Host, TheDesktopGrantsAtOnceAndRunsTheSaveInTheNextFrame) {
    HostBridge::useDesktop("/pictures");
    std::string error;
    ASSERT_TRUE(HostBridge::get().checkPermissionAndRun(*asker, error));
    EXPECT_EQ(asker->saves, 0) << "the request returns at once";
    driver.step();
    EXPECT_EQ(asker->saves, 1);
    // Five more frames show that one request leads to one save and is not repeated.
    driver.step(5);
    EXPECT_EQ(asker->saves, 1);

    auto utility = HostBridge::get().createInstance(error);
    ASSERT_TRUE(utility);
    std::string folder;
    EXPECT_FALSE(utility->returnGalleryFolder(folder, error)) << "setContext comes first";
    // The utility needs its context before it will give out the folder; the same call failed just
    // above and succeeds after this.
    ASSERT_TRUE(utility->setContext(error));
    ASSERT_TRUE(utility->returnGalleryFolder(folder, error));
    EXPECT_EQ(folder, "/pictures/") << "ends in a separator";
    EXPECT_TRUE(utility->refreshGallery("/pictures/Frostivo/a.png", error));
    // The cast holds because useDesktop installed a DesktopHost at the start of this test.
    EXPECT_EQ(static_cast<DesktopHost&>(HostBridge::get()).rescans().back(), "/pictures/Frostivo/a.png");
}

TEST_F(Host, ASaveForAnAskerThatIsGoneNeverRuns) {
    SaveCounter* other = World::get().createObject("Other")->addComponent<SaveCounter>();
    std::string error;
    // Two requests are waiting when the first asker is destroyed. The second must still be served,
    // so a dead entry may not stop the rest.
    HostBridge::get().checkPermissionAndRun(*asker, error);
    HostBridge::get().checkPermissionAndRun(*other, error);
    World::get().Destroy(&asker->gameObject());
    driver.step(2);  // the sanitizer build would catch a call into the gone one
    EXPECT_EQ(other->saves, 1);
}

TEST_F(Host, WithNoHostEveryCallFailsWithAMessage) {
    HostBridge::useNoHost();
    std::string error;
    EXPECT_FALSE(HostBridge::get().checkPermissionAndRun(*asker, error));
    EXPECT_FALSE(error.empty());
    // A frame passes to show that the refused request was not kept for later either.
    driver.step();
    EXPECT_EQ(asker->saves, 0);
    EXPECT_EQ(HostBridge::get().createInstance(error), nullptr);
    EXPECT_FALSE(HostBridge::get().startShareChooser({}, error));
}

TEST_F(Host, TheSimulatedLocalClockRunsFromTheLaunch) {
    LocalClock::setLaunchForTesting(1'000'000'000);
    double t0 = Time::unscaledTime();
    LocalTime a = LocalClock::now();
    driver.runFor(61.0);
    LocalTime b = LocalClock::now();
    int secondsA = a.hour * 3600 + a.minute * 60 + a.second,
        secondsB = b.hour * 3600 + b.minute * 60 + b.second;
    // Adding a day before the remainder keeps the difference right across midnight: from 23:59:30
    // to 00:00:31 it is 31 - 86370 + 86400 = 61. The tolerance of 1 is for the fractions that
    // whole seconds cut off.
    EXPECT_NEAR((secondsB - secondsA + 86400) % 86400, 61, 1);
    EXPECT_EQ(LocalClock::toLocal(1'000'000'000 + static_cast<long>(t0)).year, a.year);
}

}  // namespace fv
