/*
 * Checks that ReadSpritePixels gives an asset's pixels at the sprite's own size, hands back a
 * run-time texture itself, and fails with an error naming the sprite when it has no picture.
 */
#include "EngineTest.h"
#include "platform/data/Assets.h"
#include "platform/render/Texture.h"

namespace fv {

using SpritePixels = EngineTest;

TEST_F(SpritePixels, ArtIsReadAsRasterisedAndRunTimePicturesAsTheyAre) {
    std::string err;
    const Sprite* art = Assets::get().getSprite("slush_band_mask");
    ASSERT_TRUE(art);
    auto pixels = ReadSpritePixels(*art, err);
    ASSERT_TRUE(pixels) << err;
    EXPECT_EQ(pixels->width, art->width);
    EXPECT_EQ(pixels->height, art->height);
    // Row 0 is the bottom, so height - 1 below is the top row.
    EXPECT_EQ(pixels->getPixel(10, 0).a, 1.0f) << "the band is solid at its bottom";
    EXPECT_EQ(pixels->getPixel(10, art->height - 1).a, 0.0f) << "and clear at its top, not bled";

    Sprite runtime;
    runtime.name = "made";
    runtime.texture = std::make_shared<Texture2D>(3, 2);
    // This compares pointers, so even an identical copy would fail.
    EXPECT_EQ(ReadSpritePixels(runtime, err), runtime.texture);
    Sprite none;
    none.name = "nothing";
    EXPECT_FALSE(ReadSpritePixels(none, err));
    EXPECT_NE(err.find("nothing"), std::string::npos);
}

}  // namespace fv
