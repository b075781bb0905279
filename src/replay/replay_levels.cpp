// The player's custom levels as a replay sees them.
#include "replay/replay_levels.h"

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

#include "os/os.h"
#include "records/data_folders.h"
#include "records/record_file.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Larger files are no level's; the copy passes them over.
constexpr std::size_t COPIED_FILE_LIMIT = 16u << 20;

// The plain files of one folder, and those of the named subfolders one
// level down; links, pipes and other folders stay out. Times are kept:
// the game may tell files apart by them.
void copy_plain_files(const fs::path& from, const fs::path& to,
                      std::initializer_list<std::string_view> subfolders) {
    std::error_code error;
    if (!is_existing_directory(from) || !fs::create_directories(to, error)) return;
    for (fs::directory_iterator item(from, error), end; !error && item != end;
         item.increment(error)) {
        const fs::path& path = item->path();
        std::error_code ignored;
        const fs::file_status status = fs::symlink_status(path, ignored);
        if (fs::is_directory(status)) {
            for (const std::string_view sub : subfolders) {
                if (path.filename() == sub) copy_plain_files(path, to / path.filename(), {});
            }
            continue;
        }
        if (!fs::is_regular_file(status)) continue;
        const auto read = os::read_plain_file(path, COPIED_FILE_LIMIT, os::Links::Refuse);
        const auto* bytes = std::get_if<std::string>(&read);
        if (bytes == nullptr) continue;
        const fs::path copy = to / path.filename();
        if (!write_whole_file(copy, *bytes)) continue;
        const auto changed = fs::last_write_time(path, ignored);
        if (!ignored) fs::last_write_time(copy, changed, ignored);
    }
}

// The copy, made when the replayed game first asks, and removed with the
// last game that holds it.
class LevelsCopy {
  public:
    LevelsCopy(LevelPlaces::Resolve real, fs::path scratch_parent)
        : real_(std::move(real)), scratch_parent_(std::move(scratch_parent)) {}
    LevelsCopy(const LevelsCopy&) = delete;
    LevelsCopy& operator=(const LevelsCopy&) = delete;
    ~LevelsCopy() {
        // The replay's own folder: removing never follows a link inside.
        std::error_code ignored;
        if (scratch_) fs::remove_all(*scratch_, ignored);
    }

    std::optional<LevelFolders> folders() {
        if (copied_) return copied_;
        const std::optional<LevelFolders> real = real_ ? real_() : std::nullopt;
        if (!real) return std::nullopt;
        auto made = os::make_unique_folder(scratch_parent_, "zipfoot-replay-");
        if (!std::holds_alternative<fs::path>(made)) return std::nullopt;
        scratch_ = std::get<fs::path>(made);
        LevelFolders copy;
        copy.downloads = real->downloads;  // only ever read
        const std::initializer_list<std::string_view> subfolders = {IMPORT_FOLDER_NAME,
                                                                    EXPORT_FOLDER_NAME};
        if (real->backup) {
            copy.backup = *scratch_ / "backup";
            copy_plain_files(*real->backup, *copy.backup, subfolders);
        }
        if (levels_folder_is_backup(*real)) {
            copy.levels = *copy.backup;
        } else {
            copy.levels = *scratch_ / "levels";
            copy_plain_files(real->levels, copy.levels, subfolders);
        }
        copied_ = std::move(copy);
        return copied_;
    }

  private:
    LevelPlaces::Resolve real_;
    fs::path scratch_parent_;
    std::optional<fs::path> scratch_;
    std::optional<LevelFolders> copied_;
};

}  // namespace

LevelPlaces replay_level_places(LevelPlaces::Resolve real, const fs::path& scratch_parent) {
    auto copy = std::make_shared<LevelsCopy>(std::move(real), scratch_parent);
    // No file manager: a replay opens no windows of the player's.
    return LevelPlaces([copy] { return copy->folders(); }, nullptr);
}

}  // namespace zipfoot
