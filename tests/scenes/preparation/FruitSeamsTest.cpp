#include <cmath>
#include <cstdlib>

#include "DrawnScreen.h"
#include "TestGame.h"
#include "autoplay/pages/CutFruitPage.h"
#include "platform/data/Assets.h"
#include "platform/host/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UI.h"
#include "scenes/preparation/CutFruitScene.h"
#include "scenes/preparation/Knife.h"
#include "state/GameData.h"

namespace fv {

namespace {
const char* const kFruits[] = {"strawberry", "orange",     "lemon",  "lime",      "blueberry",
                               "grape",      "watermelon", "cherry", "pineapple", "raspberry"};
}  // namespace

// A whole fruit on the board is drawn as its N + 1 pieces side by side; on
// screens where a UI unit is not a whole number of pixels the joins must not
// show the wall through the fruit.
class FruitSeams : public TestGame {
protected:
    void TearDown() override {
        TestGame::TearDown();
        screen.Close();
    }
    Texture2D Draw() {
        Texture2D frame(1, 1);
        Renderer::drawFrame();
        EXPECT_TRUE(Renderer::readPixels(frame));
        return frame;
    }
    DrawnScreen screen;
};

TEST_F(FruitSeams, AWholeFruitShowsNoJoinsBetweenItsPieces) {
    DrawnScreen::UseOffscreenVideo();
    struct Size {
        int w, h;
    };
    for (Size size : {Size{720, 1280}, Size{540, 960}}) {
        std::string err;
        ASSERT_TRUE(screen.Open(size.w, size.h, err)) << err;
        for (int flavour = 1; flavour <= 10; ++flavour) {
            SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << ", " << kFruits[flavour - 1]);
            GameData::selectedFlavor = flavour;
            StartAt("CutFruit");
            auto* scene = World::get().mainCamera()->getComponent<CutFruitScene>();
            ASSERT_TRUE(driver.runUntil(CutFruitPage::KnifeReady, 10));
            driver.runFor(0.5);  // the fruit at rest on the board
            scene->knife->setActive(false);
            GameObject* fruit = scene->Fruit;
            Texture2D pieces = Draw();
            // The same fruit drawn from its one whole picture.
            for (auto& c : fruit->children()) c->setActive(false);
            auto* whole = static_cast<Image*>(fruit->addComponentByName("Image"));
            whole->sprite = Assets::get().getSprite(std::string("fruit_") + kFruits[flavour - 1]);
            ASSERT_NE(whole->sprite, nullptr);
            Texture2D reference = Draw();
            // ... and without the fruit: what a join lets through.
            fruit->setActive(false);
            Texture2D board = Draw();
            // Compare down each join, over the middle half of the fruit's height.
            Rect r = fruit->transform().localRect();
            Affine m = fruit->transform().localToWorld();
            for (int k = 0; k < scene->maxCuts; ++k) {
                float cutX = scene->KnifeStartPosition[static_cast<size_t>(k)]->transform().position().x;
                Vec2 top = Driver::screenOfWorld({cutX, m.apply({0, r.y + r.h * 0.75f}).y, 0});
                Vec2 bottom = Driver::screenOfWorld({cutX, m.apply({0, r.y + r.h * 0.25f}).y, 0});
                // A join is a line down the fruit: a column that differs all the
                // way, not the odd pixel of a seed drawn half a pixel apart.
                int rows = static_cast<int>(bottom.y) - static_cast<int>(top.y) + 1;
                // The mean difference per channel down column x of two frames.
                auto columnDiff = [&](const Texture2D& a, const Texture2D& b, int x) {
                    double sum = 0;
                    for (int y = static_cast<int>(top.y); y <= static_cast<int>(bottom.y); ++y) {
                        size_t at = (static_cast<size_t>(y) * a.width + x) * 4;
                        for (int ch = 0; ch < 3; ++ch) sum += std::abs(a.rgba[at + ch] - b.rgba[at + ch]);
                    }
                    return sum / (3.0 * rows);
                };
                double worst = 0;
                for (int x = static_cast<int>(top.x) - 3; x <= static_cast<int>(top.x) + 3; ++x)
                    worst = std::max(worst, columnDiff(pieces, reference, x));
                EXPECT_LT(worst, 6) << "join " << k + 1 << " differs from the whole picture";
                EXPECT_GT(columnDiff(reference, board, static_cast<int>(top.x)), 20)
                    << "join " << k + 1 << ": the fruit is drawn there at all";
            }
        }
    }
}

}  // namespace fv
