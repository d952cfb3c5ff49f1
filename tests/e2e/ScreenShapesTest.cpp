#include <algorithm>

#include "TestGame.h"
#include "autoplay/Autoplay.h"
#include "platform/host/Screen.h"
#include "platform/render/DriverPin.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/album/AlbumScene.h"
#include "scenes/album/AlbumShelf.h"
#include "scenes/decoration/DecorationTransform.h"
#include "scenes/preparation/MakeIceScene.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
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

// Laptops and desktop monitors are landscape, and a window can take any
// shape: the stage keeps the portrait shape there, so the whole drink plays.
TEST_F(ScreenShapes, ADrinkComesHomeOnLandscapeScreensAndANarrowWindow) {
    struct Run {
        int w, h;
        unsigned seed;
    };
    for (Run r : {Run{1366, 768, 1}, Run{1920, 1080, 3}, Run{1440, 1080, 11}, Run{400, 1300, 16}}) {
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " seed " + std::to_string(r.seed));
        shape(r.w, r.h);
        Autoplay player(driver, {1, r.seed, {}});
        EXPECT_TRUE(player.Run()) << Log::lines().back();
        ASSERT_FALSE(player.scenes().empty());
        EXPECT_EQ(player.scenes().back().name, "HomeScene");
    }
}

// A room's background keeps its scale on every stage, so what stands on its
// counter or table stays there (the saved drink's cup on its table too): on a
// 3:4 tablet and in a landscape window the sides continue the room instead of
// the picture being zoomed to the width.
TEST_F(ScreenShapes, BackgroundsKeepTheirScaleOnEveryStage) {
    const std::pair<const char*, const char*> rooms[] = {
        {"HomeScene", "Canvas/Background"},
        {"CupDecoration", "Canvas/Background"},
        {"SelectFlavor", "Canvas/BackgroundHolder/Background"},
        {"MakeIce", "Canvas/Background"},
        {"CutFruit", "Canvas/Background"},
        {"MixSlush", "Canvas/Background"},
        {"SlushDecoration", "Canvas/Background"},
        {"DrinkSlush", "Canvas/Background"},
        {"DrinkSlush", "CaptureCanvas/SC_Background"},
        {"Album", "Canvas/Background"}};
    for (auto [w, h] : {std::pair{1080, 2400}, std::pair{1536, 2048}, std::pair{1920, 1080}}) {
        shape(w, h);
        for (auto [scene, path] : rooms) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(h));
            StartAt(scene);
            driver.step();
            GameObject* bg = find(path);
            ASSERT_TRUE(bg);
            EXPECT_NEAR(bg->transform().size().x, 800, 0.5);
            EXPECT_NEAR(bg->transform().size().y, 1400, 0.5);
        }
    }
}

// The album's shelf: two columns on phones, three where the stage is wider
// (a tablet, a landscape window), with the tiles inside the stage.
TEST_F(ScreenShapes, TheAlbumShelfHasMoreColumnsOnAWiderStage) {
    struct Case {
        int w, h, columns;
    };
    for (Case c : {Case{1080, 1920, 2}, Case{1080, 2400, 2}, Case{400, 1300, 2}, Case{1536, 2048, 3},
                   Case{1920, 1080, 3}, Case{1366, 768, 3}, Case{1440, 1080, 3}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        shape(c.w, c.h);
        StartAt("Album");
        driver.step();
        GameObject* cam = World::get().mainCamera();
        AlbumScene* album = cam ? cam->getComponent<AlbumScene>() : nullptr;
        ASSERT_TRUE(album && album->shelf);
        EXPECT_EQ(album->shelf->columns(), c.columns);
        EXPECT_NEAR(find("Canvas/Bunting")->transform().size().x, 800, 0.5) << "the band keeps its shape";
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

// On a landscape screen the sides show the room, and nothing there answers
// a touch: not where the home button would be on a stretched stage, not a
// press held there, nor a drag from there onto the stage.
TEST_F(ScreenShapes, TouchesOnTheArtBesideTheStageDoNothing) {
    shape(1920, 1080);
    StartAt("CupDecoration");
    driver.runFor(2.0);
    ASSERT_EQ(Screen::stage().x, 555);
    for (float x : {75.0f, 300.0f, 540.0f, 1380.0f, 1650.0f, 1845.0f})
        for (float y : {75.0f, 540.0f, 1005.0f}) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            Vec2 beside = Screen::fromSurface({x, y});
            ASSERT_FALSE(Screen::onStage(beside));
            driver.tapAt(beside);
            driver.press(beside);
            driver.runFor(1.0);
            driver.release(beside);
            driver.drag(beside, Screen::fromSurface({960, 540}), 0.5);
            driver.runFor(0.5);
            EXPECT_EQ(MenuManager::activeMenu, "") << "a pop-up opened";
            EXPECT_EQ(World::get().sceneName(), "CupDecoration");
        }
    // A sticker in its frame stays chosen: a touch on the room beside the
    // stage is not a touch beside the sticker.
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonStickers"));
    driver.runFor(0.7);
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpStickers/AnimationHolder/Body/ContentHolder/ButtonSticker1"));
    driver.runFor(0.7);
    auto* frame = find("Canvas/DecorationTransform")->getComponent<DecorationTransform>();
    auto shown = [frame] { return frame->group && frame->group->alpha > 0; };
    ASSERT_TRUE(shown());
    for (float x : {300.0f, 1650.0f}) {
        driver.tapAt(Screen::fromSurface({x, 540}));
        driver.runFor(0.5);
        EXPECT_TRUE(shown()) << "a touch at " << x << " put the sticker down";
    }
    // The same finger on the stage does reach the game.
    driver.tapAt({20, static_cast<float>(Screen::height()) / 2});
    driver.runFor(0.5);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonHome"));
    driver.runFor(1.0);
    EXPECT_NE(MenuManager::activeMenu, "");
}

// Drawn for real in a landscape window: a pop-up with its shade, the curtain
// and the tutorial hand change pixels on the stage only, never the room
// beside it.
class StageOverlays : public ScreenShapes {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ScreenShapes::SetUp();
        std::string err;
        ASSERT_TRUE(Renderer::open(1920, 1080, false, false, err)) << err;
        keepGraphicsDriverLoaded();
        Relaunch();
    }
    void TearDown() override {
        ScreenShapes::TearDown();
        Renderer::close();
        Screen::setSize(1080, 1920);
    }
    Texture2D draw() {
        Renderer::drawFrame();
        Texture2D t(1, 1);
        EXPECT_TRUE(Renderer::readPixels(t));
        return t;
    }
    // Draws with and without the overlay: the two pictures differ on the
    // stage and are the same beside it.
    void expectDrawnOnStageOnly(const std::string& path) {
        SCOPED_TRACE(path);
        GameObject* o = find(path);
        ASSERT_TRUE(o) << "not shown";
        Texture2D with = draw();
        o->setActive(false);
        Texture2D without = draw();
        o->setActive(true);
        ASSERT_EQ(with.width, 1920);
        ASSERT_EQ(without.width, 1920);
        const StageRect& st = Screen::stage();
        long onStage = 0, beside = 0;
        for (int y = 0; y < with.height; ++y)
            for (int x = 0; x < with.width; ++x) {
                size_t i = (static_cast<size_t>(y) * with.width + x) * 4;
                bool differs = false;
                for (int k = 0; k < 3; ++k)
                    differs = differs || std::abs(int(with.rgba[i + k]) - int(without.rgba[i + k])) > 2;
                if (!differs) continue;
                if (x >= st.x && x < st.x + st.width)
                    ++onStage;
                else
                    ++beside;
            }
        EXPECT_GT(onStage, 1000) << "the overlay shows on the stage";
        EXPECT_EQ(beside, 0) << "pixels beside the stage changed";
    }
};

TEST_F(StageOverlays, PopUpsTheCurtainAndTheHandStayOnTheStage) {
    StartAt("CupDecoration");
    const std::string hand = "Canvas/Tutorial/TutorialHolder/Hand/HandImage";
    driver.runFor(3.0);  // the curtain opens, the hand comes in
    ASSERT_TRUE(driver.runUntil([&] { return find(hand) != nullptr; }, 20)) << "no tutorial hand";
    driver.runFor(0.5);
    expectDrawnOnStageOnly(hand);

    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonHome"));
    driver.runFor(1.0);
    ASSERT_NE(MenuManager::activeMenu, "");
    expectDrawnOnStageOnly("Canvas/PopUps/PopUpAreYouSure");

    LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(driver.runUntil([&] { return CurtainShown(); }, 5));
    driver.runFor(0.3);
    expectDrawnOnStageOnly("TransitionImageC");
}

// The album's bunting hangs across the whole window, beside the stage too,
// at the same height as on it.
TEST_F(StageOverlays, TheAlbumsBuntingGoesOnBesideTheStage) {
    StartAt("Album");
    driver.runFor(2.0);
    GameObject* bunting = find("Canvas/Bunting");
    ASSERT_TRUE(bunting);
    Texture2D with = draw();
    bunting->setActive(false);
    Texture2D without = draw();
    bunting->setActive(true);
    auto changed = [&](int x, int y) {
        size_t i = (static_cast<size_t>(y) * with.width + x) * 4;
        int d = 0;
        for (int k = 0; k < 3; ++k)
            d = std::max(d, std::abs(int(with.rgba[i + k]) - int(without.rgba[i + k])));
        return d > 2;
    };
    const StageRect& st = Screen::stage();
    // Its yellow band along the top, from one edge of the window to the other.
    for (int x : {5, 200, st.x - 5, st.x + 5, st.x + st.width / 2, st.x + st.width + 5, 1700, 1914}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(changed(x, 30));
    }
    // Below the flags it leaves the wall alone, beside the stage as on it.
    for (int x : {200, st.x + st.width / 2, 1700}) EXPECT_FALSE(changed(x, 400)) << x;
}

// What waits off the stage to come in later (the freezer, right of the
// make-ice stage) is not seen beside the stage either.
TEST_F(StageOverlays, WhatWaitsOffTheStageStaysOutOfSight) {
    StartAt("MakeIce");
    ASSERT_TRUE(driver.runUntil(
        [] {
            GameObject* cam = World::get().mainCamera();
            auto* scene = cam ? cam->getComponent<MakeIceScene>() : nullptr;
            return scene && scene->phase == 1;
        },
        10));
    ASSERT_GT(across("Canvas/Freezer/Body/Cabinet").first, static_cast<float>(Screen::width()));
    ASSERT_LT(across("Canvas/Freezer/Body/Cabinet").first,
              static_cast<float>(Screen::surfaceWidth() - Screen::stage().x));
    GameObject* freezer = find("Canvas/Freezer");
    ASSERT_TRUE(freezer);
    Texture2D with = draw();
    freezer->setActive(false);
    Texture2D without = draw();
    freezer->setActive(true);
    long changed = 0;
    for (size_t i = 0; i < with.rgba.size(); ++i)
        changed += std::abs(int(with.rgba[i]) - int(without.rgba[i])) > 2;
    EXPECT_EQ(changed, 0) << "the freezer shows before it comes in";
}

}  // namespace fv
