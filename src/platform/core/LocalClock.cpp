/*
 * Turns epoch seconds into local calendar fields, read from the wall clock or, in simulated mode,
 * from launch_ plus the whole seconds of unscaled time.
 */
#include "platform/core/LocalClock.h"

#include <cmath>

#include "platform/core/Time.h"

namespace fv {

LocalTime LocalClock::toLocal(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void LocalClock::markLaunch() {
    launch_ = std::time(nullptr);
}

LocalTime LocalClock::now() {
    if (!simulated_) return toLocal(std::time(nullptr));
    return toLocal(launch_ + static_cast<std::time_t>(std::floor(Time::unscaledTime())));
}

}  // namespace fv
