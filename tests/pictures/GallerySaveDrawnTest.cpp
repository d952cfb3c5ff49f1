#include <cstdlib>
#include <set>

#include "DrawnScreen.h"
#include "TestGame.h"
#include "pictures/CaptureImage.h"
#include "platform/host/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "shell/MenuManager.h"

namespace fv {

namespace {}  // namespace

// The save button in the drink scene with a real renderer: the picture is the
// capture camera's whole view of the capture copy.
class GallerySaveDrawn : public TestGame {
protected:
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        TestGame::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(270, 480, err)) << err;
        StartAt("DrinkSlush");
        driver.runFor(1.5);
    }
    void TearDown() override {
        TestGame::TearDown();
        screen.Close();
    }
    DrawnScreen screen;
};

TEST_F(GallerySaveDrawn, TheSaveButtonKeepsAPictureOfTheWholeCaptureView) {
    ASSERT_TRUE(driver.tap("Canvas/TopButtonsHolder/ButtonSave"));
    driver.step(2);  // the host runs the save, then its files are reported
    CaptureImage* capture = CaptureImage::Instance;
    ASSERT_EQ(capture->lastSave.result, PictureSave::Result::Saved) << capture->lastSave.error;
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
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
    // The slush sinks in the picture as it does on screen.
    driver.runFor(1.0);
    driver.tap("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonOk");
    driver.runFor(1.0);
    capture->CaptureScreenForGallery();
    ASSERT_TRUE(capture->_Texture);
    EXPECT_EQ(capture->_Texture->rgba, png->rgba) << "the same drink gives the same picture";
    Vec2 cup = Driver::screenOf(*find("Canvas/Cup"));
    driver.press(cup);
    driver.runFor(2.0);
    driver.release(cup);
    ASSERT_LT(find("CaptureCanvas/SC_Cup/SC_SlushMask/SC_SlushImage")->transform().localPosition().y, -100);
    capture->CaptureScreenForGallery();
    EXPECT_NE(capture->_Texture->rgba, png->rgba);
}

}  // namespace fv
