#pragma once
#include <chrono>
#include <string>

namespace fv::bench {

constexpr double kBudgetMs = 1000.0 / 60.0;  // one frame at 60 Hz

using Clock = std::chrono::steady_clock;
inline double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Boots the whole game quietly on a recording sound backend, with its data
// folder in `dataDir` (default: one temporary folder for the whole run) and
// pictures saved to `galleryDir` when given.
void bootGame(const std::string& dataDir = {}, const std::string& galleryDir = {});

}  // namespace fv::bench
