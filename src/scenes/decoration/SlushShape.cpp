#include "scenes/decoration/SlushShape.h"

#include <algorithm>
#include <cstdint>

#include "platform/render/Texture.h"

namespace fv {

std::shared_ptr<Texture2D> SlushShape::Fit(const Texture2D& poured, const Texture2D& outline, float rimRow,
                                           float bottomRow) {
    auto out = std::make_shared<Texture2D>(outline.width, outline.height);
    if (poured.width <= 0 || poured.height <= 0) return out;
    // The very top rows of a pour are the soft edge of its last band; the dome
    // takes the colour a little below it.
    const int domeSource = std::min(poured.height - 1, poured.height / 25);
    const float span = std::max(1.0f, bottomRow - rimRow);
    // Rows are stored top first, as the picture is seen.
    for (int y = 0; y < outline.height; ++y) {
        int sy = y < rimRow ? domeSource
                            : static_cast<int>((static_cast<float>(y) - rimRow) / span * poured.height);
        sy = std::clamp(sy, domeSource, poured.height - 1);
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
    out->Apply();
    return out;
}

}  // namespace fv
