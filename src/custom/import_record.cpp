// "imported.txt": the FNV-1a hashes of the downloaded level files already
// imported, so that they are not offered again.
#include "custom/import_record.h"

#include "base/text_lines.h"
#include "os/os.h"
#include "records/record_text.h"

namespace zipfoot {

namespace {

// A record of half a million imports is more than anyone makes; a bigger
// file is not ours.
constexpr std::size_t IMPORTED_FILE_LIMIT = 8 << 20;

// Takes an optional leading "+", then 1 to 16 hex digits in either case; anything else gives
// nothing, so "+1F" reads as 31 and "" or "1g" are refused.
std::optional<std::uint64_t> parse_hex(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    // Sixteen digits fill exactly 64 bits, so the shifts below never push a digit out.
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        // Each digit shifts in four bits; for "1f", 1 becomes 0x1f, which is 31.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

}  // namespace

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        // The byte goes through unsigned char so bytes above 0x7f are not sign-extended. It is
        // XORed in before the multiply, which is the FNV-1a order.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::set<std::uint64_t> parse_imported(std::string_view text) {
    std::set<std::uint64_t> hashes;
    // Lines that don't parse are skipped, and repeated hashes collapse in the set.
    for (const std::string_view line : split_lines(text)) {
        if (const auto hash = parse_hex(trim_white_space(line))) hashes.insert(*hash);
    }
    return hashes;
}

std::string format_imported(const std::set<std::uint64_t>& hashes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    for (std::uint64_t hash : hashes) {
        // The line is zero-filled and written from the right, low nibble first, so 0x1f becomes
        // "000000000000001f".
        std::string line(16, '0');
        for (int i = 15; i >= 0; --i) {
            line[static_cast<std::size_t>(i)] = DIGITS[hash & 0xF];
            hash >>= 4;
        }
        text += line + '\n';
    }
    return text;
}

std::set<std::uint64_t> read_imported(const std::filesystem::path& levels_folder) {
    const auto read = os::read_plain_file(levels_folder / IMPORTED_FILE_NAME, IMPORTED_FILE_LIMIT);
    const std::string* text = std::get_if<std::string>(&read);
    // Any result other than text gives an empty record.
    if (text == nullptr) return {};
    return parse_imported(*text);
}

StoreMessage write_imported(const std::filesystem::path& levels_folder,
                            const std::set<std::uint64_t>& hashes) {
    // An empty StoreMessage means the write worked; write_known in the import screen reads it that
    // way.
    return write_text_safely(levels_folder / IMPORTED_FILE_NAME, format_imported(hashes));
}

}  // namespace zipfoot
