#include <algorithm>

#include "TestGame.h"
#include "autoplay/Autoplay.h"
#include "platform/host/Screen.h"
#include "scenes/preparation/MakeIceScene.h"
#include "state/GameData.h"

namespace fv {

// The game on the screen shapes phones and tablets come in: the UI is laid
// out for 1400 units of height, so a 3:4 tablet shows more at the sides and a
// 9:20 phone less than the 9:16 the scenes were drawn for.
class ScreenShapes : public TestGame {
protected:
    void TearDown() override {
        Screen::setSize(1080, 1920);
        TestGame::TearDown();
    }
    void shape(int w, int h) {
        Screen::setSize(w, h);
        Relaunch();
    }
    static Vec3 toWorld(Vec2 p) { return {p.x, p.y, 0}; }
    // Left and right edges of an element on the screen, in pixels.
    std::pair<float, float> across(const std::string& path) {
        GameObject* o = find(path);
        if (!o) {
            ADD_FAILURE() << "no " << path;
            return {0, 0};
        }
        Rect r = o->transform().localRect();
        Affine m = o->transform().localToWorld();
        float a = Driver::screenOfWorld(toWorld(m.apply({r.x, r.y}))).x;
        float b = Driver::screenOfWorld(toWorld(m.apply({r.x + r.w, r.y}))).x;
        return {std::min(a, b), std::max(a, b)};
    }
    void expectOnScreen(const std::string& path) {
        auto [left, right] = across(path);
        EXPECT_GE(left, 0) << path;
        EXPECT_LE(right, static_cast<float>(Screen::width())) << path;
    }
};

// The player finds on each shape what the scene shows there: on the tablet
// the mould row shows more moulds, and the scroll arrows must not lie over
// one of them in the middle of the screen.
TEST_F(ScreenShapes, ADrinkComesHomeOnATabletAndOnATallPhone) {
    struct Run {
        int w, h;
        unsigned seed;
    };
    for (Run r : {Run{1536, 2048, 11}, Run{1536, 2048, 3}, Run{1080, 2400, 3}, Run{1080, 2400, 16}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " seed " + std::to_string(r.seed));
        shape(r.w, r.h);
        Autoplay player(driver, {1, r.seed, {}});
        EXPECT_TRUE(player.Run()) << Log::lines().back();
        ASSERT_FALSE(player.scenes().empty());
        EXPECT_EQ(player.scenes().back().name, "HomeScene");
    }
}

// Bars and tools stay whole on every shape; what waits to come in waits out
// of sight; the scroll arrows stay at the row's ends.
TEST_F(ScreenShapes, ButtonsAndToolsAreWholeAndWhatWaitsIsOutOfSight) {
    struct Shape {
        int w, h;
    };
    for (Shape s : {Shape{720, 1280}, Shape{1080, 2400}, Shape{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        const float w = static_cast<float>(s.w);
        shape(s.w, s.h);
        ASSERT_TRUE(WaitForScene("HomeScene", 30));
        // The row of five, each whole and none over its neighbour.
        float lastRight = -1;
        for (const char* b :
             {"ButtonSound", "ButtonMoreGames", "ButtonAlbum", "ButtonRateUs", "ButtonReset"}) {
            expectOnScreen(std::string("Canvas/") + b);
            auto [left, right] = across(std::string("Canvas/") + b);
            EXPECT_GT(left, lastRight) << b;
            lastRight = right;
        }

        StartAt("CupDecoration");
        driver.runFor(1.0);
        for (const char* b : {"ButtonPattern", "ButtonStickers", "ButtonPaint", "ButtonNext"})
            expectOnScreen(std::string("Canvas/BottomBar/") + b);

        StartAt("MakeIce");
        ASSERT_TRUE(driver.runUntil(
            [] {
                GameObject* cam = World::get().mainCamera();
                auto* scene = cam ? cam->getComponent<MakeIceScene>() : nullptr;
                return scene && scene->phase == 1;
            },
            10));
        EXPECT_LT(across("Canvas/ButtonScrollPrev").second, w * 0.2f);
        EXPECT_GT(across("Canvas/ButtonScrollNext").first, w * 0.8f);
        EXPECT_GT(across("Canvas/Freezer/Body/Cabinet").first, w);
        expectOnScreen("Canvas/PitcherHolder/Pitcher/PitcherAnim/PitcherImage");
    }
}

// The refill show zooms onto the row and a jug pours from above: the jug stays
// whole on the screen, corners of its picture included, on every shape.
TEST_F(ScreenShapes, TheRefillJugIsWholeOnTheScreen) {
    struct Shape {
        int w, h;
    };
    for (Shape s : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        shape(s.w, s.h);
        ASSERT_TRUE(WaitForScene("HomeScene", 30));
        GameData::bFillFlavor = true;
        GameData::selectedFlavor = 1;
        GameData::FlavorsContainersList = {};
        GameData::SetFlavorsContainersList();
        StartAt("SelectFlavor");
        ASSERT_TRUE(driver.runUntil([&] { return find("RefillPour/BlenderFill") != nullptr; }, 5));
        driver.runFor(0.5);  // the jug tilted over the open container, pouring
        GameObject* jug = find("Canvas/BackgroundHolder/RefillPour/Jug");
        ASSERT_NE(jug, nullptr);
        Rect r = jug->transform().localRect();
        Affine m = jug->transform().localToWorld();
        for (Vec2 corner :
             {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
            Vec2 p = Driver::screenOfWorld(toWorld(m.apply(corner)));
            EXPECT_GE(p.y, 0) << "below the top edge";
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, static_cast<float>(s.w));
        }
    }
}

}  // namespace fv
