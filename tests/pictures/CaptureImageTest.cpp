/*
 * Draws a small scene with a real renderer and checks the cup and slush pictures that CaptureImage
 * makes from its hidden copy of the cup: their size, their crop, their colours and what is put
 * back afterwards. The fixture opens the window, starts a game scene and adds the objects of
 * kScene to it. The tests then take a shot and read the result from the static sprites in
 * GameData, or ask for the crop alone.
 */
#include <cmath>
#include <cstdlib>

#include "DrawnScreen.h"
#include "TestGame.h"
#include "pictures/CaptureImage.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "state/GameData.h"

namespace fv {

namespace {

// The sizes expected below follow from the height: 400 UI units at 480 / 1400 are 137.1 pixels,
// rounded up to 138. Another kH needs new sizes and new sample points.
constexpr int kW = 270, kH = 480;

struct Rgba {
    int r, g, b, a;
};
// Rows are stored from the top down, so y = 0 reads row height - 1. It takes four bytes a pixel
// and checks no bounds: x and y must lie inside the picture.
Rgba pixel(const Texture2D& t, int x, int yFromBottom) {
    const uint8_t* p = &t.rgba[(static_cast<size_t>(t.height - 1 - yFromBottom) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
::testing::AssertionResult Near(const Texture2D& t, int x, int y, Rgba w) {
    Rgba got = pixel(t, x, y);
    // Alpha counts like the colours: where 255 is wanted, 252 passes and 251 fails.
    if (std::abs(got.r - w.r) <= 3 && std::abs(got.g - w.g) <= 3 && std::abs(got.b - w.b) <= 3 &&
        std::abs(got.a - w.a) <= 3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << ") got " << got.r << "," << got.g << "," << got.b << "," << got.a;
}

// A visible cup with a red body and one green sticker, and its capture copy:
// a blue cup of 400 × 500 UI units lifted by 100, on the layer only the
// capture camera draws. The capture camera stands off to the side with its
// canvas, away from the visible one.
const char* kScene = R"({"objects": [
  {"name": "CaptureCamera", "transform": {"position": [20, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0, 0, 0, 0],
                   "cullingMask": ["CaptureCup"]}]},
  {"name": "Canvas", "layer": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Cup", "rect": {"size": [400, 500], "position": [0, 100]},
     "components": [{"type": "Image", "color": [1, 0, 0, 1]}], "children": [
      {"name": "StickersHolderMask", "rect": {"size": [400, 500]}, "children": [
        {"name": "StickersHolder", "rect": {"size": [400, 500]}, "children": [
          {"name": "Sticker", "rect": {"size": [100, 100]},
           "components": [{"type": "Image", "color": [0, 1, 0, 1]}]}]}]}]}]},
  {"name": "Canvas2", "layer": "CaptureCup", "components": [{"type": "Canvas", "raycast": false, "worldCamera": "CaptureCamera"}], "children": [
    {"name": "SC_Cup", "rect": {"size": [400, 500], "position": [0, 100]},
     "components": [{"type": "Image", "color": [0, 0, 1, 1]}], "children": [
      {"name": "SC_StickersHolderMask", "rect": {"size": [400, 500]}}]}]},
  {"name": "Capture", "components": [{"type": "CaptureImage", "camera2": "CaptureCamera", "canvas2": "Canvas2",
     "SC_CupImageRect": "Canvas2/SC_Cup", "StickersHolderMask": "Canvas/Cup/StickersHolderMask",
     "SC_StickersHolderMask": "Canvas2/SC_Cup/SC_StickersHolderMask",
     "StickersHolder": "Canvas/Cup/StickersHolderMask/StickersHolder"}]}]})";

}  // namespace

// Runs the game in an offscreen window with kScene added beside the started scene.
class Capture : public TestGame {
protected:
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        TestGame::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(kW, kH, err)) << err;
        StartAt("TransitionScene");
        auto roots = SceneLoader::buildFromText("capture.json", kScene, err);
        ASSERT_EQ(err, "");
        for (auto& r : roots) World::get().addRoot(std::move(r));
        // Instance is read only after a frame has run with the new objects in the world.
        driver.step();
        capture = CaptureImage::Instance;
        ASSERT_NE(capture, nullptr);
    }
    void TearDown() override {
        TestGame::TearDown();
        screen.Close();
    }
    DrawnScreen screen;
    // Not owned: the component belongs to the object tree handed to the world.
    CaptureImage* capture = nullptr;
};

TEST_F(Capture, TheCupPictureIsTheCopysCupCroppedWithTheStickersOnIt) {
    capture->ScreenshotCup();
    ASSERT_TRUE(GameData::FinishedCupSprite);
    const Sprite& s = *GameData::FinishedCupSprite;
    // s = 480 / 1400: w = ⌈137.1⌉, h = ⌈171.4⌉.
    ASSERT_EQ(s.width, 138);
    ASSERT_EQ(s.height, 172);
    EXPECT_EQ(s.pivot.x, 0);
    EXPECT_EQ(s.pivot.y, 0);
    const Texture2D& t = *s.texture;
    // The samples below index the pixels unchecked, so a wrong size must stop the test here.
    ASSERT_EQ(t.width, 138);
    ASSERT_EQ(t.height, 172);
    // Blue copy everywhere (not the visible red cup), the green sticker in the middle.
    Rgba blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    // Four points lie 3 pixels in from the corners (137 - 3 = 134, 171 - 3 = 168). The fifth is
    // below the sticker, which is about 34 pixels wide and high around the middle.
    for (auto [x, y] : {std::pair{3, 3}, {134, 3}, {3, 168}, {134, 168}, {69, 20}})
        EXPECT_TRUE(Near(t, x, y, blue));
    // The copy has no sticker of its own, so green here means the visible cup's stickers were
    // drawn on it.
    EXPECT_TRUE(Near(t, 69, 86, green));
    // The stickers are back on the visible cup afterwards.
    GameObject* holder = World::get().find("StickersHolder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->parent()->name, "StickersHolderMask");
}

TEST_F(Capture, CropIsCentredAcrossAndLiftedByTheAnchoredHeight) {
    CaptureImage::Crop c = capture->CropFor(kH / 1400.0f);
    EXPECT_EQ(c.w, 138);
    EXPECT_EQ(c.h, 172);
    EXPECT_EQ(c.x, (kW - 138) / 2);
    // From the bottom: (480 - 172) / 2 = 154, and 100 × 480 / 1400 = 34.3 adds 34, giving 188.
    EXPECT_EQ(c.y, (kH - 172) / 2 + 34);  // 100 UI units up at 480 / 1400
}

TEST_F(Capture, ACopyScaledByHalfGivesPicturesOfHalfTheSizeBothWays) {
    find("Canvas2/SC_Cup")->transform().setLocalScale({0.5f, 0.5f, 1});
    capture->ScreenshotCup();
    EXPECT_EQ(GameData::FinishedCupSprite->width, 69);   // ⌈68.6⌉
    EXPECT_EQ(GameData::FinishedCupSprite->height, 86);  // ⌈85.7⌉
    capture->ScreenshotSlush();
    ASSERT_TRUE(GameData::FinishedSlushSprite);
    EXPECT_EQ(GameData::FinishedSlushSprite->width, 69);
    EXPECT_EQ(GameData::FinishedSlushSprite->height, 86);
    // The texture itself must have shrunk, not just the size the sprite reports.
    EXPECT_EQ(GameData::FinishedSlushSprite->texture->width, 69);
}

TEST_F(Capture, TheSlushPictureLeavesTheStickersWhereTheyAre) {
    capture->ScreenshotSlush();
    const Texture2D& t = *GameData::FinishedSlushSprite->texture;
    // The same point is green in the cup picture.
    EXPECT_TRUE(Near(t, 69, 86, {0, 0, 255, 255})) << "no sticker on the copy";
    EXPECT_EQ(find("StickersHolder")->parent()->name, "StickersHolderMask");
}

TEST_F(Capture, TheCameraKeepsNoTargetAfterAShot) {
    capture->ScreenshotCup();
    EXPECT_EQ(capture->camera2->targetTexture, nullptr);
    // A target left on the camera would give the picture's height here instead.
    EXPECT_EQ(capture->camera2->pixelHeight(), kH) << "back to the window's size";
}

}  // namespace fv
