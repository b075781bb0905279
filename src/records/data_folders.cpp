// Where the game keeps its files: the data folder for settings and scores,
// and the folders for custom levels.
#include "records/data_folders.h"

#include <system_error>
#include <vector>

#include "base/paths.h"
#include "os/folders.h"
#include "os/os.h"

namespace zipfoot {

namespace fs = std::filesystem;

bool is_existing_directory(const fs::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link to a directory reads as false. An error also
    // reads as false.
    return fs::is_directory(fs::symlink_status(path, error));
}

bool folder_is_writable(const fs::path& folder) {
    return os::can_create_files_in(folder, WRITE_PROBE_NAME);
}

DataFolders::DataFolders(const std::optional<fs::path>& only) {
    // An empty optional gives a DataFolders with no folders.
    if (only) folders.push_back(*only);
}

DataFolders choose_data_folders(const std::optional<fs::path>& program_path,
                                const std::optional<fs::path>& app_data) {
    DataFolders data;
    // Without the program's own folder there is none at all, as before.
    if (!program_path || !program_path->has_parent_path()) return data;
    // The program's folder is tried first. The app-data folder, when known, comes second and is
    // the only one marked to be created on a save.
    data.folders.push_back(program_path->parent_path());
    if (app_data) {
        data.folders.push_back(*app_data / APP_FOLDER_NAME);
        data.made_when_missing = data.folders.back();
    }
    return data;
}

DataFolders resolve_data_folders() {
    return choose_data_folders(os::program_path(), os::app_data_folder());
}

std::optional<LevelFolders> choose_level_folders(const std::optional<fs::path>& documents,
                                                 const std::optional<fs::path>& app_data,
                                                 const std::optional<fs::path>& downloads) {
    std::optional<fs::path> candidate;
    // The backup candidate exists only when the app-data folder is known.
    if (app_data) candidate = *app_data / APP_FOLDER_NAME / BACKUP_FOLDER_NAME;
    LevelFolders folders;
    // Documents wins when known. Without it the app-data folder becomes the levels folder, and
    // with neither there are no level folders.
    if (documents) {
        folders.levels = *documents / DOCUMENTS_LEVELS_NAME;
    } else if (candidate) {
        folders.levels = *candidate;
    } else {
        return std::nullopt;
    }
    // The backup is kept only when it is a different place from the levels folder. If Documents is
    // unknown, levels and candidate are the same folder, so there is no backup.
    if (candidate && !same_folder(*candidate, folders.levels)) folders.backup = candidate;
    // Levels saved into the backup folder earlier stay in view while the
    // documents folder has none of its own.
    if (folders.backup && !is_existing_directory(folders.levels) &&
        is_existing_directory(*folders.backup)) {
        folders.levels = *folders.backup;
    }
    folders.downloads = downloads;
    return folders;
}

std::optional<LevelFolders> resolve_level_folders() {
    return choose_level_folders(os::documents_folder(), os::app_data_folder(),
                                os::downloads_folder());
}

fs::path import_folder_of(const LevelFolders& folders) {
    return folders.levels / IMPORT_FOLDER_NAME;
}

fs::path export_folder_of(const LevelFolders& folders) {
    return folders.levels / EXPORT_FOLDER_NAME;
}

bool levels_folder_is_backup(const LevelFolders& folders) {
    // This is true exactly when backup_to_try, given a backup, returns nothing.
    return folders.backup && same_folder(*folders.backup, folders.levels);
}

std::optional<fs::path> backup_to_try(const LevelFolders& folders) {
    if (!folders.backup || same_folder(*folders.backup, folders.levels)) return std::nullopt;
    return folders.backup;
}

}  // namespace zipfoot
