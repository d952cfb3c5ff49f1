#include "scenes/decoration/SlushShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Texture.h"

namespace fv {

// The first row, from the top, where the poured slush is solid: above it is
// the soft edge of the last band.
static int solidTop(const Texture2D& poured) {
    for (int y = 0; y < poured.height; ++y) {
        long sum = 0;
        for (int x = 0; x < poured.width; ++x)
            sum += poured.rgba[(static_cast<size_t>(y) * poured.width + x) * 4 + 3];
        if (sum >= 230L * poured.width) return y;
    }
    return 0;
}

std::shared_ptr<Texture2D> SlushShape::Fit(const Texture2D& poured, const Texture2D& outline, float rimRow,
                                           float bottomRow) {
    auto out = std::make_shared<Texture2D>(outline.width, outline.height);
    if (poured.width <= 0 || poured.height <= 0) return out;
    const int top = solidTop(poured);
    const float span = std::max(1.0f, bottomRow - rimRow);
    const float rows = static_cast<float>(poured.height - top);
    // Rows are stored top first, as the picture is seen.
    for (int y = 0; y < outline.height; ++y) {
        // Above the rim the layers are mirrored, so the dome keeps the slush's grain.
        int sy = top + static_cast<int>(std::fabs(static_cast<float>(y) - rimRow) / span * rows);
        sy = std::clamp(sy, top, poured.height - 1);
        for (int x = 0; x < outline.width; ++x) {
            int sx = std::clamp(x * poured.width / outline.width, 0, poured.width - 1);
            const uint8_t* src = &poured.rgba[(static_cast<size_t>(sy) * poured.width + sx) * 4];
            const uint8_t shape = outline.rgba[(static_cast<size_t>(y) * outline.width + x) * 4 + 3];
            uint8_t* dst = &out->rgba[(static_cast<size_t>(y) * out->width + x) * 4];
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = static_cast<uint8_t>(src[3] * shape / 255);
        }
    }
    out->apply();
    return out;
}

}  // namespace fv
