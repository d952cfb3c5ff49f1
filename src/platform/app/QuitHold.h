#pragma once

namespace fv {

// In kiosk mode the only way out: an adult holds Escape (or the back key)
// for three seconds of real time. Letting go before then starts over.
class QuitHold {
public:
    static constexpr double kSeconds = 3.0;

    // Called once a frame with whether the key is down and the real time
    // since the last frame.
    void update(bool held, double dt) { seconds_ = held ? seconds_ + dt : 0.0; }
    // 0 when not held, rising to 1 when the hold quits (the ring's fill).
    double progress() const { return seconds_ >= kSeconds ? 1.0 : seconds_ / kSeconds; }
    bool quits() const { return seconds_ >= kSeconds; }

private:
    double seconds_ = 0;
};

}  // namespace fv
