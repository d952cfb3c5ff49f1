#include "platform/core/StartupTimes.h"

#include <chrono>

namespace fv::startup {

namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program's statics are made, before main runs.
const Clock::time_point g_start = Clock::now();
std::vector<std::pair<std::string, double>> g_marks;

}  // namespace

double msSinceStart() {
    return std::chrono::duration<double, std::milli>(Clock::now() - g_start).count();
}

void mark(const std::string& step) {
    for (auto& [name, ms] : g_marks)
        if (name == step) return;  // the first time counts
    g_marks.emplace_back(step, msSinceStart());
}

const std::vector<std::pair<std::string, double>>& marks() {
    return g_marks;
}

}  // namespace fv::startup
