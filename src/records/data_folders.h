// Where the game keeps its files: the data folder for settings and scores,
// and the folders for custom levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace zipfoot {

inline constexpr std::string_view WRITE_PROBE_NAME = ".write_test";
inline constexpr std::string_view APP_FOLDER_NAME = "Zipfoot";
inline constexpr std::string_view BACKUP_FOLDER_NAME = "Custom-Levels";
inline constexpr std::string_view DOCUMENTS_LEVELS_NAME = "Zipfoot-Custom-Levels";
inline constexpr std::string_view IMPORT_FOLDER_NAME = "Import";
inline constexpr std::string_view EXPORT_FOLDER_NAME = "Export";

// An existing directory itself; a symbolic link does not count.
bool is_existing_directory(const std::filesystem::path& path);

// Makes an empty probe file of its own in the folder (named ".write_test"
// and a suffix no other file has) and deletes it again; true when it could
// be made. Nothing that was there before is touched.
bool folder_is_writable(const std::filesystem::path& folder);

// The folders settings.txt and scores.txt may be kept in, in the order a
// save tries them: the program's own folder, then <app data>/Zipfoot. A save
// goes to the first that takes it (a folder the player can't write, or one
// with no room for one more file, passes it on), and each file is read from
// the folder that holds its latest save, so a second set never starts over.
struct DataFolders {
    std::vector<std::filesystem::path> folders;
    // The one of them made, with its missing parents, when a save goes there.
    std::optional<std::filesystem::path> made_when_missing;

    DataFolders() = default;
    DataFolders(std::nullopt_t) {}
    // One folder, or none.
    DataFolders(const std::optional<std::filesystem::path>& only);
    DataFolders(const std::filesystem::path& only) : folders{only} {}

    bool empty() const { return folders.empty(); }
    bool operator==(const DataFolders&) const = default;
};

// The data folders from the program's full path and the per-user
// application-data folder; none when the program's path is unknown or has
// no folder. Creates nothing:
// <app data>/Zipfoot is made when a save first goes there.
DataFolders choose_data_folders(const std::optional<std::filesystem::path>& program_path,
                                const std::optional<std::filesystem::path>& app_data);

// The data folders of this run, asked afresh of the system at every call.
DataFolders resolve_data_folders();

struct LevelFolders {
    std::optional<std::filesystem::path> backup;
    std::optional<std::filesystem::path> downloads;
    // Where levels are saved first; when that fails, they go to the backup
    // folder (see backup_to_try). Levels are read from both.
    std::filesystem::path levels;
};

// Chooses the level folders from the system's folders: Documents/Zipfoot-
// Custom-Levels, else <app data>/Zipfoot/Custom-Levels, with the latter as a
// backup, preferred while only it exists. Nothing when both are absent.
std::optional<LevelFolders> choose_level_folders(
    const std::optional<std::filesystem::path>& documents,
    const std::optional<std::filesystem::path>& app_data,
    const std::optional<std::filesystem::path>& downloads);

// The level folders of this run, from the system's folders. Creates nothing.
std::optional<LevelFolders> resolve_level_folders();

// The subfolders of the current levels folder.
std::filesystem::path import_folder_of(const LevelFolders& folders);
std::filesystem::path export_folder_of(const LevelFolders& folders);

// True when the levels are kept in the backup folder.
bool levels_folder_is_backup(const LevelFolders& folders);

// The folder to try again in when writing into the levels folder fails: the
// backup folder, when there is one and it is another place.
std::optional<std::filesystem::path> backup_to_try(const LevelFolders& folders);

}  // namespace zipfoot
