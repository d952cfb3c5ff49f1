#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace fv {

// The engine's log: every line is printed (unless output is switched off) and
// kept in memory so tests and the autoplay report can read what happened.
class Log {
public:
    static void write(std::string_view line);
    static const std::vector<std::string>& lines();
    static void clear();
    static bool Contains(std::string_view fragment);
    static void setOutputEnabled(bool enabled);
    static bool outputEnabled();
};

}  // namespace fv
