/*
 * Keeps a list of named steps with the milliseconds each took to reach, and on request turns it
 * into log lines and one JSON object.
 */
#include "platform/app/StartupTimes.h"

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SafeFile.h"

namespace fv::startup {

namespace {

using Clock = std::chrono::steady_clock;
// Taken while the program's statics are made, before main runs.
const Clock::time_point g_start = Clock::now();
// In the order first reached; there is no lock, so calls from different threads must not overlap.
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

bool report(bool verbose, const std::string& jsonPath) {
    std::string json = "{";
    char buf[96];
    for (size_t i = 0; i < g_marks.size(); ++i) {
        const auto& [name, ms] = g_marks[i];
        if (verbose) {
            std::snprintf(buf, sizeof buf, "Start-up: %s after %.1f ms", name.c_str(), ms);
            Log::write(buf);
        }
        // Names go in unescaped, so they must hold no quotes or backslashes. Marks of 12.5 and 40
        // give {"window_ms": 12.50, "gl_ms": 40.00}.
        std::snprintf(buf, sizeof buf, "%s\"%s_ms\": %.2f", i ? ", " : "", name.c_str(), ms);
        json += buf;
    }
    json += "}\n";
    // No file asked for counts as success.
    if (jsonPath.empty()) return true;
    std::string err;
    if (writeFileSafely(jsonPath, json.data(), json.size(), err)) return true;
    Log::write("Start-up timings not written: " + err);
    return false;
}

}  // namespace fv::startup
