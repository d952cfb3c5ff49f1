#include "CupDecorationFixture.h"
#include "autoplay/pages/AreYouSure.h"
#include "platform/core/Random.h"
#include "platform/host/Ads.h"
#include "platform/paint/PaintSurface.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "shell/EscapeButtonManager.h"
#include "shell/MenuManager.h"

namespace fv {

class CupPalette : public CupDecoration {
protected:
    static constexpr const char* kPalette = "Canvas/PopUps/PopUpFingerPainting";
    PaintSurface* paint() { return scene->paintEngine; }
    void OpenPalette() {
        ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPaint"));
        driver.runFor(0.6);
        ASSERT_TRUE(paint()->drawEnabled);
    }
    // Press, `moves` steps along the line, release.
    void Stroke(Vec2 from, Vec2 to, int moves) {
        driver.press(from);
        driver.step();
        for (int i = 1; i <= moves; ++i) {
            driver.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            driver.step();
        }
        driver.release(to);
        driver.step();
    }
    int painted() {
        int n = 0;
        for (size_t i = 3; i < paint()->pixels.size(); i += 4) n += paint()->pixels[i] > 0;
        return n;
    }
    bool paintedAt(Vec2 screen) {
        Vec2 t = paint()->texelAt(screen);
        int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
        return paint()->pixels[(static_cast<size_t>(y) * paint()->width() + x) * 4 + 3] > 0;
    }
    bool onSticker(Vec2 screen, GameObject* sticker) {
        for (GameObject* o = EventSystem::get().raycast(screen); o; o = o->parent())
            if (o == sticker) return true;
        return false;
    }
};

// The same stroke, once started on a sticker and once beside it: both paint
// the bare cup they cross and what lies under the sticker.
TEST_F(CupPalette, AStrokeStartedOnAStickerPaintsLikeOneStartedBesideIt) {
    Random::seed(3);
    GameObject* sticker = AddSticker(4);
    ASSERT_NE(sticker, nullptr);
    Vec2 centre = Pos(find("Canvas/Cup"));
    Vec2 on = Screen(Pos(sticker));
    // Towards the other side of the cup, over bare cup.
    float dir = Pos(sticker).x > centre.x ? -1.0f : 1.0f;
    Vec2 along = Screen(Pos(sticker) + Vec2{dir * 150 * CupUnit(), 0}) - on;
    Vec2 beside = on + Vec2{0, (Pos(sticker).y > centre.y ? 1.0f : -1.0f) *
                                   (Screen({0, 0}).y - Screen({0, 130 * CupUnit()}).y)};
    ASSERT_TRUE(onSticker(on, sticker));
    ASSERT_FALSE(onSticker(beside, sticker));
    Vec3 stickerAt = sticker->transform().position();
    OpenPalette();
    int counts[2] = {};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "started on the sticker" : "started beside it");
        scene->ClearImage(scene->paintSurface);
        Vec2 from = k == 0 ? on : beside;
        Stroke(from, from + along, 6);
        counts[k] = painted();
        EXPECT_TRUE(paintedAt(from)) << "the press itself paints";
        EXPECT_TRUE(paintedAt(from + along * 0.5f));
        EXPECT_TRUE(paintedAt(from + along));
    }
    EXPECT_GT(counts[0], 1000);
    EXPECT_NEAR(counts[0], counts[1], counts[1] / 4) << "on " << counts[0] << ", beside " << counts[1];
    EXPECT_EQ(sticker->transform().position(), stickerAt) << "the sticker stays where it was";
}

// Over the open palette nothing of the scene answers but the painting: not
// Home (so no "no" can leave the palette up with no pop-up counted), not
// Replay, not the stickers and their selection frame.
TEST_F(CupPalette, NothingUnderThePaletteAnswersButThePaintingAndBackClosesIt) {
    Random::seed(5);
    GameObject* first = AddSticker(1);
    GameObject* second = AddSticker(2);
    ASSERT_EQ(tool->ActiveDecoration, second);
    OpenPalette();
    GameObject* dim = find(std::string(kPalette) + "/Dim");
    EXPECT_TRUE(dim && dim->getComponent<CanvasGroup>()->alpha > 0.4f)
        << "the scene around the cup is dimmed";
    const int ads = Ads::count("interstitial");
    // Both buttons are shown under the dim: a tap reaches their place on the screen.
    ASSERT_TRUE(driver.tap(AreYouSure::kHomeButton));
    driver.runFor(0.6);
    EXPECT_FALSE(AreYouSure::Answer(driver, false)) << "no confirmation opened to say no to";
    driver.runFor(0.6);
    EXPECT_EQ(AreYouSure::IsOpen(), false);
    EXPECT_EQ(MenuManager::activeMenu, "PopUpFingerPainting");

    ASSERT_TRUE(
        driver.tap("Canvas/TopButtonsHolder/ButtonReplay"));  // Next lies under the palette's own buttons
    driver.runFor(0.5);
    EXPECT_EQ(holder->childCount(), 2);
    EXPECT_EQ(Ads::count("interstitial"), ads);

    Vec3 firstAt = first->transform().position();
    TapWorld(Pos(first));
    driver.runFor(0.3);
    EXPECT_EQ(tool->ActiveDecoration, second) << "the frame does not move to another sticker";
    EXPECT_EQ(first->transform().position(), firstAt);
    EXPECT_GT(painted(), 0) << "the tap painted instead";
    EXPECT_TRUE(paint()->drawEnabled);

    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack,
              (std::vector<std::string>{"ButtonHomeClicked", "ClosePopUpMenuEsc*PopUpFingerPainting"}));
    driver.back();
    driver.runFor(0.5);
    EXPECT_EQ(find(kPalette), nullptr);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(paint()->drawEnabled);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack, std::vector<std::string>{"ButtonHomeClicked"});
}

// The highlight behind the colour buttons starts on the first colour and
// stays on the one last chosen across openings.
TEST_F(CupPalette, TheColourHighlightStartsOnColourOneAndKeepsTheLastChoice) {
    auto highlight = [&] { return scene->ColorButtonBG->transform().localPosition(); };
    auto button = [&](int n) { return find(kColours + std::to_string(n))->transform().localPosition(); };
    OpenPalette();
    EXPECT_NEAR(highlight().x, button(1).x, 0.5f);
    EXPECT_NEAR(highlight().y, button(1).y, 0.5f);
    ASSERT_TRUE(driver.tap(kColours + std::string("3")));
    driver.step();
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpFingerPainting/AnimationHolder/Body/ButtonClose"));
    driver.runFor(0.6);
    OpenPalette();
    EXPECT_NEAR(highlight().x, button(3).x, 0.5f);
    EXPECT_NEAR(highlight().y, button(3).y, 0.5f);
}

}  // namespace fv
