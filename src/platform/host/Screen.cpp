#include "platform/host/Screen.h"

#include <algorithm>
#include <cmath>

namespace fv {

StageRect FitStage(int surfaceWidth, int surfaceHeight) {
    const int w = std::max(surfaceWidth, 1), h = std::max(surfaceHeight, 1);
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    StageRect s{0, 0, w, h};
    // A little slack, so a surface a rounded pixel off a portrait shape still fills.
    if (aspect > Screen::widestAspect * 1.002f) {
        s.width = std::clamp(static_cast<int>(std::lround(h * Screen::widestAspect)), 1, w);
        s.x = (w - s.width) / 2;
    } else if (aspect < Screen::narrowestAspect * 0.998f) {
        s.height = std::clamp(static_cast<int>(std::lround(w / Screen::narrowestAspect)), 1, h);
        s.y = (h - s.height) / 2;
    }
    return s;
}

}  // namespace fv
