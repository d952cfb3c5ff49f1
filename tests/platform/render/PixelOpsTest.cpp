/*
 * Runs addTintedRow on seeded random rows of several lengths and compares each output byte exactly
 * with a plain floating-point calculation.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/render/PixelOps.h"

namespace fv {

TEST(PixelOps, ATintedRowAddsTheMaskWeightedTintSaturatesAndTakesTheMaskAsAlpha) {
    std::mt19937 rng(7);
    // Only the 64 and 259 pixel rows get past the solid run into clear and soft mask values.
    for (int pixels : {1, 3, 4, 7, 64, 259}) {
        std::vector<uint8_t> src(static_cast<size_t>(pixels) * 4), mask(static_cast<size_t>(pixels)),
            dst(static_cast<size_t>(pixels) * 4);
        for (auto& v : src) v = static_cast<uint8_t>(rng());
        // Runs of solid and clear mask as well as soft values.
        for (int i = 0; i < pixels; ++i)
            mask[static_cast<size_t>(i)] = static_cast<uint8_t>(i < 8 ? 255 : i < 16 ? 0 : rng());
        const uint8_t tint[3] = {219, 41, 77};
        addTintedRow(dst.data(), src.data(), mask.data(), pixels, tint);
        for (int i = 0; i < pixels; ++i) {
            double m = mask[static_cast<size_t>(i)] / 255.0;
            for (int c = 0; c < 3; ++c) {
                // The weighted tint is rounded before it is added: tint 219 under mask 128 gives
                // 109.93, so 110, and a source of 200 then stops at 255.
                double want = std::min(255.0, src[static_cast<size_t>(4 * i + c)] + std::round(tint[c] * m));
                EXPECT_EQ(dst[static_cast<size_t>(4 * i + c)], want)
                    << pixels << " px, pixel " << i << " channel " << c;
            }
            EXPECT_EQ(dst[static_cast<size_t>(4 * i + 3)], mask[static_cast<size_t>(i)]);
        }
    }
}

}  // namespace fv
