#include <gtest/gtest.h>

#include <string>

#include "platform/app/WindowSize.h"

namespace fv {

// Without --size the window must fit the screen the family has: a laptop, a
// desktop monitor, a large monitor, a portrait tablet; with a taskbar or a
// top panel taking part of it.
TEST(DefaultWindow, IsTheLargestPortraitWindowInsideTheUsableAreaWithAMargin) {
    struct Display {
        WindowPlace usable;
        int wantHeight;
    };
    const Display displays[] = {
        {{0, 0, 1366, 768}, 688},       // laptop, no panel
        {{0, 0, 1366, 728}, 656},       // laptop with a 40-pixel taskbar at the bottom
        {{0, 0, 1920, 1080}, 960},      // desktop monitor
        {{0, 32, 1920, 1048}, 944},     // with a 32-pixel panel at the top
        {{0, 0, 2560, 1440}, 1296},     // large monitor
        {{0, 0, 800, 1280}, 1152},      // portrait tablet
        {{1920, 0, 3840, 2160}, 1920},  // a second, 4K screen: never larger than 1080 × 1920
    };
    for (const Display& d : displays) {
        const WindowPlace& u = d.usable;
        SCOPED_TRACE(std::to_string(u.width) + "x" + std::to_string(u.height) + "+" + std::to_string(u.x) +
                     "+" + std::to_string(u.y));
        WindowPlace w = DefaultWindowPlace(u);
        EXPECT_EQ(w.height, d.wantHeight);
        EXPECT_EQ(w.width * 16, w.height * 9) << "the game's portrait shape";
        EXPECT_LE(w.width, 1080);
        EXPECT_LE(w.height, 1920);
        // Inside the usable area, with room for a title bar above and a frame around.
        EXPECT_GE(w.x, u.x + 32);
        EXPECT_GE(w.y, u.y + 32);
        EXPECT_LE(w.x + w.width, u.x + u.width - 32);
        EXPECT_LE(w.y + w.height, u.y + u.height - 32);
        // Centred.
        EXPECT_LE(std::abs((w.x - u.x) - (u.x + u.width - w.x - w.width)), 1);
        EXPECT_LE(std::abs((w.y - u.y) - (u.y + u.height - w.y - w.height)), 1);
    }
}

}  // namespace fv
