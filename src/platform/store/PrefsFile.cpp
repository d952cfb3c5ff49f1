/*
 * Turns the text of a preference file into a list of key and value entries and back again. Parse()
 * runs a Reader that moves one cursor through the bytes: a top-level value becomes an int, a text
 * or a verbatim slice, while nested values are only checked for grammar. A failure records its
 * reason and position, and false travels up through the callers until readObject() drops what was
 * collected. Serialize() prints entries in list order, quoting keys and texts and copying raw
 * slices. Checking and repairing UTF-8 share one sequence decoder, so they agree on what is well
 * formed.
 */
#include "platform/store/PrefsFile.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace fv::prefs_file {
namespace {

using json = nlohmann::json;

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 if the
// bytes there are not one (overlong forms, surrogates and values above
// U+10FFFF are not well-formed).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below
    // without this cast. The caller must keep i inside text.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // The high bits of the lead byte give the length, the low bits start the code point. For E2 82
    // AC: length 3 and code 0x2, then 0x82 after the second byte and 0x20AC after the third.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text stops here, before the loop could read past it.
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // C0 AF would decode to 0x2F, which fits in one byte; as a two-byte form below 0x80 it is
    // rejected.
    const bool overlong =
        (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The '\0' that peek() gives at the end is no digit, so the digit loops stop there without a
// bounds check.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A strict JSON reader over the whole file. It only checks the grammar and
// finds where each top-level entry's key and value are; texts are decoded by
// nlohmann-json, which also rejects bad UTF-8 and lone surrogates. Nesting is
// followed with a heap stack, so deeply nested input cannot overflow the call
// stack.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Good for one call per Reader, since the cursor and the error are not reset. Entries read
    // before the error are dropped, so a caller never sees half a file.
    ParseResult readObject() {
        ParseResult result;
        if (!readTopLevel(result.entries)) {
            result.entries.clear();
            result.error = error_;
            return result;
        }
        result.ok = true;
        return result;
    }

private:
    bool readTopLevel(std::vector<Entry>& entries) {
        std::unordered_map<std::string, std::size_t> positions;  // key -> index in entries
        // Checked first so that such a file gets this reason instead of a plain "not JSON".
        if (text_.size() >= 2 &&
            ((text_[0] == '\xFF' && text_[1] == '\xFE') || (text_[0] == '\xFE' && text_[1] == '\xFF')))
            return fail("text is UTF-16, not UTF-8");
        // skipSpace() does not count the mark as space, so it is stepped over here. Positions in
        // error messages still include its three bytes.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        skipSpace();
        if (atEnd()) return fail(text_.empty() ? "file is empty" : "file holds only spaces");
        // Tells JSON of the wrong kind from text that is no JSON: [1, 2] gives "top level is not a
        // JSON object", while hello gives "not JSON".
        if (text_[pos_] != '{') {
            const std::size_t start = pos_;
            if (skipValue() && (skipSpace(), atEnd())) return fail("top level is not a JSON object");
            // fail() keeps the first reason it is given, so the one from the trial read must go
            // before "not JSON" can be recorded, at the place where the value began.
            error_.clear();
            pos_ = start;
            return fail("not JSON");
        }
        ++pos_;
        skipSpace();
        // The empty object is handled apart because the loop insists on a key each time round.
        // That is also why {"a":1,} fails: after the comma readText() finds no quote.
        if (peek() == '}') {
            ++pos_;
        } else {
            for (;;) {
                std::string key;
                Value value;
                if (!readText(&key)) return false;
                skipSpace();
                if (!expect(':')) return false;
                skipSpace();
                if (!readEntryValue(value)) return false;
                store(entries, positions, std::move(key), std::move(value));
                skipSpace();
                if (peek() == ',') {
                    ++pos_;
                    skipSpace();
                    continue;
                }
                if (!expect('}')) return false;
                break;
            }
        }
        skipSpace();
        if (!atEnd()) return fail("unexpected data after the object");
        return true;
    }

    static void store(std::vector<Entry>& entries, std::unordered_map<std::string, std::size_t>& positions,
                      std::string key, Value value) {
        // emplace() changes nothing when the key is known, and it->second is then the index of its
        // first entry. {"a":1,"b":2,"a":3} ends as a = 3, b = 2. The map takes a copy of the key,
        // so it can still be moved into the list.
        const auto [it, added] = positions.emplace(key, entries.size());
        if (added)
            entries.emplace_back(std::move(key), std::move(value));
        else
            entries[it->second].second = std::move(value);
    }

    // The cursor must already be on the first byte of the value, because raw slices are cut from
    // there.
    bool readEntryValue(Value& value) {
        const std::size_t start = pos_;
        const char c = peek();
        if (c == '"') {
            std::string text;
            if (!readText(&text)) return false;
            value = std::move(text);
            return true;
        }
        if (c == '-' || IsDigit(c)) {
            bool integral = false;
            if (!skipNumber(&integral)) return false;
            const std::string_view token = text_.substr(start, pos_ - start);
            // 1.0 and 1e3 count as not integral, so they stay raw and keep their spelling.
            if (integral) {
                std::int64_t number = 0;
                const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
                // 2147483648 fits the 64-bit number but not the 32-bit range, and a longer one
                // makes from_chars report an error; both fall through and are kept as raw text.
                if (ec == std::errc{} && end == token.data() + token.size() &&
                    number >= std::numeric_limits<std::int32_t>::min() &&
                    number <= std::numeric_limits<std::int32_t>::max()) {
                    value = static_cast<std::int32_t>(number);
                    return true;
                }
            }
            value = RawJson{std::string(token)};
            return true;
        }
        if (!skipValue()) return false;
        value = RawJson{std::string(text_.substr(start, pos_ - start))};
        return true;
    }

    // Any JSON value, nested to any depth.
    bool skipValue() {
        std::vector<char> open;  // '{' or '[' for each container we are inside
        for (;;) {
            skipSpace();
            // Becomes false when a non-empty container has just been opened: its first element
            // must be read before anything can be closed.
            bool valueDone = true;
            const char c = peek();
            if (c == '{' || c == '[') {
                ++pos_;
                skipSpace();
                const char close = c == '{' ? '}' : ']';
                if (peek() == close) {
                    ++pos_;
                } else {
                    open.push_back(c);
                    // Steps over the name and colon, so that the outer loop finds a value next in
                    // objects and arrays alike.
                    if (c == '{' && !skipMemberName()) return false;
                    valueDone = false;
                }
            } else if (!skipScalar()) {
                return false;
            }
            if (!valueDone) continue;
            // After a value: close containers or move on to the next element.
            for (;;) {
                // Tested before skipping space, so the cursor stays right behind the outermost
                // value and a raw slice has no trailing spaces.
                if (open.empty()) return true;
                skipSpace();
                const char next = peek();
                if (next == ',') {
                    ++pos_;
                    // Leaving the inner loop after a comma makes the outer one demand another
                    // value, so [1,] is rejected.
                    if (open.back() == '{' && !skipMemberName()) return false;
                    break;
                }
                if (next == (open.back() == '{' ? '}' : ']')) {
                    ++pos_;
                    // A closed container is itself a finished value of the one around it, so the
                    // inner loop goes on with the parent. In [[1]] the two brackets are closed in
                    // two rounds.
                    open.pop_back();
                    continue;
                }
                return fail(open.back() == '{' ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
    }

    bool skipMemberName() {
        skipSpace();
        // Passing nullptr checks the name without keeping it.
        if (!readText(nullptr)) return false;
        skipSpace();
        return expect(':');
    }

    bool skipScalar() {
        const char c = peek();
        if (c == '"') return readText(nullptr);
        if (c == '-' || IsDigit(c)) return skipNumber(nullptr);
        // Only the start is compared. For truex the cursor stops at x, and the caller rejects it
        // because neither a separator nor the end follows.
        for (std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                return true;
            }
        }
        return fail("expected a value");
    }

    bool skipNumber(bool* integral) {
        if (peek() == '-') ++pos_;
        // A leading zero ends the whole part: in 01 the 1 is left over and the caller fails on it.
        if (peek() == '0') {
            ++pos_;
        } else if (IsDigit(peek())) {
            while (IsDigit(peek())) ++pos_;
        } else {
            return fail("bad number");
        }
        bool whole = true;
        if (peek() == '.') {
            whole = false;
            ++pos_;
            if (!IsDigit(peek())) return fail("bad number");
            while (IsDigit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!IsDigit(peek())) return fail("bad number");
            while (IsDigit(peek())) ++pos_;
        }
        if (integral) *integral = whole;
        return true;
    }

    // A quoted text; stores the decoded text in *out if given. Texts with
    // escapes are decoded by nlohmann-json, the common plain ones directly.
    bool readText(std::string* out) {
        const std::size_t start = pos_;
        if (!expect('"')) return false;
        bool escapes = false;
        for (;;) {
            if (atEnd()) return fail("unterminated text");
            const char c = text_[pos_];
            // This is a closing quote for certain, because the branch below steps over an escaped
            // one.
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) return fail("control character in text");
            if (c == '\\') {
                escapes = true;
                ++pos_;
                const char escaped = peek();
                if (escaped == 'u') {
                    // Ends on the fourth hex digit, not behind it; the shared step at the end of
                    // the loop moves past it, as it does for one-letter escapes.
                    for (int k = 0; k < 4; ++k) {
                        ++pos_;
                        if (!IsHexDigit(peek())) return fail("bad \\u escape");
                    }
                } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos ||
                           escaped == '\0') {
                    return fail("bad escape in text");
                }
            }
            ++pos_;
        }
        ++pos_;
        const std::string_view token = text_.substr(start, pos_ - start);
        if (!escapes) {
            const std::string_view inner = token.substr(1, token.size() - 2);
            if (!IsValidUtf8(inner)) {
                // Moves back so that the error names the start of the text, not its end.
                pos_ = start;
                return fail("text is not valid UTF-8");
            }
            if (out) out->assign(inner);
            return true;
        }
        json decoded = json::parse(token.begin(), token.end(), nullptr, /*allow_exceptions=*/false);
        if (decoded.is_discarded() || !decoded.is_string()) {
            pos_ = start;
            return fail("text is not valid UTF-8");
        }
        if (out) *out = decoded.get_ref<const std::string&>();
        return true;
    }

    void skipSpace() {
        while (!atEnd()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches nothing in the grammar, so callers can compare characters
    // without asking atEnd() first.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool expect(char c) {
        if (peek() != c) return fail(std::string("expected '") + c + "'");
        ++pos_;
        return true;
    }
    // Returns false so that callers can fail in one statement. Keeping the first reason preserves
    // the innermost cause when outer steps fail too.
    bool fail(std::string_view what) {
        if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
        return false;
    }

    // Only a view: the caller's text must outlive the Reader.
    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

std::string Quote(const std::string& text) {
    // By default dump() throws on bytes that are not UTF-8; the replace handler writes U+FFFD
    // instead.
    return json(text).dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

}  // namespace

ParseResult Parse(std::string_view text) {
    return Reader(text).readObject();
}

std::string Serialize(const std::vector<Entry>& entries) {
    if (entries.empty()) return "{}\n";
    std::string out = "{\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [key, value] = entries[i];
        out += "  ";
        out += Quote(key);
        out += ": ";
        if (const auto* number = std::get_if<std::int32_t>(&value))
            out += std::to_string(*number);
        else if (const auto* text = std::get_if<std::string>(&value))
            out += Quote(*text);
        else
            out += std::get<RawJson>(value).text;
        // The last entry gets no comma, since Parse() would reject one before the closing brace.
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        // Must come before the step forward: adding a length of 0 would repeat the loop forever.
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so a good character after a broken sequence survives: a,
            // E2, 82, b becomes a, two replacement characters, b.
            ++i;
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace fv::prefs_file
