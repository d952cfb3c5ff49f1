#pragma once
#include <string>
#include <string_view>

namespace fv {

// The text with every byte that is not part of well-formed UTF-8 (a stray
// byte, a cut-off or overlong sequence, a surrogate) replaced by U+FFFD, so
// damaged file contents can be logged, printed and written as JSON.
std::string validUtf8(std::string_view text);

}  // namespace fv
