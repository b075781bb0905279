// Reading and writing the small text files the game keeps: settings, scores
// and the like, always whole.
#include "records/record_file.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <system_error>

#include "os/os.h"
#include "records/record_text.h"

namespace zipfoot {

std::optional<std::string> read_small_file(const std::filesystem::path& path, std::size_t limit) {
    // Only plain files: a pipe of that name would wait forever for a writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::FILE* file = os::open_file(path, "rb");
    if (file == nullptr) return std::nullopt;
    std::string text;
    std::array<char, 4096> buffer{};
    bool failed = false;
    for (;;) {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file);
        text.append(buffer.data(), count);
        if (text.size() > limit) {
            failed = true;
            break;
        }
        if (count < buffer.size()) {
            // A folder opens on some systems and then fails to read.
            failed = std::ferror(file) != 0;
            break;
        }
    }
    std::fclose(file);
    if (failed) return std::nullopt;
    return text;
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
