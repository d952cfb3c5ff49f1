/*
 * Checks that validUtf8 leaves well-formed text unchanged and puts U+FFFD in place of each byte
 * that belongs to no well-formed sequence, and that Log::write stores and prints a line repaired
 * in the same way.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace fv {

TEST(Utf8, WellFormedTextPassesAndEveryStrayByteBecomesOneReplacementCharacter) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    // The literal with \xFF is split in two because a hex escape would take the following b as one
    // more digit. The last case gives its length, as a string made from a plain literal would end
    // at the zero byte.
    const Case cases[] = {
        {"plain text", "plain text"},
        {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8D\xA7",
         "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8D\xA7"},
        {"a\xFF"
         "b",
         "a" + R + "b"},
        {"\x80\x80", R + R},                  // continuation bytes alone
        {"cut \xE2\x82", "cut " + R + R},     // a sequence cut off at the end
        {"\xE2\x82 next", R + R + " next"},   // ... or by the next character
        {"\xC0\xAF", R + R},                  // overlong '/'
        {"\xE0\x80\xAF", R + R + R},          // overlong, three bytes
        {"\xED\xA0\x80", R + R + R},          // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},  // past U+10FFFF
        {"\xF5\x80", R + R},                  // no such lead byte
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
}

TEST(Utf8, ALogLineWithStrayBytesIsKeptAndPrintedAsText) {
    Log::clear();
    // The output switch is shared by the whole process, so its old value is put back once the line
    // has been captured.
    const bool was = Log::outputEnabled();
    Log::setOutputEnabled(true);
    testing::internal::CaptureStderr();
    Log::write("scenes/X.json: last read: '\"Canv\xFF'");
    const std::string printed = testing::internal::GetCapturedStderr();
    Log::setOutputEnabled(was);
    EXPECT_EQ(printed, "scenes/X.json: last read: '\"Canv\xEF\xBF\xBD'\n");
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0], "scenes/X.json: last read: '\"Canv\xEF\xBF\xBD'");
    Log::clear();
}

}  // namespace fv
