#include "platform/core/Log.h"

#include <cstdio>

namespace fv {
namespace {
std::vector<std::string>& store() {
    static std::vector<std::string> lines;
    return lines;
}
bool& outputOn() {
    static bool on = true;
    return on;
}
}  // namespace

void Log::write(std::string_view line) {
    store().emplace_back(line);
    if (outputOn()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}
const std::vector<std::string>& Log::lines() {
    return store();
}
void Log::Clear() {
    store().clear();
}
bool Log::Contains(std::string_view fragment) {
    for (const auto& l : store())
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
void Log::setOutputEnabled(bool enabled) {
    outputOn() = enabled;
}
bool Log::outputEnabled() {
    return outputOn();
}

}  // namespace fv
