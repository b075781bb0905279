// UTF-8 decoding of drawn and typed text.
#pragma once

#include <cstddef>
#include <string_view>

namespace zipfoot {

// Replacement for bytes that are not valid UTF-8; no font has a glyph for it.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Decodes the code point at text[pos] and advances pos past it. Malformed or
// truncated sequences, overlong forms and surrogates give one replacement
// character and advance by one byte, so every byte is consumed exactly once.
char32_t next_code_point(std::string_view text, std::size_t& pos);

// Number of code points in text, with malformed bytes counted one each.
std::size_t code_point_count(std::string_view text);

}  // namespace zipfoot
