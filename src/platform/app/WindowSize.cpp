#include "platform/app/WindowSize.h"

#include <algorithm>

namespace fv {

namespace {
constexpr int kMaxWidth = 1080, kMaxHeight = 1920;
constexpr int kShapeW = 9, kShapeH = 16;

// Room kept free at each edge: a title bar and frame fit in it.
int margin(int extent) {
    return std::max(32, extent / 20);
}
}  // namespace

WindowPlace DefaultWindowPlace(const WindowPlace& usable) {
    const int roomW = std::max(usable.width - 2 * margin(usable.width), kShapeW);
    const int roomH = std::max(usable.height - 2 * margin(usable.height), kShapeH);
    // Whole steps of the shape, so the window is exactly 9:16.
    const int steps = std::min({roomW / kShapeW, roomH / kShapeH, kMaxWidth / kShapeW});
    WindowPlace w;
    w.width = std::min(steps * kShapeW, kMaxWidth);
    w.height = std::min(steps * kShapeH, kMaxHeight);
    w.x = usable.x + (usable.width - w.width) / 2;
    w.y = usable.y + (usable.height - w.height) / 2;
    return w;
}

}  // namespace fv
