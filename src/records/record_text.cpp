// Text helpers shared by the readers of the record files: UTF-8 validity,
// lines, white space and decimal numbers.
#include "records/record_text.h"

#include <algorithm>
#include <array>

#include "base/utf8.h"

namespace zipfoot {
namespace {

// Unicode white space beyond ASCII, as the editors of the world may leave it.
// clang-format off
constexpr std::array<char32_t, 19> OTHER_WHITE_SPACE = {
    0x0085, 0x00A0, 0x1680,
    0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A,
    0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
};
// clang-format on

bool is_white_space(char32_t c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    return std::find(OTHER_WHITE_SPACE.begin(), OTHER_WHITE_SPACE.end(), c) !=
           OTHER_WHITE_SPACE.end();
}

// Not control characters (C0, DEL, C1), not line or paragraph separators,
// not the marks that turn the direction of text, not a malformed byte.
bool is_printable(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    if (c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029) return false;
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return false;
    return c != REPLACEMENT_CHARACTER;
}

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Digits only, at least one; nothing when the value passes `limit`.
std::optional<std::uint64_t> parse_digits(std::string_view digits, std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) return std::nullopt;
    }
    return value;
}

std::string_view without_plus(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = next_code_point(text, pos);
        // A malformed byte decodes to the replacement character and moves on by
        // one byte; a real U+FFFD in the text takes three.
        if (c == REPLACEMENT_CHARACTER && pos - start == 1) return false;
    }
    return true;
}

std::string_view without_byte_order_mark(std::string_view text) {
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    return text;
}

std::string_view trim_white_space(std::string_view text) {
    // From the front: decode forwards.
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        if (!is_white_space(next_code_point(text, next))) break;
        pos = next;
    }
    text.remove_prefix(pos);
    // From the back: step to the start of the last code point and decode it.
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 &&
               is_continuation(static_cast<unsigned char>(text[start]))) {
            --start;
        }
        std::size_t end = start;
        const char32_t c = next_code_point(text, end);
        if (end != text.size() || !is_white_space(c)) break;
        text.remove_suffix(text.size() - start);
    }
    return text;
}

std::optional<std::uint8_t> parse_u8(std::string_view text) {
    const auto value = parse_digits(without_plus(text), UINT8_MAX);
    if (!value) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

std::optional<std::uint32_t> parse_u32(std::string_view text) {
    const auto value = parse_digits(without_plus(text), UINT32_MAX);
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::int32_t> parse_i32(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        const auto magnitude = parse_digits(text.substr(1), std::uint64_t{INT32_MAX} + 1);
        if (!magnitude) return std::nullopt;
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(*magnitude));
    }
    const auto value = parse_digits(without_plus(text), INT32_MAX);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::string printable_excerpt(std::string_view text, std::size_t limit) {
    std::string shown;
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (count == limit) return shown + "...";
        const std::size_t start = pos;
        const char32_t c = next_code_point(text, pos);
        if (is_printable(c)) {
            shown += text.substr(start, pos - start);
        } else {
            shown += '?';
        }
        ++count;
    }
    return shown;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace zipfoot
