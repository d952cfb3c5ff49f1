#pragma once
#include <cstdint>

namespace fv {

// Game time is frame time x timeScale; real time ignores the scale.
// Times are doubles and every comparison allows kTimeEpsilon, so waits that are
// whole multiples of the frame time end on the exact frame.
class Time {
public:
    static constexpr double kTimeEpsilon = 1e-7;
    static constexpr double kFixedStep = 0.02;

    static double time() { return time_; }
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static int64_t frameCount() { return frame_; }
    static int64_t fixedStepCount() { return fixedSteps_; }
    static double fixedTime() { return fixedTime_; }

    // Engine side: advance one frame of real duration dt; returns game delta.
    static void beginFrame(double realDt);
    static int takeFixedSteps();  // how many fixed steps this frame owes
    static void countFixedStep();
    static void reset();

private:
    static inline double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDelta_ = 0;
    static inline double fixedAccumulator_ = 0, fixedTime_ = 0;
    static inline float timeScale_ = 1;
    static inline int64_t frame_ = 0, fixedSteps_ = 0;
};

}  // namespace fv
