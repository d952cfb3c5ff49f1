#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fv {

// The engine's log: every line is printed (unless output is switched off) and
// kept in memory so tests and the autoplay report can read what happened.
class Log {
public:
    static void Write(std::string_view line);
    static const std::vector<std::string>& Lines();
    static void Clear();
    static bool Contains(std::string_view fragment);
    static void SetOutputEnabled(bool enabled);
    static bool OutputEnabled();
};

}  // namespace fv
