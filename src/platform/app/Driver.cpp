/*
 * Runs the engine frame by frame on a fixed frame time and feeds it scripted input. All the
 * stepping goes through oneFrame, where a stop request is thrown as an exception before the frame
 * begins. Input calls put events in a queue that Engine::frame empties, so an event has no effect
 * until a frame has run. The loops also ask whether the engine still runs, since a frame can shut
 * it down.
 */
#include "platform/app/Driver.h"

#include "platform/app/Engine.h"
#include "platform/app/StopSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/host/Input.h"
#include "platform/store/FileWork.h"
#include "platform/ui/EventSystem.h"

namespace fv {

void Driver::oneFrame() {
    // Between frames: a run asked to stop unwinds to its front end.
    if (stopSignal()) throw StopRequested{stopSignal()};
    if (waitsForFileWork_) waitForFileWork();
    Engine::frame(frame_);
    if (afterFrame_) afterFrame_();
}

void Driver::step(int frames) {
    for (int i = 0; i < frames && Engine::running(); ++i) oneFrame();
}

void Driver::runFor(double seconds) {
    // Counted in 64 bits: a long run must not wrap round to no frames at all.
    if (!(seconds > 0)) return;
    // Adding a half rounds to the nearest frame: 1 second at 1/60 is 60 frames.
    const auto frames = static_cast<long long>(seconds / frame_ + 0.5);
    for (long long i = 0; i < frames && Engine::running(); ++i) oneFrame();
}

// The condition is asked before each frame and once more after the last, so it can succeed without
// any frame: 0.5 seconds at 1/60 allows 30 frames and up to 31 checks.
bool Driver::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    int frames = static_cast<int>(maxSeconds / frame_ + 0.5);
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        if (!Engine::running()) return false;
        oneFrame();
    }
    return pred();
}

void Driver::press(Vec2 s) {
    Input::queuePointer(RawPointer::Down, s);
}
void Driver::move(Vec2 s) {
    Input::queuePointer(RawPointer::Move, s);
}
void Driver::release(Vec2 s) {
    Input::queuePointer(RawPointer::Up, s);
}

void Driver::tapAt(Vec2 s) {
    press(s);
    // A frame between the two puts the press and the release in separate frames.
    step();
    release(s);
    step();
}

bool Driver::tap(const std::string& path) {
    GameObject* o = World::get().find(path);
    if (!o) return false;
    tapAt(screenOf(*o));
    return true;
}

void Driver::drag(Vec2 from, Vec2 to, double seconds) {
    press(from);
    step();
    // At least one move is made, even for a drag of 0 seconds. With 6 moves t goes 1/6, 2/6 and so
    // on to 1, so the last one lands on the end point before the release.
    int frames = std::max(1, static_cast<int>(seconds / frame_ + 0.5));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frames);
        move(from + (to - from) * t);
        step();
    }
    release(to);
    step();
}

void Driver::back() {
    Input::queueBack();
    step();
}

void Driver::focus(bool gained) {
    Input::queueFocus(gained);
}

Vec2 Driver::screenOf(const GameObject& o) {
    const Transform& t = o.transform();
    Rect r = t.localRect();
    // The centre is taken in local space, before rotation and scale apply: x = -50 with w = 100
    // gives 0. An object without a rectangle uses its own origin.
    Vec2 centre = t.isRect() ? Vec2{r.x + r.w / 2, r.y + r.h / 2} : Vec2{};
    Vec2 w = t.localToWorld().apply(centre);
    return EventSystem::worldToScreen({w.x, w.y, 0});
}

Vec2 Driver::screenOfWorld(Vec3 world) {
    return EventSystem::worldToScreen(world);
}

}  // namespace fv
