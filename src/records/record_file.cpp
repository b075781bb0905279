// Reading and writing the small text files the game keeps: settings, scores
// and the like, always whole.
#include "records/record_file.h"

#include <cstdint>
#include <span>
#include <system_error>
#include <utility>
#include <variant>

#include "os/os.h"
#include "records/record_text.h"

namespace zipfoot {

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t limit) {
    // Opened, then checked: a pipe swapped in after a look at the name
    // still can't hang the game.
    auto read = os::read_plain_file(path, limit, os::Links::Follow);
    if (auto* text = std::get_if<std::string>(&read)) return std::move(*text);
    return std::nullopt;
}

bool write_whole_file(const std::filesystem::path& path, std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    return !os::write_file_safely(path, bytes).has_value();
}

std::filesystem::path unreadable_path_for(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".unreadable";
    return aside;
}

bool write_record_file(const std::filesystem::path& path, std::string_view text) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        const auto old = read_small_file(path);
        if (!old || !is_valid_utf8(*old)) {
            std::filesystem::rename(path, unreadable_path_for(path), error);
            if (error) return false;
        }
    }
    return write_whole_file(path, text);
}

}  // namespace zipfoot
