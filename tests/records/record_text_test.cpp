// Text helpers of the record readers: UTF-8 validity, lines, white space
// and numbers.
#include "records/record_text.h"
#include "base/text_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace zipfoot {
namespace {

// Each case pairs a text with whether is_valid_utf8 should accept it. The accepted cases are the
// empty text and well-formed sequences of one to four bytes. The refused cases include a sequence
// cut short, a lone continuation byte and bad bytes between ASCII letters.
TEST(RecordText, Utf8Validity) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},  // 2, 3 and 4 bytes
        {"\xEF\xBF\xBD", true},                          // a real replacement character
        {"\xF4\x8F\xBF\xBF", true},                      // the last code point
        {"\xF4\x90\x80\x80", false},                     // past it
        {"\xC3", false},
        {"\xF0\x9F\x98", false},
        {"\x80", false},
        {"\xC0\x80", false},
        {"\xED\xA0\x80", false},
        {"a\xFF"
         "b",
         false},
    };
    // Streaming the text makes a failure name the case that broke.
    for (const auto& [text, valid] : cases) EXPECT_EQ(is_valid_utf8(text), valid) << text;
}

// A line feed ends a line, and a final one adds no empty line. A carriage return is dropped only
// when it is right before a line feed or at the very end. For "a\r\r\nb\rc\r", the line "a\r"
// keeps its first return, and "b\rc" loses only its last one.
TEST(RecordText, Lines) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(split_lines(""), Lines{});
    EXPECT_EQ(split_lines("a"), Lines{"a"});
    EXPECT_EQ(split_lines("a\n"), Lines{"a"});
    EXPECT_EQ(split_lines("a\n\nb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(split_lines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(split_lines("a\r\r\nb\rc\r"), (Lines{"a\r", "b\rc"}));
    // A lone line feed gives one empty line, so "\n" and "" split differently.
    EXPECT_EQ(split_lines("\n"), Lines{""});
}

// The four-byte case checks that trimming steps over a whole multibyte character instead of
// cutting into it.
TEST(RecordText, WhiteSpaceTrim) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  a b  ", "a b"},
        {"\xC2\xA0x\xE3\x80\x80", "x"},             // no-break and ideographic spaces
        {"\xE2\x80\x83y\xE2\x80\xA8", "y"},         // em space, line separator
        {"\xC3\xA9", "\xC3\xA9"},                   // a letter stays
        {"\xF0\x9F\x98\x80 ", "\xF0\x9F\x98\x80"},  // four bytes before a space
        {"\xE2\x80\x8B", "\xE2\x80\x8B"},           // zero width space is no white space
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim_white_space(text), trimmed) << text;
}

// The parsers take an optional plus sign and any number of leading zeros. The twenty-three-digit
// "000…255" still gives 255, so length alone never counts as overflow.
TEST(RecordText, Numbers) {
    EXPECT_EQ(parse_u8("255"), 255);
    EXPECT_EQ(parse_u8("256"), std::nullopt);
    EXPECT_EQ(parse_u8("00000000000000000000255"), 255);
    EXPECT_EQ(parse_u32("+4294967295"), 4294967295u);
    EXPECT_EQ(parse_u32("4294967296"), std::nullopt);
    // Values far past the range give nullopt rather than wrapping round.
    EXPECT_EQ(parse_u32("99999999999999999999999"), std::nullopt);
    EXPECT_EQ(parse_i32("-2147483648"), INT32_MIN);
    EXPECT_EQ(parse_i32("-2147483649"), std::nullopt);
    EXPECT_EQ(parse_i32("2147483648"), std::nullopt);
    EXPECT_EQ(parse_i32("+2147483647"), INT32_MAX);
    // Each of these is refused by both the signed and the unsigned parser: no white space,
    // exponent or doubled sign is allowed.
    for (const std::string_view bad : {"", "+", "-", "+-1", "-+1", " 1", "1 ", "1e3", "--1"}) {
        EXPECT_EQ(parse_i32(bad), std::nullopt) << bad;
        EXPECT_EQ(parse_u32(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(parse_u32("-1"), std::nullopt);
    // The unsigned parsers refuse any minus sign, even on zero.
    EXPECT_EQ(parse_u8("-0"), std::nullopt);
}

// printable_excerpt puts one '?' in place of each control or invalid piece. The two-byte C1 escape
// gives a single '?', while the two bad bytes "\xFF\xFE" give two. The default limit is 40
// characters, and longer text is cut and ends in "...".
TEST(RecordText, PrintableExcerpts) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain words", "plain words"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\x1b[2J\x07", "?[2J?"},
        {std::string("a\0b", 3), "a?b"},
        {"\xFF\xFEx", "??x"},
        {"\xC2\x9B"
         "31m",
         "?31m"},  // the one-byte escape of the C1 set
        {"abc\xE2\x80\xAE"
         "cba",
         "abc?cba"},  // text turned right to left
        {std::string(41, 'x'), std::string(40, 'x') + "..."},
        {std::string(40, 'x'), std::string(40, 'x')},
    };
    for (const Case& c : cases) EXPECT_EQ(printable_excerpt(c.text), c.shown) << c.text;
    // The second argument overrides the default limit of 40.
    EXPECT_EQ(printable_excerpt("abcdef", 3), "abc...");
}

}  // namespace
}  // namespace zipfoot
