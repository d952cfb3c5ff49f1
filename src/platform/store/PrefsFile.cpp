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
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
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
    if (text.size() - i < length) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool overlong =
        (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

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

    ParseResult ReadObject() {
        ParseResult result;
        if (!ReadTopLevel(result.entries)) {
            result.entries.clear();
            result.error = error_;
            return result;
        }
        result.ok = true;
        return result;
    }

private:
    bool ReadTopLevel(std::vector<Entry>& entries) {
        std::unordered_map<std::string, std::size_t> positions;  // key -> index in entries
        if (text_.size() >= 2 &&
            ((text_[0] == '\xFF' && text_[1] == '\xFE') || (text_[0] == '\xFE' && text_[1] == '\xFF')))
            return Fail("text is UTF-16, not UTF-8");
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        SkipSpace();
        if (AtEnd()) return Fail(text_.empty() ? "file is empty" : "file holds only spaces");
        if (text_[pos_] != '{') {
            const std::size_t start = pos_;
            if (SkipValue() && (SkipSpace(), AtEnd())) return Fail("top level is not a JSON object");
            error_.clear();
            pos_ = start;
            return Fail("not JSON");
        }
        ++pos_;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
        } else {
            for (;;) {
                std::string key;
                Value value;
                if (!ReadText(&key)) return false;
                SkipSpace();
                if (!Expect(':')) return false;
                SkipSpace();
                if (!ReadEntryValue(value)) return false;
                Store(entries, positions, std::move(key), std::move(value));
                SkipSpace();
                if (Peek() == ',') {
                    ++pos_;
                    SkipSpace();
                    continue;
                }
                if (!Expect('}')) return false;
                break;
            }
        }
        SkipSpace();
        if (!AtEnd()) return Fail("unexpected data after the object");
        return true;
    }

    static void Store(std::vector<Entry>& entries, std::unordered_map<std::string, std::size_t>& positions,
                      std::string key, Value value) {
        const auto [it, added] = positions.emplace(key, entries.size());
        if (added)
            entries.emplace_back(std::move(key), std::move(value));
        else
            entries[it->second].second = std::move(value);
    }

    bool ReadEntryValue(Value& value) {
        const std::size_t start = pos_;
        const char c = Peek();
        if (c == '"') {
            std::string text;
            if (!ReadText(&text)) return false;
            value = std::move(text);
            return true;
        }
        if (c == '-' || IsDigit(c)) {
            bool integral = false;
            if (!SkipNumber(&integral)) return false;
            const std::string_view token = text_.substr(start, pos_ - start);
            if (integral) {
                std::int64_t number = 0;
                const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), number);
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
        if (!SkipValue()) return false;
        value = RawJson{std::string(text_.substr(start, pos_ - start))};
        return true;
    }

    // Any JSON value, nested to any depth.
    bool SkipValue() {
        std::vector<char> open;  // '{' or '[' for each container we are inside
        for (;;) {
            SkipSpace();
            bool valueDone = true;
            const char c = Peek();
            if (c == '{' || c == '[') {
                ++pos_;
                SkipSpace();
                const char close = c == '{' ? '}' : ']';
                if (Peek() == close) {
                    ++pos_;
                } else {
                    open.push_back(c);
                    if (c == '{' && !SkipMemberName()) return false;
                    valueDone = false;
                }
            } else if (!SkipScalar()) {
                return false;
            }
            if (!valueDone) continue;
            // After a value: close containers or move on to the next element.
            for (;;) {
                if (open.empty()) return true;
                SkipSpace();
                const char next = Peek();
                if (next == ',') {
                    ++pos_;
                    if (open.back() == '{' && !SkipMemberName()) return false;
                    break;
                }
                if (next == (open.back() == '{' ? '}' : ']')) {
                    ++pos_;
                    open.pop_back();
                    continue;
                }
                return Fail(open.back() == '{' ? "expected ',' or '}'" : "expected ',' or ']'");
            }
        }
    }

    bool SkipMemberName() {
        SkipSpace();
        if (!ReadText(nullptr)) return false;
        SkipSpace();
        return Expect(':');
    }

    bool SkipScalar() {
        const char c = Peek();
        if (c == '"') return ReadText(nullptr);
        if (c == '-' || IsDigit(c)) return SkipNumber(nullptr);
        for (std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(pos_, word.size()) == word) {
                pos_ += word.size();
                return true;
            }
        }
        return Fail("expected a value");
    }

    bool SkipNumber(bool* integral) {
        if (Peek() == '-') ++pos_;
        if (Peek() == '0') {
            ++pos_;
        } else if (IsDigit(Peek())) {
            while (IsDigit(Peek())) ++pos_;
        } else {
            return Fail("bad number");
        }
        bool whole = true;
        if (Peek() == '.') {
            whole = false;
            ++pos_;
            if (!IsDigit(Peek())) return Fail("bad number");
            while (IsDigit(Peek())) ++pos_;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            whole = false;
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!IsDigit(Peek())) return Fail("bad number");
            while (IsDigit(Peek())) ++pos_;
        }
        if (integral) *integral = whole;
        return true;
    }

    // A quoted text; stores the decoded text in *out if given. Texts with
    // escapes are decoded by nlohmann-json, the common plain ones directly.
    bool ReadText(std::string* out) {
        const std::size_t start = pos_;
        if (!Expect('"')) return false;
        bool escapes = false;
        for (;;) {
            if (AtEnd()) return Fail("unterminated text");
            const char c = text_[pos_];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("control character in text");
            if (c == '\\') {
                escapes = true;
                ++pos_;
                const char escaped = Peek();
                if (escaped == 'u') {
                    for (int k = 0; k < 4; ++k) {
                        ++pos_;
                        if (!IsHexDigit(Peek())) return Fail("bad \\u escape");
                    }
                } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos ||
                           escaped == '\0') {
                    return Fail("bad escape in text");
                }
            }
            ++pos_;
        }
        ++pos_;
        const std::string_view token = text_.substr(start, pos_ - start);
        if (!escapes) {
            const std::string_view inner = token.substr(1, token.size() - 2);
            if (!IsValidUtf8(inner)) {
                pos_ = start;
                return Fail("text is not valid UTF-8");
            }
            if (out) out->assign(inner);
            return true;
        }
        json decoded = json::parse(token.begin(), token.end(), nullptr, /*allow_exceptions=*/false);
        if (decoded.is_discarded() || !decoded.is_string()) {
            pos_ = start;
            return Fail("text is not valid UTF-8");
        }
        if (out) *out = decoded.get_ref<const std::string&>();
        return true;
    }

    void SkipSpace() {
        while (!AtEnd()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++pos_;
        }
    }
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Expect(char c) {
        if (Peek() != c) return Fail(std::string("expected '") + c + "'");
        ++pos_;
        return true;
    }
    bool Fail(std::string_view what) {
        if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string error_;
};

std::string Quote(const std::string& text) {
    return json(text).dump(-1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

}  // namespace

ParseResult Parse(std::string_view text) {
    return Reader(text).ReadObject();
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
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += "}\n";
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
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
            ++i;
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace fv::prefs_file
