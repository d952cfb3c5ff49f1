#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Utf8.h"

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

// A line may quote a damaged file; what is kept and printed is always UTF-8,
// so neither the terminal nor the report's JSON ever sees a stray byte.
void Log::write(std::string_view line) {
    const std::string& kept = store().emplace_back(validUtf8(line));
    if (outputOn()) std::fprintf(stderr, "%.*s\n", static_cast<int>(kept.size()), kept.data());
}
const std::vector<std::string>& Log::lines() {
    return store();
}
void Log::clear() {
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
