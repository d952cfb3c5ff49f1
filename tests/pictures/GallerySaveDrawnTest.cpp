#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "DrawnScreen.h"
#include "TestGame.h"
#include "pictures/CaptureImage.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/host/HostBridge.h"
#include "platform/host/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"
#include "shell/MenuManager.h"
#include "state/GameData.h"

namespace fv {

namespace {

// The largest difference in any channel of two pictures of one size.
int LargestDifference(const Texture2D& a, const Texture2D& b) {
    if (a.rgba.size() != b.rgba.size()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
    return most;
}

// How many bytes of two pictures of one size differ by more than `by`.
int BytesApart(const Texture2D& a, const Texture2D& b, int by) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) n += std::abs(a.rgba[i] - b.rgba[i]) > by;
    return n;
}

// The colour bytes of an RGBA picture, as a picture without alpha holds them.
std::vector<uint8_t> WithoutAlpha(const Texture2D& t) {
    std::vector<uint8_t> rgb;
    rgb.reserve(t.rgba.size() / 4 * 3);
    for (size_t i = 0; i + 3 < t.rgba.size(); i += 4) rgb.insert(rgb.end(), &t.rgba[i], &t.rgba[i + 3]);
    return rgb;
}

}  // namespace

// The save button in the drink scene with a real renderer: the picture is the
// capture camera's whole view of the capture copy.
class GallerySaveDrawn : public TestGame {
protected:
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        TestGame::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(270, 480, err)) << err;
        BeforeTheScene();
        StartAt("DrinkSlush");
        driver.runFor(1.5);
    }
    void TearDown() override {
        TestGame::TearDown();
        screen.Close();
    }
    // What the game state holds as the drink scene starts.
    virtual void BeforeTheScene() {}
    // The save button, and the frames until the save's message is up: the
    // picture is taken a band a frame, the host runs the save, the files are written.
    void SaveWithTheButton() {
        ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonSave"));
        ASSERT_TRUE(driver.runUntil([] { return MenuManager::activeMenu == "PopUpMessage"; }, 1.0));
    }
    DrawnScreen screen;
};

TEST_F(GallerySaveDrawn, TheSaveButtonKeepsAPictureOfTheWholeCaptureView) {
    ASSERT_NO_FATAL_FAILURE(SaveWithTheButton());
    CaptureImage* capture = CaptureImage::Instance;
    ASSERT_EQ(capture->lastSave.result, PictureSave::Result::Saved) << capture->lastSave.error;
    std::shared_ptr<Texture2D> png;
    std::string err;
    ASSERT_TRUE(LoadPngFile(capture->lastSave.galleryFile, png, err)) << err;
    // A small window still saves a picture worth keeping: the scene asks for
    // 1920 rows, and the width follows the stage's shape.
    EXPECT_EQ(png->width, 1080);
    EXPECT_EQ(png->height, 1920);
    // The capture copy on its backdrop: many colours, and no pop-up or buttons.
    std::set<uint32_t> colours;
    int clear = 0;
    for (size_t i = 0; i < png->rgba.size(); i += 4 * 13) {
        colours.insert(png->rgba[i] | png->rgba[i + 1] << 8 | png->rgba[i + 2] << 16);
        clear += png->rgba[i + 3] == 0;
    }
    EXPECT_GT(colours.size(), 50u);
    EXPECT_EQ(clear, 0) << "the backdrop fills the picture";
    // So it is kept and written without alpha: colour type 2 in the PNG header.
    std::vector<uint8_t> file;
    ASSERT_TRUE(readWholeFile(capture->lastSave.galleryFile, file, err)) << err;
    ASSERT_GT(file.size(), 25u);
    EXPECT_EQ(file[25], 2) << "an RGB picture";
    // The slush sinks in the picture as it does on screen.
    driver.runFor(1.0);
    driver.tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk");
    driver.runFor(1.0);
    capture->CaptureScreenForGallery();
    ASSERT_TRUE(capture->_Texture);
    EXPECT_EQ(capture->_Texture->channels, 3);
    EXPECT_EQ(capture->_Texture->rgba, WithoutAlpha(*png)) << "the same drink gives the same picture";
    Vec2 cup = Driver::screenOf(*find("Canvas/Cup"));
    driver.press(cup);
    driver.runFor(2.0);
    driver.release(cup);
    ASSERT_LT(find("CaptureCanvas/SC_Cup/SC_SlushMask/SC_SlushImage")->transform().localPosition().y, -100);
    capture->CaptureScreenForGallery();
    EXPECT_NE(capture->_Texture->rgba, WithoutAlpha(*png));
}

// The saved picture (megabytes) stays while its message is open, then goes;
// the next press takes and saves a new one.
TEST_F(GallerySaveDrawn, ThePictureGoesOnceItsMessageIsClosed) {
    CaptureImage* capture = CaptureImage::Instance;
    ASSERT_NO_FATAL_FAILURE(SaveWithTheButton());
    driver.runFor(1.0);
    EXPECT_TRUE(capture->_Texture) << "kept while its message is open";
    ASSERT_TRUE(driver.tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk"));
    driver.runFor(1.0);
    ASSERT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(capture->_Texture);
    const std::string first = capture->lastSave.galleryFile;
    ASSERT_NO_FATAL_FAILURE(SaveWithTheButton());
    EXPECT_EQ(capture->lastSave.result, PictureSave::Result::Saved) << capture->lastSave.error;
    EXPECT_NE(capture->lastSave.galleryFile, first);
}

// The save button's picture is taken over several frames. A child drinking
// with one finger and pressing save with another must still get one moment:
// the capture copy keeps the level of the press until the picture is whole,
// while the drink goes on on screen, and catches up after.
TEST_F(GallerySaveDrawn, APictureTakenOverFramesShowsTheMomentOfThePress) {
    CaptureImage* capture = CaptureImage::Instance;
    Transform& copy = find("CaptureCanvas/SC_Cup/SC_SlushMask/SC_SlushImage")->transform();
    Transform& shown = find("Canvas/Cup/SlushMask/SlushImage")->transform();
    Vec2 cup = Driver::screenOf(*find("Canvas/Cup"));
    driver.press(cup);
    driver.runFor(0.5);
    const Vec3 atPress = copy.localPosition();
    ASSERT_LT(atPress.y, 0) << "drinking";
    capture->btnSaveCick();  // the second finger
    int frames = 1;
    for (; capture->TakingPicture() && frames < 60; ++frames) {
        capture->btnSaveCick();  // pressed again meanwhile: the same save
        driver.step();
        EXPECT_EQ(copy.localPosition(), atPress) << "frame " << frames;
    }
    EXPECT_GE(frames, 2) << "the picture's bands are spread over frames";
    EXPECT_LT(shown.localPosition().y, atPress.y - 1) << "the drink went on on screen";
    ASSERT_TRUE(capture->_Texture);
    const std::shared_ptr<Texture2D> taken = capture->_Texture;
    driver.step();
    EXPECT_EQ(copy.localPosition(), shown.localPosition()) << "the copy caught up";
    driver.release(cup);
    ASSERT_TRUE(driver.runUntil([] { return MenuManager::activeMenu == "PopUpMessage"; }, 1.0));
    EXPECT_EQ(capture->lastSave.result, PictureSave::Result::Saved) << capture->lastSave.error;
    EXPECT_EQ(static_cast<DesktopHost&>(HostBridge::get()).permissionRequests(), 1)
        << "one save for the presses";
    // The same moment taken at once gives the same picture.
    copy.setLocalPosition(atPress);
    capture->CaptureScreenForGallery();
    ASSERT_TRUE(capture->_Texture);
    EXPECT_EQ(capture->_Texture->rgba, taken->rgba);
}

// A second press while the last save is still on its way is a save of its
// own: in the frame after the first picture is whole (the host has not run
// its save yet), and while the first save's files are being written (its
// report then lands while the second picture is being taken). Without a
// gallery no message comes between them.
TEST_F(GallerySaveDrawn, APressWhileTheLastSaveIsOnItsWayIsASaveOfItsOwn) {
    HostBridge::useDesktop("");
    CaptureImage* capture = CaptureImage::Instance;
    auto picturesSaved = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dataDir / "Frostivo"))
            n += e.path().extension() == ".png";
        return n;
    };
    capture->btnSaveCick();
    while (capture->TakingPicture()) driver.step();
    capture->btnSaveCick();
    driver.runFor(1.0);
    EXPECT_EQ(picturesSaved(), 2) << "the press before the host ran the first save";
    capture->btnSaveCick();
    for (int i = 0; i < 60 && !capture->saveUnderWay.pending(); ++i) driver.step();
    ASSERT_TRUE(capture->saveUnderWay.pending());
    capture->btnSaveCick();
    driver.runFor(1.0);
    EXPECT_EQ(picturesSaved(), 4) << "the press while the files were being written";
    EXPECT_FALSE(Log::Contains("there is no picture"));
    EXPECT_EQ(capture->lastSave.result, PictureSave::Result::LocalOnly) << capture->lastSave.error;
}

// A picture left unfinished (the scene left mid-save) leaves no band target behind.
TEST_F(GallerySaveDrawn, APictureLeftUnfinishedLetsItsBandGo) {
    Renderer::drawFrame();
    ASSERT_EQ(Renderer::cameraTargetBytes(), 0u);
    CaptureImage::Instance->btnSaveCick();
    ASSERT_TRUE(CaptureImage::Instance->TakingPicture());
    EXPECT_GT(Renderer::cameraTargetBytes(), 0u);
    World::get().loadScene("HomeScene");
    driver.step();
    EXPECT_EQ(Renderer::cameraTargetBytes(), 0u);
}

// A tall picture is drawn in bands through a small target; it must be the
// picture one target of its whole size holds, masks and all, and a part
// beyond the view reads clear as it does from that target. (A band's target
// has another height, so its corners lie at other float positions and an edge
// may round a little apart: 2/255 at most, at a handful of pixels.)
TEST_F(GallerySaveDrawn, APictureDrawnInBandsIsThePictureOfOneWholeTarget) {
    Camera* cam = CaptureImage::Instance->camera2;
    ASSERT_TRUE(cam);
    constexpr int W = 1080, H = 1920;
    RenderTexture whole(W, H);
    ASSERT_TRUE(Renderer::renderCamera(*cam, whole));
    Texture2D one(1, 1), banded(1, 1);
    ASSERT_TRUE(Renderer::readTarget(whole, 0, 0, W, H, one));
    ASSERT_TRUE(Renderer::renderCameraPart(*cam, W, H, 0, 0, W, H, banded));
    ASSERT_EQ(banded.width, W);
    ASSERT_EQ(banded.height, H);
    EXPECT_LE(LargestDifference(banded, one), 2);
    EXPECT_LE(BytesApart(banded, one, 1), 16) << "of " << banded.rgba.size();
    struct Part {
        int x, y, w, h;
    } parts[] = {{300, 500, 420, 560}, {900, 1800, 300, 300}, {-50, -40, 200, 100}};
    for (const Part& p : parts) {
        ASSERT_TRUE(Renderer::readTarget(whole, p.x, p.y, p.w, p.h, one));
        ASSERT_TRUE(Renderer::renderCameraPart(*cam, W, H, p.x, p.y, p.w, p.h, banded));
        EXPECT_LE(LargestDifference(banded, one), 2) << "the part at " << p.x << ", " << p.y;
    }
    // Asked for without alpha: an opaque part comes so, and one reaching past
    // the view (clear there) comes back with its alpha.
    Texture2D rgb(1, 1, 3);
    ASSERT_TRUE(Renderer::readTarget(whole, 300, 500, 420, 560, one));
    ASSERT_TRUE(Renderer::renderCameraPart(*cam, W, H, 300, 500, 420, 560, rgb));
    ASSERT_EQ(rgb.channels, 3);
    ASSERT_EQ(rgb.rgba.size(), 420u * 560 * 3);
    const std::vector<uint8_t> colours = WithoutAlpha(one);
    int most = 0;
    for (size_t i = 0; i < colours.size(); ++i) most = std::max(most, std::abs(rgb.rgba[i] - colours[i]));
    EXPECT_LE(most, 1);
    ASSERT_TRUE(Renderer::readTarget(whole, -50, -40, 200, 100, one));
    ASSERT_TRUE(Renderer::renderCameraPart(*cam, W, H, -50, -40, 200, 100, rgb));
    EXPECT_EQ(rgb.channels, 4);
    EXPECT_LE(LargestDifference(rgb, one), 1);
    Renderer::releaseTarget(whole);
}

// A tall picture's bands and the capture copy's masks are only for the
// picture: once it is taken, none of them stays in memory.
TEST_F(GallerySaveDrawn, NothingDrawnOnlyForAPictureStaysOnceItIsTaken) {
    Renderer::drawFrame();
    const size_t masks = Renderer::keptMaskBytes(), targets = Renderer::cameraTargetBytes();
    CaptureImage::Instance->CaptureScreenForGallery();
    ASSERT_TRUE(CaptureImage::Instance->_Texture);
    EXPECT_EQ(Renderer::keptMaskBytes(), masks) << "the window's own mask pictures are the same";
    EXPECT_EQ(Renderer::cameraTargetBytes(), targets);
    Renderer::drawFrame();
    EXPECT_EQ(Renderer::keptMaskBytes(), masks) << "and are still kept";
}

// In the drink scene the finished cup and slush are only shown: once the
// renderer has them, their own pixels go, and the saved picture still has them.
class DrinkPicturesDrawn : public GallerySaveDrawn {
protected:
    static std::shared_ptr<Sprite> Picture(const char* name, Color c) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = std::make_shared<Texture2D>(64, 64);
        s->texture->fill(c);
        s->texture->apply();
        s->width = s->height = 64;
        return s;
    }
    void BeforeTheScene() override {
        GameData::FinishedCupSprite = Picture("cup", {1, 0, 1, 1});
        GameData::FinishedSlushSprite = Picture("slush", {1, 0.5f, 0, 1});
    }
};

TEST_F(DrinkPicturesDrawn, TheFinishedPicturesLetTheirPixelsGoAndStayInTheSavedPicture) {
    Renderer::drawFrame();
    EXPECT_FALSE(GameData::FinishedCupSprite->texture->hasPixels());
    EXPECT_FALSE(GameData::FinishedSlushSprite->texture->hasPixels());
    CaptureImage* capture = CaptureImage::Instance;
    capture->CaptureScreenForGallery();
    ASSERT_TRUE(capture->_Texture);
    int cup = 0, slush = 0;
    const std::vector<uint8_t>& px = capture->_Texture->rgba;
    const size_t n = static_cast<size_t>(capture->_Texture->channels);
    for (size_t i = 0; i + 2 < px.size(); i += n) {
        cup += px[i] > 247 && px[i + 1] < 8 && px[i + 2] > 247;
        slush += px[i] > 247 && std::abs(px[i + 1] - 128) < 8 && px[i + 2] < 8;
    }
    EXPECT_GT(cup, 10000) << "the cup, drawn from the renderer's copy";
    EXPECT_GT(slush, 10000) << "the slush, drawn from the renderer's copy";
}

}  // namespace fv
