#include "platform/host/Input.h"

namespace fv {

std::vector<RawPointer> Input::takeFrameEvents() {
    auto events = std::move(queue_);
    queue_.clear();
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

void Input::Reset() {
    queue_.clear();
    focus_.clear();
    backQueued_ = down_ = up_ = held_ = back_ = false;
    pos_ = {};
}

}  // namespace fv
