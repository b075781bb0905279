// The import screen: the level files of the import folder and the new ones
// in the downloads folder, a preview of the chosen one, and copying it into
// the levels folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "custom/custom_list.h"
#include "custom/level_file.h"

namespace zipfoot {

struct ImportCandidate {
    std::filesystem::path path;
    std::string shown_name;                       // the file's name, as text
    std::variant<LevelFile, std::string> result;  // the level, or why it can't be imported
    std::uint64_t hash = 0;                       // FNV-1a of the bytes; 0 when unread
    bool from_downloads = false;

    const std::string* fault() const { return std::get_if<std::string>(&result); }
};

namespace import_step {
struct None {};
struct Preview {
    ImportCandidate candidate;
};
struct Duplicate {
    ImportCandidate candidate;
    std::uint8_t choice = 0;  // REPLACE IT, KEEP BOTH
};
}  // namespace import_step

using ImportStep = std::variant<import_step::None, import_step::Preview, import_step::Duplicate>;

inline constexpr std::uint32_t IMPORT_RELIST_EVERY = 60;

struct ImportScreen {
    std::vector<ImportCandidate> candidates;
    std::string message;
    ImportStep pending;
    std::size_t cursor = 0;  // row 0 opens the import folder; row r is candidate r - 1
    std::size_t top = 0;
    KeyRepeat keys{20, 4};
    std::uint32_t frame_count = 0;
    bool last_ok = false;  // the message tells of a successful import
    // A file the cursor goes to as soon as a listing offers it (the level
    // file the game was started with); empty when none is waited for.
    std::filesystem::path wanted;

    const ImportCandidate* candidate_at_cursor() const {
        return cursor >= 1 && cursor <= candidates.size() ? &candidates[cursor - 1] : nullptr;
    }
};

// Reads one file for the list: its name, its level and whether it may be
// imported.
ImportCandidate examine_file(const std::filesystem::path& path, bool from_downloads);

// The candidates on offer now, sorted by name.
std::vector<ImportCandidate> list_candidates(const LevelFolders& folders);

// The name of a file as text, whatever the system's characters.
std::string file_name_text(const std::filesystem::path& path);
// A Windows file name's UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16_text(std::u16string_view name);

// Makes the levels and import folders (or the backup folder's) and lists
// what waits there.
ImportScreen open_import_screen(LevelPlaces& places);

// Lists the files again with the cursor on `file` once it is on offer.
void choose_import_file(ImportScreen& screen, const LevelFolders* folders,
                        const std::filesystem::path& file);

// One frame; false when the screen is left.
bool update_import_screen(ImportScreen& screen, const KeyInput& keys, CustomContext& context);

}  // namespace zipfoot
