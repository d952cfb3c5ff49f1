// Feeds arbitrary bytes to the prefs.json reader. Whatever it accepts must
// hold only UTF-8 keys and texts, and must read back the same after being
// written out again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/store/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace pf = fv::prefs_file;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const pf::ParseResult first = pf::Parse(text);
    if (!first.ok) {
        if (first.error.empty() || !first.entries.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [key, value] : first.entries) {
        if (!pf::IsValidUtf8(key)) __builtin_trap();
        if (const auto* str = std::get_if<std::string>(&value); str && !pf::IsValidUtf8(*str))
            __builtin_trap();
    }
    const std::string written = pf::Serialize(first.entries);
    const pf::ParseResult second = pf::Parse(written);
    if (!second.ok || second.entries != first.entries) __builtin_trap();
    if (pf::Serialize(second.entries) != written) __builtin_trap();
    return 0;
}
