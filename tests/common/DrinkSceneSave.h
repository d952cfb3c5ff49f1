#pragma once

#include "TestGame.h"
#include "pictures/CaptureImage.h"

namespace fv {

// The drink scene settled, with its capture component at hand: the starting
// point of every test of saving a picture.
class DrinkSceneSave : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        StartAt("DrinkSlush");
        driver.runFor(1.5);
        capture = CaptureImage::Instance;
        ASSERT_NE(capture, nullptr);
    }

public:
    CaptureImage* capture = nullptr;
};

}  // namespace fv
