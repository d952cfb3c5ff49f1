/*
 * Plays the slush decoration scene with a real drawn screen, presses Next and reads pixels back
 * from the sprite left in GameData::FinishedSlushSprite. The fixture opens the screen before it
 * moves on to the toppings. The tests turn a point in the capture holder's units into a texture
 * column and row, and check its colour against loose limits that tell yellow from pink.
 */
#include <cstdlib>

#include "DrawnScreen.h"
#include "SlushDecorationFixture.h"
#include "platform/host/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "state/GameData.h"

namespace fv {

namespace {
struct Rgb {
    int r, g, b;
};
// Rows are stored top first while y counts from the bottom, so the row is flipped: in a picture
// 225 high, y 0 reads row 224. Nothing checks the range, so x and y must lie inside the texture.
Rgb pixelAt(const Texture2D& t, int x, int yFromBottom) {
    const uint8_t* p = &t.rgba[(static_cast<size_t>(t.height - 1 - yFromBottom) * t.width + x) * 4];
    return {p[0], p[1], p[2]};
}
}  // namespace

// The finished slush picture, drawn for real at a small window size.
class SlushPicture : public SlushDecorationFixture {
protected:
    static constexpr int kW = 270, kH = 480;
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        SlushDecorationFixture::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(kW, kH, err)) << err;
        ReachToppings();
    }
    void TearDown() override {
        SlushDecorationFixture::TearDown();
        screen.Close();
    }
    // The picture's pixel under a point given in the capture holder's local UI units.
    Rgb PictureAt(Vec2 local) const {
        const Texture2D& t = *GameData::FinishedSlushSprite->texture;
        float s = kH / 1400.0f;
        // Local (0, 0) is the middle of the picture. In one 225 high, y -150 gives 112 - 51.4, cut
        // to 60 rows from the bottom.
        return pixelAt(t, static_cast<int>(t.width / 2 + local.x * s),
                       static_cast<int>(t.height / 2 + local.y * s));
    }
    DrawnScreen screen;
};

TEST_F(SlushPicture, TheFinishedPictureHoldsTheToppingsPlacedBeforeNextAndReplacesTheLiveOnes) {
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonCandy"));
    driver.runFor(1.6);
    TapTopping(1);  // the yellow star
    TapWorld(onSlush(-0.4f, 0));
    ASSERT_EQ(placed(), 1);
    // Read before Next, because the capture branch is gone from the world by the end of the test.
    Vec3 star =
        dec("CanvasCapture/SlushCapture/DecorationsHolderCapture", "dec00")->transform().localPosition();
    Next();
    ASSERT_TRUE(GameData::FinishedSlushSprite);
    const Sprite& pic = *GameData::FinishedSlushSprite;
    // 380 × 656 UI units at 480 / 1400 pixels each.
    EXPECT_NEAR(pic.width, 131, 1);
    EXPECT_NEAR(pic.height, 225, 1);
    Rgb onStar = PictureAt(star.xy());
    EXPECT_GT(onStar.r, 200);
    EXPECT_GT(onStar.g, 170) << "yellow star, not pink slush";
    EXPECT_LT(onStar.b, 150);
    Rgb slush = PictureAt({0, -150});
    EXPECT_GT(slush.r, 200);
    EXPECT_LT(slush.g, 170) << "pink slush where no topping went";
    driver.runFor(1.2);
    EXPECT_EQ(scene()->SlushImage->runtimeTexture, pic.texture);
    EXPECT_FALSE(World::get().find("Canvas/Cup/DecorationsHolder"));
    EXPECT_FALSE(World::get().find("CanvasCapture/SlushCapture"));
}

TEST_F(SlushPicture, NextWithNoToppingGivesTheBareSlush) {
    Next();
    ASSERT_TRUE(GameData::FinishedSlushSprite);
    Rgb middle = PictureAt({0, 100});
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 170);
}

}  // namespace fv
