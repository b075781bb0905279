// A level file the game is started with, put where the import screen offers it.
#include "custom/level_handoff.h"

#include <system_error>

#include "custom/import_record.h"
#include "custom/level_file.h"
#include "custom/level_rules.h"
#include "custom/level_store.h"
#include "os/os.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// More names than a player ever leaves waiting under one name.
constexpr int NAMES_TRIED = 100;

// The folder that holds the file is that folder (links and all resolved).
bool lies_in(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    if (error) return false;
    return fs::equivalent(absolute.parent_path(), folder, error) && !error;
}

// The bytes at the path when it is a plain file of at most a level's size.
bool holds_bytes(const fs::path& path, const std::string& bytes) {
    const auto read = os::read_plain_file(path, LEVEL_FILE_LIMIT);
    const std::string* held = std::get_if<std::string>(&read);
    return held != nullptr && *held == bytes;
}

std::variant<fs::path, std::string> copy_into(const fs::path& folder, const fs::path& file,
                                              const std::string& bytes) {
    fs::path name = file.filename();
    if (!has_level_extension(name.native())) name.replace_extension(LEVEL_EXTENSION);
    const fs::path stem = name.stem();
    for (int n = 1; n <= NAMES_TRIED; ++n) {
        fs::path target = folder / name;
        if (n > 1) {
            target = folder / stem;
            target += "-" + std::to_string(n) + "." + std::string(LEVEL_EXTENSION);
        }
        std::error_code error;
        const fs::file_type type = fs::symlink_status(target, error).type();
        if (type == fs::file_type::not_found) {
            if (StoreMessage failure = write_text_safely(target, bytes)) return *failure;
            return target;
        }
        // Started twice with the same file: the copy waiting is the one.
        if (type == fs::file_type::regular && holds_bytes(target, bytes)) return target;
    }
    return std::string("CAN'T WRITE THE FILE");
}

}  // namespace

std::variant<fs::path, std::string> hand_over_level_file(const fs::path& file,
                                                         const LevelFolders& folders) {
    const LevelBytes read = read_level_bytes(file);
    if (!read.fault.empty()) return read.fault;
    auto level = read_level(read.bytes);
    if (const std::string* fault = std::get_if<std::string>(&level)) return *fault;
    if (RuleMessage refusal = playable_rule(std::get<LevelFile>(level), true)) return *refusal;

    const fs::path import_folder = import_folder_of(folders);
    const bool listed_name = has_level_extension(file.filename().native());
    if (listed_name && lies_in(file, import_folder)) return import_folder / file.filename();
    if (listed_name && folders.downloads && lies_in(file, *folders.downloads)) {
        // Offered from there unless it was imported and its level is still kept.
        const bool imported = read_imported(folders.levels).contains(fnv1a(read.bytes)) &&
                              find_level_file(folders.levels, std::get<LevelFile>(level).id);
        if (!imported) return *folders.downloads / file.filename();
    }
    return copy_into(import_folder, file, read.bytes);
}

}  // namespace zipfoot
