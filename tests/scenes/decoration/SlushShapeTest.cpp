#include <gtest/gtest.h>

#include "SlushDecorationFixture.h"
#include "platform/data/Assets.h"
#include "platform/render/Texture.h"
#include "scenes/decoration/SlushShape.h"
#include "state/GameData.h"

namespace fv {

namespace {
// RGBA of a pixel, rows counted from the top as stored.
std::array<int, 4> at(const Texture2D& t, int x, int yFromTop) {
    const uint8_t* p = &t.rgba[(static_cast<size_t>(yFromTop) * t.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST(SlushShape, PouredRowsCoverTheOutlineFromRimToBottomAndTheDomeMirrorsTheTopLayers) {
    // Five poured rows, top first: the soft edge (grey, half clear), then red,
    // green, blue and white, opaque.
    Texture2D poured(2, 5);
    const uint8_t rows[5][4] = {
        {128, 128, 128, 100}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 4; ++c) poured.rgba[(static_cast<size_t>(y) * 2 + x) * 4 + c] = rows[y][c];
    // An outline 4 × 12: opaque, but the left column clear and the top-right corner half.
    Texture2D outline(4, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 4; ++x) outline.rgba[(static_cast<size_t>(y) * 4 + x) * 4 + 3] = x == 0 ? 0 : 255;
    outline.rgba[(3) * 4 + 3] = 128;

    auto out = SlushShape::Fit(poured, outline, 4, 12);
    ASSERT_EQ(out->width, 4);
    ASSERT_EQ(out->height, 12);
    // The dome mirrors the top solid layers about the rim, never the soft edge.
    EXPECT_EQ(at(*out, 2, 3), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(*out, 2, 1), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(at(*out, 2, 0), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(at(*out, 3, 0)[3], 128) << "the outline's alpha shapes it";
    EXPECT_EQ(at(*out, 0, 6)[3], 0);
    // From the rim (row 4) down, two outline rows per solid poured row.
    EXPECT_EQ(at(*out, 2, 4), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(at(*out, 2, 6), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(at(*out, 2, 9), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(at(*out, 2, 11), (std::array<int, 4>{255, 255, 255, 255}));
}

class SlushFromPouring : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        auto poured = std::make_shared<Texture2D>(64, 128);
        for (size_t i = 0; i < poured->rgba.size(); i += 4) {
            poured->rgba[i] = 40;
            poured->rgba[i + 1] = 200;
            poured->rgba[i + 2] = 90;
            poured->rgba[i + 3] = 255;
        }
        GameData::SlushImage = poured;
        StartAt("SlushDecoration");
        ASSERT_TRUE(WaitForScene("SlushDecoration", 5));
    }
};

TEST_F(SlushFromPouring, BothLayersShowThePouredSlushInTheDomedOutline) {
    auto* scene = World::get().mainCamera()->getComponent<SlushDecorationScene>();
    std::shared_ptr<Texture2D> shown = scene->SlushImage->runtimeTexture;
    ASSERT_TRUE(shown);
    EXPECT_EQ(scene->SlushImageCapture->runtimeTexture, shown);
    const Sprite* outline = Assets::get().getSprite("slush_default");
    EXPECT_EQ(shown->width, outline->width);
    EXPECT_EQ(shown->height, outline->height);
    EXPECT_EQ(at(*shown, shown->width / 2, 100), (std::array<int, 4>{40, 200, 90, 255})) << "the dome";
    EXPECT_EQ(at(*shown, shown->width / 2, 500), (std::array<int, 4>{40, 200, 90, 255})) << "in the cup";
    EXPECT_EQ(at(*shown, 2, 10)[3], 0) << "outside the outline";
}

}  // namespace fv
