/*
 * Tests next_code_point and code_point_count on valid UTF-8 of each encoded length, and on
 * malformed input where each bad byte becomes one replacement character.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace zipfoot {
namespace {

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    // Relies on next_code_point moving pos forward by at least one byte on every call, including
    // on bad input.
    for (std::size_t pos = 0; pos < text.size();) out.push_back(next_code_point(text, pos));
    return out;
}

TEST(Utf8, DecodesEveryLength) {
    EXPECT_EQ(decode("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<char32_t>{U'A', 0xE9, 0x20AC, 0x1F600}));
}

TEST(Utf8, MalformedBytesBecomeOneReplacementEach) {
    const char32_t R = REPLACEMENT_CHARACTER;
    struct Case {
        std::string_view text;
        std::vector<char32_t> expected;
    };
    const Case cases[] = {
        {"\x80", {R}},  // stray continuation
        {"\xC3", {R}},  // truncated at the end
        {"\xC3"
         "A",
         {R, U'A'}},                         // continuation missing
        {"\xC0\xAF", {R, R}},                // overlong slash
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // beyond U+10FFFF
        {"\xFF"
         "B",
         {R, U'B'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.text), c.expected) << c.text;
    // The result is 3: the 'A', the two-byte sequence and the stray continuation byte.
    EXPECT_EQ(code_point_count("A\xC3\xA9\x80"), 3u);
}

}  // namespace
}  // namespace zipfoot
