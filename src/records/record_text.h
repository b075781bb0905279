// Text helpers shared by the readers of the record files: UTF-8 validity,
// lines, white space and decimal numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zipfoot {

// True when every byte belongs to a well-formed UTF-8 sequence.
bool is_valid_utf8(std::string_view text);

// Drops a leading byte-order mark, which some editors put in front of UTF-8.
std::string_view without_byte_order_mark(std::string_view text);

// The text without white space at either end: ASCII white space and the other
// Unicode white-space characters. Expects valid UTF-8.
std::string_view trim_white_space(std::string_view text);

// Decimal digits, optionally after one "+", whose value fits the type;
// nothing for anything else (an empty text, a lone sign, overflow).
std::optional<std::uint8_t> parse_u8(std::string_view text);
std::optional<std::uint32_t> parse_u32(std::string_view text);
// As above, and also after one "-".
std::optional<std::int32_t> parse_i32(std::string_view text);

// Outside text as a message may quote it: printable characters kept, every
// other one (control characters and escape sequences, NUL bytes, malformed
// UTF-8, marks that turn the direction of text) one "?", and cut after
// `limit` characters with "..." added.
std::string printable_excerpt(std::string_view text, std::size_t limit = 40);

// Compares ASCII letters without regard to case; other bytes exactly.
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

}  // namespace zipfoot
