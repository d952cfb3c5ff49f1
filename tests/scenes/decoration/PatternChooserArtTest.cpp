#include "CupDecorationFixture.h"
#include "DrawnScreen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UI.h"

namespace fv {

// The pattern chooser, drawn for real: its eight buttons show small copies
// of the patterns, and only the pattern picked is loaded at the cup's size.
class PatternChooserArt : public CupDecoration {
protected:
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        CupDecoration::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(270, 480, err)) << err;
    }
    void TearDown() override {
        CupDecoration::TearDown();
        screen.Close();
    }
    void RunAndDraw(double seconds) {
        driver.runFor(seconds);
        Renderer::drawFrame();
    }
    DrawnScreen screen;
};

TEST_F(PatternChooserArt, TheButtonsShowSmallPatternsAndTheCupGetsTheFullOne) {
    constexpr size_t kFullPattern = 440 * 580 * 4;
    RunAndDraw(0.1);
    const size_t before = Renderer::artTextureBytes();
    ASSERT_TRUE(driver.tap("Canvas/BottomBar/ButtonPattern"));
    RunAndDraw(0.6);
    const size_t chooser = Renderer::artTextureBytes() - before;
    // The board and eight quarter-size patterns (the board alone is 2.2 full
    // patterns); eight full patterns would be 8 more.
    EXPECT_LT(chooser, 5 * kFullPattern) << chooser << " bytes for the open chooser";

    ASSERT_TRUE(driver.tap(kPatterns + std::string("4")));
    RunAndDraw(0.6);
    ASSERT_EQ(scene->CupPattern->sprite, scene->PatternSprites[3]);
    EXPECT_EQ(scene->CupPattern->sprite->width, 440);
    EXPECT_GE(Renderer::artTextureBytes(), before + kFullPattern) << "the cup's pattern is drawn at its size";
}

}  // namespace fv
