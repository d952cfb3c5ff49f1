#include "platform/host/Input.h"

#include <cstddef>

namespace fv {

void Input::queuePointer(RawPointer::Kind k, Vec2 pos) {
    if (k == RawPointer::Down && !offStagePress_ && !Screen::onStage(pos)) offStagePress_ = true;
    if (offStagePress_) {
        if (k == RawPointer::Up) offStagePress_ = false;
        return;
    }
    queue_.push_back({k, pos});
}

std::vector<RawPointer> Input::takeFrameEvents() {
    // A release that came in the same frame as its press (a quick tap, a fast
    // click) waits for the next frame, with everything queued after it: the
    // press frame then sees the button held, like any other press, and the
    // release and click follow one frame later.
    size_t take = 0;
    bool pressed = false;
    for (; take < queue_.size(); ++take) {
        if (queue_[take].kind == RawPointer::Up && pressed) break;
        if (queue_[take].kind == RawPointer::Down) pressed = true;
    }
    std::vector<RawPointer> events(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(take));
    down_ = up_ = false;
    for (auto& e : events) {
        pos_ = e.pos;
        if (e.kind == RawPointer::Down) {
            down_ = true;
            held_ = true;
        } else if (e.kind == RawPointer::Up) {
            up_ = true;
            held_ = false;
        }
    }
    back_ = backQueued_;
    backQueued_ = false;
    return events;
}

void Input::reset() {
    queue_.clear();
    focus_.clear();
    backQueued_ = down_ = up_ = held_ = back_ = offStagePress_ = false;
    pos_ = {};
}

}  // namespace fv
