#pragma once
// Reading and writing the text of prefs.json. Internal to the preference store
// (and its fuzz target); the game talks to PlayerPrefs instead.
//
// The file is a JSON object. Entries holding a 32-bit int or a text are what the
// game reads and writes. Every other entry (floats, bools, null, arrays, nested
// objects, ints too large for 32 bits) belongs to someone else: it is kept as
// the exact bytes found in the file and written back unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fv::prefs_file {

// An entry the game cannot read, kept as its original JSON text.
struct RawJson {
    std::string text;
    bool operator==(const RawJson&) const = default;
};

using Value = std::variant<std::int32_t, std::string, RawJson>;
using Entry = std::pair<std::string, Value>;

struct ParseResult {
    bool ok = false;
    std::string error;           // why the text was rejected, when !ok
    std::vector<Entry> entries;  // in file order; a repeated key keeps its first
                                 // position and its last value
};

// Never throws. Accepts an optional UTF-8 byte order mark; anything that is not
// one complete, well-formed UTF-8 JSON object is rejected with a reason.
ParseResult Parse(std::string_view text);

// One entry per line, ending in a newline. Parse(Serialize(e)) gives back e for
// any entries Parse produced. Never throws: bytes that are not UTF-8 in keys or
// texts are written as U+FFFD.
std::string Serialize(const std::vector<Entry>& entries);

bool IsValidUtf8(std::string_view text);

// Copy of text with every byte that is not part of a well-formed UTF-8 sequence
// replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace fv::prefs_file
