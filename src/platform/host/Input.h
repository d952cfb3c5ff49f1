#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/host/Screen.h"

namespace fv {

// Raw input the front end (window or test driver) queues between frames, in
// stage pixels with y down (see Screen). The frame loop turns it into polling
// state and pointer events.
struct RawPointer {
    enum Kind { Down, Move, Up } kind;
    Vec2 pos;
};

class Input {
public:
    // A press beside the stage (on the art at its sides, or the bars above and
    // below it) is dropped with everything up to its release: nothing there
    // can be touched. A press on the stage is followed wherever it moves.
    static void queuePointer(RawPointer::Kind k, Vec2 pos);
    static void queueBack() { backQueued_ = true; }
    static void queueFocus(bool gained) { focus_.push_back(gained); }

    // Polling, valid during the update phase of the frame.
    static bool getMouseButtonDown() { return down_; }
    static bool getMouseButtonUp() { return up_; }
    static bool getMouseButton() { return held_; }
    static Vec2 mousePosition() { return pos_; }  // pixels, y down
    static bool backKeyDown() { return back_; }

    // Frame loop side: the events for this frame, in order. A release queued
    // after a press in the same frame is held back for the next one.
    static std::vector<RawPointer> takeFrameEvents();
    static std::vector<bool> takeFocusEvents() {
        auto f = std::move(focus_);
        focus_.clear();
        return f;
    }
    static void reset();

private:
    static inline std::vector<RawPointer> queue_;
    static inline std::vector<bool> focus_;
    static inline bool offStagePress_ = false;
    static inline bool backQueued_ = false, down_ = false, up_ = false, held_ = false, back_ = false;
    static inline Vec2 pos_;
};

}  // namespace fv
