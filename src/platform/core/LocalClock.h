#pragma once
#include <ctime>

namespace fv {

struct LocalTime {
    int year = 0, month = 0, day = 0;      // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;  // hour 0..23
};

// The local time of day. On the simulated clock (headless runs) it is the
// launch's wall-clock time plus the simulated real time since launch, so the
// pictures of successive drinks get the names real play would give them.
class LocalClock {
public:
    static LocalTime now();
    // Engine side: the launch is the moment of boot.
    static void markLaunch();
    static void useSimulatedTime(bool on) { simulated_ = on; }
    static bool simulated() { return simulated_; }
    // Tests fix the launch moment (seconds since the epoch).
    static void setLaunchForTesting(std::time_t t) { launch_ = t; }
    static LocalTime toLocal(std::time_t t);

private:
    static inline std::time_t launch_ = 0;
    static inline bool simulated_ = false;
};

}  // namespace fv
