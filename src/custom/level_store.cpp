// The custom levels on disk: one ".zipfoot" file each in the levels folder.
#include "custom/level_store.h"

#include <algorithm>
#include <set>
#include <span>
#include <system_error>

#include "os/os.h"
#include "play/random.h"
#include "records/record_text.h"

namespace zipfoot {

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sorted_level_files(const fs::path& folder) {
    std::vector<fs::path> paths = list_level_files(folder);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Nothing and nobody is at the path: not even a dangling link. A path whose
// state can't be learnt counts as free; writing there fails if it is not.
bool is_free(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return status.type() == fs::file_type::not_found || status.type() == fs::file_type::none;
}

bool holds_level(const fs::path& path, std::string_view id) {
    const auto level = read_level_file(path);
    const LevelFile* file = std::get_if<LevelFile>(&level);
    return file != nullptr && file->id == id;
}

constexpr std::string_view CANT_WRITE = "CAN'T WRITE THE FILE";

// Saves the level into the folder; a previous file of the level in that
// folder, under another name, goes afterwards.
StoreMessage save_into(const fs::path& folder, const LevelFile& level,
                       const std::optional<fs::path>& previous) {
    if (!make_folder(folder)) return std::string(CANT_WRITE);
    const fs::path target = level_file_name(folder, level.name, level.id);
    if (StoreMessage message = write_text_safely(target, write_level(level))) return message;
    if (previous && same_folder(previous->parent_path(), folder)) {
        // On a system that ignores letter case the old name may be the very
        // file just written.
        std::error_code error;
        if (!fs::equivalent(*previous, target, error) && !error) fs::remove(*previous, error);
    }
    return std::nullopt;
}

std::variant<fs::path, std::string> export_into(const fs::path& levels, const LevelFile& level) {
    const fs::path folder = levels / EXPORT_FOLDER_NAME;
    if (!make_folder(levels) || !make_folder(folder)) return std::string(CANT_WRITE);
    const fs::path target = level_file_name(folder, level.name, level.id);
    if (StoreMessage message = write_text_safely(target, write_level(level))) return *message;
    return target;
}

std::string hex4(std::uint64_t value) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = DIGITS[value & 0xF];
        value >>= 4;
    }
    return text;
}

}  // namespace

bool has_level_extension(const fs::path& file_name) {
    const fs::path::string_type extension = file_name.extension().native();
    if (extension.size() != LEVEL_EXTENSION.size() + 1) return false;
    for (std::size_t i = 0; i < LEVEL_EXTENSION.size(); ++i) {
        auto c = extension[i + 1];
        if (c >= 'A' && c <= 'Z') c = static_cast<decltype(c)>(c - 'A' + 'a');
        if (c != static_cast<decltype(c)>(LEVEL_EXTENSION[i])) return false;
    }
    return true;
}

std::vector<fs::path> list_level_files(const fs::path& folder) {
    std::vector<fs::path> paths;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return paths;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        std::error_code status_error;
        // Links are not levels, whatever they point at.
        const fs::file_status status = it->symlink_status(status_error);
        if (status_error || status.type() != fs::file_type::regular) continue;
        if (has_level_extension(it->path().filename())) paths.push_back(it->path());
    }
    return paths;
}

LevelBytes read_level_bytes(const fs::path& path) {
    auto result = os::read_plain_file(path, LEVEL_FILE_LIMIT);
    if (const auto* failure = std::get_if<os::ReadFailure>(&result)) {
        switch (*failure) {
            case os::ReadFailure::NotPlain: return {{}, "CAN'T READ IT"};
            case os::ReadFailure::TooBig: return {{}, "TOO BIG TO BE A LEVEL"};
            case os::ReadFailure::Failed: return {{}, "NOT A TEXT FILE"};
        }
    }
    std::string bytes = std::move(std::get<std::string>(result));
    if (!is_valid_utf8(bytes)) return {{}, "NOT A TEXT FILE"};
    return {std::move(bytes), {}};
}

std::variant<LevelFile, std::string> read_level_file(const fs::path& path) {
    const LevelBytes read = read_level_bytes(path);
    if (!read.fault.empty()) return read.fault;
    return read_level(read.bytes);
}

std::vector<LevelFile> load_levels_from(const fs::path& folder) {
    std::vector<LevelFile> levels;
    std::set<std::string> ids;
    for (const fs::path& path : sorted_level_files(folder)) {
        auto read = read_level_file(path);
        LevelFile* level = std::get_if<LevelFile>(&read);
        if (level == nullptr || !ids.insert(level->id).second) continue;
        levels.push_back(std::move(*level));
    }
    std::sort(levels.begin(), levels.end(), [](const LevelFile& a, const LevelFile& b) {
        if (a.name != b.name) return a.name < b.name;
        return a.id < b.id;
    });
    return levels;
}

std::vector<LevelFile> load_levels(const std::optional<LevelFolders>& folders) {
    if (!folders) return {};
    return load_levels_from(folders->levels);
}

std::optional<fs::path> find_level_file(const fs::path& folder, std::string_view id) {
    for (const fs::path& path : sorted_level_files(folder)) {
        if (holds_level(path, id)) return path;
    }
    return std::nullopt;
}

std::string level_file_stem(std::string_view name) {
    std::string stem;
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
            stem += c;
        } else if (c >= 'a' && c <= 'z') {
            stem += static_cast<char>(c - 'a' + 'A');
        } else {
            stem += '-';
        }
    }
    const std::size_t first = stem.find_first_not_of('-');
    if (first == std::string::npos) return "UNTITLED";
    stem = stem.substr(first, stem.find_last_not_of('-') - first + 1);
    // Names that Windows keeps for its devices can't be files.
    const bool device = stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" ||
                        (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                         stem[3] >= '0' && stem[3] <= '9');
    if (device) stem = "LEVEL-" + stem;
    return stem;
}

fs::path level_file_name(const fs::path& folder, std::string_view name, std::string_view id) {
    const std::string stem = level_file_stem(name);
    const std::string extension = "." + std::string(LEVEL_EXTENSION);
    for (std::size_t n = 1;; ++n) {
        const std::string file =
            n == 1 ? stem + extension : stem + "-" + std::to_string(n) + extension;
        const fs::path candidate = folder / file;
        if (is_free(candidate) || holds_level(candidate, id)) return candidate;
    }
}

bool make_folder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

StoreMessage write_text_safely(const fs::path& path, std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    if (os::write_file_safely(path, bytes)) return std::string(CANT_WRITE);
    return std::nullopt;
}

StoreMessage save_level(LevelFolders& folders, const LevelFile& level) {
    const std::optional<fs::path> previous = find_level_file(folders.levels, level.id);
    const StoreMessage failure = save_into(folders.levels, level, previous);
    if (!failure) return std::nullopt;
    if (const auto backup = backup_to_try(folders);
        backup && !save_into(*backup, level, previous)) {
        folders.levels = *backup;
        return std::nullopt;
    }
    return failure;
}

std::variant<fs::path, std::string> export_level(LevelFolders& folders, const LevelFile& level) {
    auto result = export_into(folders.levels, level);
    if (std::holds_alternative<fs::path>(result)) return result;
    if (const auto backup = backup_to_try(folders)) {
        auto again = export_into(*backup, level);
        if (std::holds_alternative<fs::path>(again)) {
            folders.levels = *backup;
            return again;
        }
    }
    return result;
}

StoreMessage delete_level(const LevelFolders& folders, const LevelFile& level) {
    const std::optional<fs::path> path = find_level_file(folders.levels, level.id);
    std::error_code error;
    if (!path || !fs::remove(*path, error) || error) return std::string("CAN'T DELETE IT");
    return std::nullopt;
}

std::string new_level_id(const std::optional<LevelFolders>& folders, std::uint64_t& rng_state) {
    std::set<std::string> taken;
    for (const LevelFile& level : load_levels(folders)) taken.insert(level.id);
    for (;;) {
        const std::string first = hex4(xorshift_next(rng_state) >> 32);
        const std::string id = first + hex4(xorshift_next(rng_state) >> 32);
        if (!taken.contains(id)) return id;
    }
}

std::variant<LevelFile, std::string> copy_level(LevelFolders& folders,
                                                const std::vector<LevelFile>& loaded,
                                                const LevelFile& level, const std::string& name,
                                                std::uint64_t& rng_state) {
    if (name.empty()) return std::string("TYPE A NAME FOR THE COPY");
    if (std::any_of(loaded.begin(), loaded.end(),
                    [&name](const LevelFile& other) { return other.name == name; }))
        return std::string("A LEVEL HAS THAT NAME");
    LevelFile copy = level;
    copy.name = name;
    copy.id = new_level_id(folders, rng_state);
    if (StoreMessage message = save_level(folders, copy)) return *message;
    return copy;
}

}  // namespace zipfoot
