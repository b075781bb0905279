// Reading and writing the small text files the game keeps: settings, scores
// and the like, always whole.
#include "records/record_file.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <span>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "os/os.h"
#include "records/record_text.h"

namespace zipfoot {

namespace fs = std::filesystem;

std::optional<std::string> read_small_file(const fs::path& path, std::size_t limit) {
    // Opened, then checked: a pipe swapped in after a look at the name
    // still can't hang the game.
    auto read = os::read_plain_file(path, limit, os::Links::Follow);
    if (auto* text = std::get_if<std::string>(&read)) return std::move(*text);
    return std::nullopt;
}

bool write_whole_file(const fs::path& path, std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    return !os::write_file_safely(path, bytes).has_value();
}

fs::path unreadable_path_for(const fs::path& path) {
    fs::path aside = path;
    aside += ".unreadable";
    return aside;
}

bool is_record_text(std::string_view text) {
    return is_valid_utf8(text) && text.find('\0') == std::string_view::npos;
}

bool write_record_file(const fs::path& path, std::string_view text, CleanCheck is_clean) {
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        const auto old = read_small_file(path);
        if (!old || !is_clean(*old)) {
            fs::rename(path, unreadable_path_for(path), error);
            if (error) return false;
        }
    }
    return write_whole_file(path, text);
}

std::optional<StoredRecord> read_record(const DataFolders& data, std::string_view name) {
    struct Found {
        fs::path path;
        fs::file_time_type changed;
    };
    std::vector<Found> found;
    for (const fs::path& folder : data.folders) {
        const fs::path path = folder / name;
        std::error_code error;
        if (!fs::is_regular_file(path, error)) continue;
        const auto changed = fs::last_write_time(path, error);
        found.push_back({path, error ? fs::file_time_type::min() : changed});
    }
    // The latest save first; on a tie the folder a save tries first.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.changed > b.changed; });
    for (const Found& file : found) {
        auto text = read_small_file(file.path);
        if (text && is_record_text(*text)) return StoredRecord{file.path, std::move(*text)};
    }
    return std::nullopt;
}

bool write_record(const DataFolders& data, std::string_view name, std::string_view text,
                  CleanCheck is_clean) {
    for (const fs::path& folder : data.folders) {
        if (folder == data.made_when_missing) {
            std::error_code error;
            fs::create_directories(folder, error);
        }
        const fs::path path = folder / name;
        if (!write_record_file(path, text, is_clean)) continue;
        // The save just made is the one read next time, though an older copy
        // in another folder was changed within the file system's tick.
        std::error_code error;
        const auto saved = fs::last_write_time(path, error);
        if (error) return true;
        std::optional<fs::file_time_type> not_older;
        for (const fs::path& other : data.folders) {
            const auto changed = fs::last_write_time(other / name, error);
            if (error || other == folder || changed < saved) continue;
            if (!not_older || changed > *not_older) not_older = changed;
        }
        if (not_older) fs::last_write_time(path, *not_older + std::chrono::seconds(1), error);
        return true;
    }
    return false;
}

void remove_stale_record_temporaries(const DataFolders& data,
                                     std::initializer_list<std::string_view> names) {
    for (const fs::path& folder : data.folders) {
        for (const std::string_view name : names) os::remove_stale_temporaries(folder / name);
    }
}

}  // namespace zipfoot
