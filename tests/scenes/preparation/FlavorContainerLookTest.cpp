#include <cstdlib>

#include "DrawnScreen.h"
#include "SelectFlavorFixture.h"
#include "platform/data/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace fv {

namespace {
struct Rgb {
    int r, g, b;
};
}  // namespace

// The row of containers drawn for real: a child must see at a glance which
// containers are empty, part-filled and full.
class ContainerLevels : public FlavourScene {
protected:
    static constexpr int kW = 270, kH = 480;
    void SetUp() override {
        DrawnScreen::UseOffscreenVideo();
        FlavourScene::SetUp();
        std::string err;
        ASSERT_TRUE(screen.Open(kW, kH, err)) << err;
    }
    void TearDown() override {
        FlavourScene::TearDown();
        screen.Close();
    }
    // The drawn colour at a point given in container n's own UI units.
    Rgb At(int n, Vec2 local) {
        Vec2 world = item(n)->transform().localToWorld().apply(local);
        Vec2 s = Driver::screenOfWorld({world.x, world.y, 0});
        int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
            ADD_FAILURE() << "container " << n << " is off the screen";
            return {};
        }
        const uint8_t* p = &frame.rgba[(static_cast<size_t>(y) * frame.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    void Draw() {
        Renderer::drawFrame();
        ASSERT_TRUE(Renderer::readPixels(frame));
    }
    Texture2D frame{1, 1};
    DrawnScreen screen;
};

// Clear glass over the sky-blue wall is blue-white; the strawberry slush is red.
static bool glass(Rgb c) {
    return c.b > 200 && c.g > 190 && c.r < c.b - 10;
}
static bool strawberry(Rgb c) {
    return c.r > 160 && c.g < 110 && c.b < 140;
}

TEST_F(ContainerLevels, EmptyShowsClearGlassPartFilledItsLevelAndFullIsFull) {
    // Below the badge (near the bottom of the tank) and above it (near the top).
    const Vec2 low{-60, -100}, high{-60, 150};
    struct Case {
        int level;
        bool lowFilled, highFilled;
    };
    for (Case c : {Case{0, false, false}, Case{50, true, false}, Case{99, true, true}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // The strawberry container, with an empty orange one beside it.
        EnterAndSettle({c.level, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        Draw();
        Rgb lo = At(1, low), hi = At(1, high);
        EXPECT_EQ(strawberry(lo), c.lowFilled) << lo.r << " " << lo.g << " " << lo.b;
        EXPECT_EQ(glass(lo), !c.lowFilled) << lo.r << " " << lo.g << " " << lo.b;
        EXPECT_EQ(strawberry(hi), c.highFilled) << hi.r << " " << hi.g << " " << hi.b;
        EXPECT_EQ(glass(hi), !c.highFilled) << hi.r << " " << hi.g << " " << hi.b;
        Rgb beside = At(2, low);
        EXPECT_TRUE(glass(beside)) << "the empty orange one: " << beside.r << " " << beside.g << " "
                                   << beside.b;
        EXPECT_EQ(item(1)->find("Badge")->getComponent<Image>()->sprite->name, "badge_strawberry")
            << "the badge tells the fruit, full or empty";
    }
}

}  // namespace fv
