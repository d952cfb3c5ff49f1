#pragma once
#include <functional>
#include <string>

#include "platform/core/LocalClock.h"
#include "platform/core/Math.h"

namespace fv {

class GameObject;

// Drives the engine headless: a simulated clock with a fixed frame time, and
// scripted pointer, back-key and focus input between frames. Tests and the
// autoplay player both use it.
class Driver {
public:
    // The local clock follows the simulated one while a driver runs the engine.
    explicit Driver(double frameTime = 1.0 / 60.0) : frame_(frameTime) { LocalClock::useSimulatedTime(true); }
    double frameTime() const { return frame_; }
    void setFrameTime(double f) { frame_ = f; }
    // Called after every frame the driver runs (a window draws there).
    void setAfterFrame(std::function<void()> f) { afterFrame_ = std::move(f); }
    // Before each frame the driver waits for the file work started so far
    // (saves): a simulated run outruns the clock, and this way a file asked
    // for is written by the next frame. A benchmark of real frames turns it off.
    void setWaitsForFileWork(bool wait) { waitsForFileWork_ = wait; }

    void step(int frames = 1);
    void runFor(double seconds);
    // Steps until pred holds (checked after each frame); false on time-out.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds);

    void press(Vec2 screen);
    void move(Vec2 screen);
    void release(Vec2 screen);
    void tapAt(Vec2 screen);  // press, one frame, release, one frame
    // Taps the centre of an active object found by path; false if none.
    bool tap(const std::string& path);
    // Presses at `from`, moves to `to` over `seconds` (one move per frame), releases.
    void drag(Vec2 from, Vec2 to, double seconds);
    void back();  // back key this frame, then one frame
    void focus(bool gained);

    static Vec2 screenOf(const GameObject& o);  // centre of its rectangle, or its position
    static Vec2 screenOfWorld(Vec3 world);

private:
    void oneFrame();
    double frame_;
    bool waitsForFileWork_ = true;
    std::function<void()> afterFrame_;
};

}  // namespace fv
