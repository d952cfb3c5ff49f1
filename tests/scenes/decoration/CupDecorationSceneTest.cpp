/*
 * Plays the cup decoration scene through its buttons and timers and checks that the cup on screen
 * and the capture cup stay alike. One fixture loads the scene itself and measures times from the
 * load frame; another begins once input is open and adds painting helpers. A painting test opens
 * the palette, waits for drawing, picks a colour, swipes, then accepts, closes or replays. Strokes
 * land in the engine's pixels, while both cups show its tex, so the tests look at both buffers.
 * The last fixture starts no scene and feeds altered scene text to the loader.
 */
#include <cmath>
#include <fstream>
#include <sstream>

#include "CupDecorationFixture.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Ads.h"
#include "platform/paint/PaintSurface.h"
#include "platform/physics/Physics.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "shell/BlockClicks.h"
#include "shell/EscapeButtonManager.h"
#include "shell/LevelTransition.h"
#include "shell/MenuManager.h"
#include "shell/Tutorial.h"
#include "state/GameData.h"

namespace fv {

namespace {
// Looks at the fourth byte of each four-byte texel, the alpha, so a cleared texel whose colour
// bytes are not zero still counts as unpainted. An empty buffer gives 0.
int paintedTexels(const std::vector<uint8_t>& px) {
    int n = 0;
    for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 0;
    return n;
}
}  // namespace

// From the frame the scene is loaded.
class CupDecorationStart : public TestGame {
protected:
    // Loads the scene by hand and runs a single frame, so that the start-up timers can still be
    // watched from their beginning. CupDecoration::SetUp would already be 2.3 s further on.
    void SetUp() override {
        TestGame::SetUp();
        driver.step();
        World::get().loadScene("CupDecoration");
        driver.step();
        // The step above has already moved the clock past the load frame, so one frame time is
        // taken off again.
        t0 = Time::time() - driver.frameTime();  // the load frame
        scene = World::get().mainCamera()->getComponent<CupDecorationScene>();
    }
    // Gives the seconds from the load frame until pred holds. The outcome of runUntil is not
    // looked at, so a predicate that stays false shows up as a time outside the caller's
    // tolerance.
    double when(const std::function<bool()>& pred) {
        driver.runUntil(pred, 5);
        return Time::time() - t0;
    }
    double t0 = 0;
    CupDecorationScene* scene = nullptr;
};

TEST_F(CupDecorationStart, ThePaintingIsSetUpInFourTenthsOfASecondWithDrawingLeftOff) {
    ASSERT_NE(scene->paintSurface, nullptr);
    EXPECT_EQ(scene->paintSurface->width, 512);
    // Before the engine has pixels of its own, both cups show this white surface with alpha 0, so
    // nothing is seen on them.
    EXPECT_EQ(scene->paintSurface->getPixel(100, 100), (Color{1, 1, 1, 0}));
    EXPECT_EQ(scene->paintedTex->runtimeTexture, scene->paintSurface);
    EXPECT_EQ(scene->SC_paintedTex->runtimeTexture, scene->paintSurface);
    PaintSurface* paint = scene->paintEngine;
    // The three waits must stay in order of time, because each goes on from where the last one
    // stopped. Asked after the 0.4 s wait, the first condition would hold at once and report 0.4
    // instead of 0.2.
    EXPECT_NEAR(when([&] { return !paint->pixels.empty(); }), 0.2, 0.02);
    EXPECT_NEAR(when([&] { return scene->bAMPInitialised; }), 0.3, 0.02);
    EXPECT_NEAR(when([&] { return scene->bFirstInitAmp; }), 0.4, 0.02);
    EXPECT_FALSE(paint->drawEnabled);
    EXPECT_EQ(paint->pixels.size(), 512u * 512u * 4u);
    EXPECT_TRUE(paint->lockAreaContains(256, 256)) << "the lock area is the cup's inside";
    EXPECT_FALSE(paint->lockAreaContains(2, 510));
}

TEST_F(CupDecorationStart, TheSceneOpensBehindTheCurtainAndTakesInputAfterTwoSeconds) {
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    EXPECT_NEAR(when([] { return !BlockClicks::Instance->IsBlocking(); }), 2.2, 0.02);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
    EXPECT_EQ(Tutorial::Instance->phase, 0);
    // Counted from the end of the block at 2.2 s, so the hand is looked at about 3.4 s after
    // loading.
    driver.runFor(1.2);
    EXPECT_TRUE(Tutorial::Instance->bActive) << "the hand points at the pattern button";
    Vec3 hand = Tutorial::Instance->animTutorial->transform().position();
    Vec3 button = find("Canvas/BottomBar/ButtonPattern")->transform().position();
    EXPECT_NEAR(hand.x, button.x, 0.05);
    EXPECT_NEAR(hand.y, button.y, 0.05);
}

// Adds the painting steps shared by the tests below. They go through the driver as a finger would,
// so the pop-up's own opening and closing timers take part.
class CupDecorationScenes : public CupDecoration {
protected:
    PaintSurface* paint() { return scene->paintEngine; }
    // Opens the painting, waits for drawing, chooses a colour button (1-based).
    void OpenPainting(int colourButton = 2) {
        ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPaint"));
        // Drawing is enabled 0.2 s after the tap, so 0.6 s leaves room for that before a colour is
        // tapped.
        driver.runFor(0.6);
        ASSERT_TRUE(paint()->drawEnabled);
        ASSERT_TRUE(driver.tap(kColours + std::to_string(colourButton)));
        driver.step();
    }
    // A screen point on the cup, UI units from its centre.
    Vec2 OnCup(float x, float y) {
        // Scaling by CupUnit keeps an offset on the same spot of the cup however large the cup is
        // shown.
        Vec2 c = Pos(find("Canvas/Cup"));
        return Screen({c.x + x * CupUnit(), c.y + y * CupUnit()});
    }
    // A quick finger: press, a few big jumps, release.
    void Swipe(Vec2 from, Vec2 to, int jumps) {
        driver.press(from);
        driver.step();
        // Starts at 1 because the press has already touched the first point. With three jumps the
        // finger is seen at 1/3, 2/3 and the end, one frame each, and nothing in between is
        // reported.
        for (int i = 1; i <= jumps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(jumps);
            driver.move(from + (to - from) * t);
            driver.step();
        }
        driver.release(to);
        driver.step();
    }
    void Accept() {
        ASSERT_TRUE(driver.tap(
            "Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ContentHolder/ButtonAcceptPainting"));
        driver.runFor(0.5);
    }
    const Sprite* mask(int i) { return scene->CupMaskSprites[static_cast<size_t>(i)]; }
    // Look 1 is expected after accepting a painting, look 0 after closing or replaying. Each cup
    // has two masks and all four must change together.
    void ExpectMasks(int look) {
        EXPECT_EQ(scene->CupMask->shape, mask(look));
        EXPECT_EQ(scene->CupMask2->shape, mask(look));
        EXPECT_EQ(scene->SC_CupMask->shape, mask(look));
        EXPECT_EQ(scene->SC_CupMask2->shape, mask(look));
    }
};

TEST_F(CupDecorationScenes, APatternGoesOnBothCupsAndASecondOneReplacesIt) {
    // The second pass runs on a cup that already has a pattern, which makes it the replacement
    // case. Button names count from 1 and sprites from 0: n = 3 taps ButtonPattern4 and expects
    // PatternSprites[3].
    for (int n : {3, 6}) {
        ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPattern"));
        driver.runFor(0.6);
        EXPECT_EQ(MenuManager::activeMenu, "PopUpPatterns");
        ASSERT_TRUE(driver.tap(kPatterns + std::to_string(n + 1)));
        driver.runFor(0.6);
        EXPECT_EQ(MenuManager::activeMenu, "");
        EXPECT_EQ(scene->CupPattern->sprite, scene->PatternSprites[static_cast<size_t>(n)]);
        EXPECT_EQ(scene->SC_CupPattern->sprite, scene->PatternSprites[static_cast<size_t>(n)]);
        EXPECT_EQ(scene->CupPattern->color, Color::white());
        EXPECT_EQ(scene->SC_CupPattern->color, Color::white());
    }
}

TEST_F(CupDecorationScenes, ANewStickerIsSelectedNearTheMiddleAndTheOldOneRestsWhereItWas) {
    GameObject* a = AddSticker(0);
    // Noted before the second sticker is made, to show that losing the selection does not shift
    // the first one.
    Vec2 where = Pos(a);
    GameObject* b = AddSticker(5);
    ASSERT_NE(b, a);
    EXPECT_EQ(tool->ActiveDecoration, b);
    EXPECT_EQ(b->getComponent<Decoration>()->decorationTransform, tool);
    Vec3 local = b->transform().localPosition();
    // The local position is measured from the holder's origin, so a new sticker may land up to 100
    // UI units from it in any direction.
    EXPECT_LE(std::hypot(local.x, local.y), 100.0f);
    EXPECT_EQ(b->transform().localScale().x, 1);
    EXPECT_NEAR((Pos(a) - where).length(), 0, 1e-5);
    EXPECT_TRUE(a->getComponent<Decoration>()->rigdbody->isKinematic());
    EXPECT_TRUE(a->getComponent<Decoration>()->collider->isTrigger);
    EXPECT_EQ(tool->group->alpha, 1);
}

TEST_F(CupDecorationScenes, DrawingStartsTwoTenthsOfASecondAfterThePaintingOpens) {
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPaint"));
    double t0 = Time::time();
    EXPECT_EQ(MenuManager::activeMenu, "PopUpFingerPainting");
    driver.runUntil([&] { return paint()->drawEnabled; }, 2);
    EXPECT_NEAR(Time::time() - t0, 0.2, 0.02);
}

TEST_F(CupDecorationScenes, AFastStrokeLeavesNoGapsAndStaysInsideTheCup) {
    OpenPainting(5);
    // From inside the cup to well beyond its edge, in three jumps.
    Vec2 from = OnCup(-150, 150), to = OnCup(360, -120);  // out past the right edge
    // The stroke spans 510 by 270 UI units, so each jump is 170 by 90, about 192 units long. The
    // paint between those points has to be filled in by the engine.
    Swipe(from, to, 3);
    const auto& px = paint()->pixels;
    ASSERT_GT(paintedTexels(px), 0);
    int w = paint()->width(), h = paint()->height();
    const Texture2D& m = *paint()->maskTex;
    // Finds the mask's alpha for a texel of the painting. Coordinates are scaled to the mask's
    // size and clamped to its last column and row; the row is then flipped because the two count
    // rows from opposite ends. With both 512 high, y = 0 reads mask row 511.
    auto maskAlpha = [&](int x, int y) {
        int sx = std::min(m.width - 1, x * m.width / w), sy = std::min(m.height - 1, y * m.height / h);
        return m.rgba[(static_cast<size_t>(m.height - 1 - sy) * m.width + sx) * 4 + 3];
    };
    int gaps = 0, inside = 0, outsidePainted = 0;
    for (int i = 0; i <= 200; ++i) {
        Vec2 s = from + (to - from) * (static_cast<float>(i) / 200);
        Vec2 t = paint()->texelAt(s);
        int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
        // Points off the surface or on the mask's soft edge are skipped, since paint may rightly
        // be thin or absent there. Alpha from 1 to 249 is judged neither here nor in the outside
        // count below, which takes only alpha 0.
        if (x < 0 || y < 0 || x >= w || y >= h || maskAlpha(x, y) < 250) continue;
        ++inside;
        gaps += px[(static_cast<size_t>(y) * w + x) * 4 + 3] == 0;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (maskAlpha(x, y) == 0 && px[(static_cast<size_t>(y) * w + x) * 4 + 3] > 0) ++outsidePainted;
    // Without enough points inside, the zero gaps expected next would prove nothing.
    EXPECT_GT(inside, 100) << "the stroke crosses the cup";
    EXPECT_EQ(gaps, 0);
    EXPECT_EQ(outsidePainted, 0);
    // Button 5 stands for index 4, as the buttons count from 1.
    Color c = scene->paintingColors[4];
    size_t k = 0;
    // Looks for the first fully opaque texel, because a partly transparent one at the brush's rim
    // need not carry the plain colour. The check after the loop keeps the reads below inside the
    // buffer when there is none.
    for (; k < px.size() && px[k + 3] < 255; k += 4) {
    }
    ASSERT_LT(k, px.size());
    EXPECT_NEAR(px[k] / 255.0f, c.r, 0.02);
    EXPECT_NEAR(px[k + 2] / 255.0f, c.b, 0.02);
}

TEST_F(CupDecorationScenes, AcceptKeepsThePaintingOnBothCupsAndTheNextOpeningClearsIt) {
    OpenPainting();
    Swipe(OnCup(-100, 0), OnCup(100, 50), 4);
    Accept();
    ExpectMasks(1);
    EXPECT_FALSE(paint()->drawEnabled);
    EXPECT_EQ(scene->paintedTex->runtimeTexture, paint()->tex);
    EXPECT_EQ(scene->SC_paintedTex->runtimeTexture, paint()->tex);
    EXPECT_GT(paintedTexels(paint()->tex->rgba), 0);
    EXPECT_EQ(MenuManager::activeMenu, "");

    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPaint"));
    // A single frame is enough, so the clearing belongs to the opening itself and does not wait
    // for drawing to be enabled 0.2 s later.
    driver.step();
    EXPECT_EQ(paintedTexels(paint()->pixels), 0) << "every opening starts from a clear cup";
    EXPECT_EQ(paintedTexels(paint()->tex->rgba), 0) << "and the cup shows it";
    EXPECT_EQ(paint()->pixels[0], 1) << "see-through near-black, byte 1";
}

TEST_F(CupDecorationScenes, CloseDiscardsThePaintingOnBothCups) {
    OpenPainting();
    Swipe(OnCup(-100, 0), OnCup(100, 50), 4);
    // Makes sure there was paint to lose; otherwise the zero after closing would also pass for a
    // stroke that missed.
    ASSERT_GT(paintedTexels(paint()->pixels), 0);
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ButtonClose"));
    driver.runFor(0.5);
    EXPECT_FALSE(paint()->drawEnabled);
    ExpectMasks(0);
    EXPECT_EQ(paintedTexels(paint()->pixels), 0);
    EXPECT_EQ(scene->paintedTex->runtimeTexture, paint()->tex);
    EXPECT_EQ(scene->SC_paintedTex->runtimeTexture, paint()->tex);
    EXPECT_EQ(paintedTexels(paint()->tex->rgba), 0);
}

TEST_F(CupDecorationScenes, TheBackKeyClosesThePaletteAndDiscardsLikeItsCloseButton) {
    OpenPainting();
    Swipe(OnCup(-100, 0), OnCup(100, 50), 4);
    ASSERT_GT(paintedTexels(paint()->pixels), 0);
    driver.back();
    driver.runFor(0.5);
    EXPECT_FALSE(find("Canvas/PopUps/PopUpFingerPainting"));
    EXPECT_FALSE(paint()->drawEnabled);
    ExpectMasks(0);
    EXPECT_EQ(paintedTexels(paint()->pixels), 0);
    EXPECT_EQ(scene->SC_paintedTex->runtimeTexture, paint()->tex);
}

TEST_F(CupDecorationScenes, ReplayTakesEverythingOffBothCups) {
    // Puts a pattern, two stickers and an accepted painting on the cup first, so that each later
    // check has something to find removed.
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPattern"));
    driver.runFor(0.6);
    ASSERT_TRUE(driver.tap(kPatterns + std::string("2")));
    driver.runFor(0.6);
    AddSticker(1);
    AddSticker(2);
    OpenPainting();
    Swipe(OnCup(-100, 0), OnCup(100, 50), 4);
    Accept();
    int ads = Ads::count("interstitial");
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonReplay"));
    driver.runFor(0.5);
    ExpectMasks(0);
    EXPECT_EQ(scene->CupPattern->color.a, 0);
    EXPECT_EQ(scene->SC_CupPattern->color.a, 0);
    EXPECT_EQ(holder->childCount(), 0);
    // The stickers are gone from the holder, so the tool must not keep pointing at one of them.
    EXPECT_EQ(tool->ActiveDecoration, nullptr);
    EXPECT_EQ(tool->group->alpha, 0);
    EXPECT_EQ(paintedTexels(paint()->tex->rgba), 0);
    EXPECT_EQ(scene->SC_paintedTex->runtimeTexture, paint()->tex);
    EXPECT_EQ(Ads::count("interstitial"), ads + 1);
}

TEST_F(CupDecorationScenes, NextStoresTheCupPictureAndLoadsTheFlavourSceneASecondLater) {
    // GameData outlives a scene, so a picture left by an earlier test could otherwise satisfy the
    // check after the tap.
    GameData::FinishedCupSprite.reset();
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonNext"));
    double t0 = Time::time();
    ASSERT_TRUE(GameData::FinishedCupSprite) << "also when nothing was decorated";
    // 1920 / 1400 of the 440 × 580 capture cup, rounded up.
    EXPECT_EQ(GameData::FinishedCupSprite->width, 604);
    EXPECT_EQ(GameData::FinishedCupSprite->height, 796);
    EXPECT_EQ(GameData::FinishedCupSprite->pivot, (Vec2{0, 0}));
    EXPECT_TRUE(BlockClicks::Instance->IsBlocking());
    EXPECT_FALSE(tool->bMoveDecoratins);
    // Taking the picture must leave the stickers' holder under the mask of the cup on screen,
    // which is still shown during the second before the transition.
    EXPECT_EQ(find("Canvas/Cup/StickersHolderMask/StickersHolder")->parent()->name, "StickersHolderMask");
    driver.runUntil([] { return LevelTransition::Instance->bLoadScene; }, 3);
    EXPECT_NEAR(Time::time() - t0, 1.0, 0.02);
    EXPECT_EQ(LevelTransition::nextLevelName, "SelectFlavor");
    EXPECT_TRUE(WaitForScene("SelectFlavor"));
    EXPECT_TRUE(GameData::FinishedCupSprite) << "the picture outlives the scene";
}

TEST_F(CupDecorationScenes, ACaptureCupScaledByHalfGivesAPictureHalfTheSizeBothWays) {
    // Has to come before the tap on Next, since the picture already exists when that tap returns.
    find("CanvasCapture/SC_Cup")->transform().setLocalScale({0.5f, 0.5f, 1});
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonNext"));
    ASSERT_TRUE(GameData::FinishedCupSprite);
    // Half of 604 × 796: ⌈301.7⌉ × ⌈397.7⌉.
    EXPECT_EQ(GameData::FinishedCupSprite->width, 302);
    EXPECT_EQ(GameData::FinishedCupSprite->height, 398);
    EXPECT_EQ(GameData::FinishedCupSprite->texture->width, 302);
    EXPECT_EQ(GameData::FinishedCupSprite->texture->height, 398);
}

TEST_F(CupDecorationScenes, NumbersOutsideTheListsAreLoggedAndIgnored) {
    const Sprite* before = scene->CupPattern->sprite;
    // The size is the first index past the end, 8 for a list of eight, and -1 lies just before the
    // start. Both must leave the shown pattern alone.
    scene->ButtonSelectPatternClicked(static_cast<int>(scene->PatternSprites.size()));
    scene->ButtonSelectPatternClicked(-1);
    EXPECT_EQ(scene->CupPattern->sprite, before);
    EXPECT_TRUE(Log::Contains("CupDecoration: no pattern 8"));
    stickers->CreateSticker(12);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_TRUE(Log::Contains("Stickers: no sticker template 12"));
    Vec3 highlight = scene->ColorButtonBG->transform().position();
    scene->ButtonChangeColorClicked(static_cast<int>(scene->paintingColors.size()));
    EXPECT_TRUE(Log::Contains("CupDecoration: no painting colour 8"));
    EXPECT_EQ(scene->ColorButtonBG->transform().position(), highlight) << "the highlight stays put";
}

// Uses the bare TestGame because the test builds the objects from text and needs no running scene.
class CupDecorationData : public TestGame {};

TEST_F(CupDecorationData, MissingCaptureReferencesOrPicturesAreLoadErrors) {
    std::ifstream in(std::string(FV_ASSET_DIR) + "/scenes/CupDecoration.json");
    std::stringstream text;
    text << in.rdbuf();
    struct {
        std::string from, to, says;
    } cases[] = {
        {R"("SC_CupImageRect": "CanvasCapture/SC_Cup")", R"("SC_CupImageRect": "CanvasCapture/NoCup")",
         "NoCup"},
        {R"("camera2": "CaptureCamera")", R"("camera2": "NoCamera")", "NoCamera"},
        {R"("canvas2": "CanvasCapture")", R"("canvas2": "NoCanvas")", "NoCanvas"},
        {R"("SC_StickersHolderMask": "CanvasCapture/SC_Cup/SC_StickersHolderMask")",
         R"("SC_StickersHolderMask": "CanvasCapture/SC_Cup/NoMask")", "NoMask"},
        {R"("StickersHolder": "Canvas/Cup/StickersHolderMask/StickersHolder")",
         R"("StickersHolder": "Canvas/Cup/StickersHolderMask/NoHolder")", "NoHolder"},
        {R"("pattern_waves")", R"("pattern_missing")", "pattern_missing"},
    };
    // Each round breaks a fresh copy of the shipped scene in one place, so the error can only come
    // from that change.
    for (auto& c : cases) {
        std::string data = text.str();
        auto at = data.find(c.from);
        // If a key or path in the scene file is changed, or the file cannot be read, the test
        // stops here instead of loading an unbroken scene.
        ASSERT_NE(at, std::string::npos) << c.from;
        data.replace(at, c.from.size(), c.to);
        std::string err;
        auto roots = SceneLoader::buildFromText("CupDecoration.json", data, err);
        // A load with one broken reference must give no objects at all, and the message must name
        // what was not found.
        EXPECT_TRUE(roots.empty()) << c.to;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

}  // namespace fv
