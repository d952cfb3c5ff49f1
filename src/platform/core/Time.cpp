/*
 * Advances the game and real clocks once per frame and turns scaled time into whole fixed steps,
 * which countFixedStep then records singly.
 */
#include "platform/core/Time.h"

namespace fv {

void Time::beginFrame(double realDt) {
    ++frame_;
    unscaledDelta_ = realDt;
    unscaledTime_ += realDt;
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;
    fixedAccumulator_ += deltaTime_;
}

int Time::takeFixedSteps() {
    int n = 0;
    while (fixedAccumulator_ + kTimeEpsilon >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        ++n;
    }
    // The epsilon may grant a step slightly early and leave a tiny negative remainder, which is
    // dropped here.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    return n;
}

void Time::countFixedStep() {
    ++fixedSteps_;
    fixedTime_ += kFixedStep;
}

void Time::reset() {
    time_ = deltaTime_ = unscaledTime_ = unscaledDelta_ = fixedAccumulator_ = fixedTime_ = 0;
    timeScale_ = 1;
    frame_ = fixedSteps_ = 0;
}

}  // namespace fv
