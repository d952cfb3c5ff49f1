/*
 * Feeds a QuitHold simulated key frames and checks when it quits, how its progress grows and that
 * a release clears it.
 */
#include <gtest/gtest.h>

#include "platform/app/QuitHold.h"

namespace fv {
namespace {

// Holds of the kiosk's quit key, frame by frame at 60 frames a second.
TEST(QuitHold, OnlyAWholeThreeSecondHoldQuits) {
    struct Case {
        double holdSeconds;
        bool quits;
    } cases[] = {{0.5, false}, {2.0, false}, {2.95, false}, {3.02, true}, {5.0, true}};
    for (const Case& c : cases) {
        QuitHold hold;
        // Rounded to whole frames: 2.95 s gives 177 and 3.02 s gives 181, either side of the 180
        // that make three seconds.
        const int frames = static_cast<int>(c.holdSeconds * 60 + 0.5);
        for (int i = 0; i < frames && !hold.quits(); ++i) hold.update(true, 1.0 / 60);
        EXPECT_EQ(hold.quits(), c.quits) << c.holdSeconds << " s";
    }
}

TEST(QuitHold, TheRingFillsWithTheHoldAndLettingGoStartsOver) {
    QuitHold hold;
    EXPECT_EQ(hold.progress(), 0.0);
    // 90 frames are 1.5 s, half the hold.
    for (int i = 0; i < 90; ++i) hold.update(true, 1.0 / 60);
    EXPECT_NEAR(hold.progress(), 0.5, 1e-6);
    hold.update(false, 1.0 / 60);
    EXPECT_EQ(hold.progress(), 0.0) << "a let-go starts over";
    for (int i = 0; i < 120; ++i) hold.update(true, 1.0 / 60);
    EXPECT_FALSE(hold.quits()) << "two seconds after a let-go are two seconds";
    // With the 120 before, 181 frames: one spare against rounding in the sum of sixtieths.
    for (int i = 0; i < 61; ++i) hold.update(true, 1.0 / 60);
    EXPECT_TRUE(hold.quits());
    EXPECT_EQ(hold.progress(), 1.0);
}

}  // namespace
}  // namespace fv
