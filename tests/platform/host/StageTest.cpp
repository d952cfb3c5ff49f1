#include "EngineTest.h"
#include "platform/host/Input.h"
#include "platform/host/Screen.h"

namespace fv {

// Where the stage lies on a window of each shape: filling the portrait shapes
// the scenes are laid out for, full height and centred on anything wider,
// full width and centred on anything narrower.
TEST(Stage, FillsPortraitShapesAndIsCentredOnTheOthers) {
    struct Case {
        int w, h;
        StageRect want;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},  // 9:16
        {720, 1280, {0, 0, 720, 1280}},    // 9:16
        {1080, 2400, {0, 0, 1080, 2400}},  // 9:20
        {1536, 2048, {0, 0, 1536, 2048}},  // 3:4
        {1366, 768, {395, 0, 576, 768}},   // landscape laptop
        {1920, 1080, {555, 0, 810, 1080}},
        {1440, 1080, {315, 0, 810, 1080}},  // 4:3
        {1000, 700, {237, 0, 525, 700}},
        {400, 1300, {0, 205, 400, 889}},  // narrower than 9:20: letterboxed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        StageRect s = FitStage(c.w, c.h);
        EXPECT_EQ(s.x, c.want.x);
        EXPECT_EQ(s.y, c.want.y);
        EXPECT_EQ(s.width, c.want.width);
        EXPECT_EQ(s.height, c.want.height);
    }
}

class StageInput : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartAt("Empty");
        Screen::setSize(1920, 1080);
    }
    void TearDown() override {
        Screen::setSize(1080, 1920);
        EngineTest::TearDown();
    }
    // What the polls say after one frame.
    std::string polled() {
        driver.step();
        std::string s;
        if (Input::getMouseButtonDown()) s += "pressed ";
        if (Input::getMouseButton()) s += "held ";
        if (Input::getMouseButtonUp()) s += "released ";
        return s;
    }
};

// A press on the art beside the stage is nothing, nor is its drag onto the
// stage; a press on the stage is followed wherever it goes.
TEST_F(StageInput, APressBesideTheStageIsDroppedWithItsDrag) {
    const Vec2 leftArt = Screen::fromSurface({100, 500}), rightArt = Screen::fromSurface({1800, 500});
    const Vec2 middle = Screen::fromSurface({960, 540});
    for (Vec2 beside : {leftArt, rightArt}) {
        SCOPED_TRACE(beside.x);
        driver.press(beside);
        EXPECT_EQ(polled(), "");
        driver.move(middle);
        EXPECT_EQ(polled(), "");
        driver.release(middle);
        EXPECT_EQ(polled(), "");
    }
    driver.press(middle);
    EXPECT_EQ(polled(), "pressed held ");
    driver.move(rightArt);
    EXPECT_EQ(polled(), "held ");
    EXPECT_FLOAT_EQ(Input::mousePosition().x, rightArt.x);
    driver.release(rightArt);
    EXPECT_EQ(polled(), "released ");
    // Bars above and below a letterboxed stage are beside it too.
    Screen::setSize(400, 1300);
    driver.press(Screen::fromSurface({200, 50}));
    EXPECT_EQ(polled(), "");
    driver.release(Screen::fromSurface({200, 50}));
    EXPECT_EQ(polled(), "");
    driver.press(Screen::fromSurface({200, 650}));
    EXPECT_EQ(polled(), "pressed held ");
    driver.release(Screen::fromSurface({200, 650}));
    EXPECT_EQ(polled(), "released ");
}

}  // namespace fv
