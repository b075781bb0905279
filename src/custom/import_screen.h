// The import screen: the level files of the import folder and the new ones
// in the downloads folder, a preview of the chosen one, and copying it into
// the levels folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "custom/custom_list.h"
#include "custom/import_lister.h"
#include "custom/level_file.h"

namespace zipfoot {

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
    // The folders have been looked at once: until then nothing is known.
    bool listed = false;
    // The folder row 0 shows: the levels folder's, or the backup folder's
    // when the levels folder can't take one.
    std::filesystem::path import_folder;
    // Files imported but left where they are, while imported.txt can't be
    // written: not offered again while the game runs.
    std::set<std::uint64_t> remembered;
    std::unique_ptr<ImportLister> lister;  // none without level folders
    // A file the cursor goes to as soon as a listing offers it (the level
    // file the game was started with); empty when none is waited for.
    std::filesystem::path wanted;
    // That file, offered for as long as the screen is open even when its
    // level was imported before.
    std::filesystem::path asked_for;

    const ImportCandidate* candidate_at_cursor() const {
        return cursor >= 1 && cursor <= candidates.size() ? &candidates[cursor - 1] : nullptr;
    }
};

// Makes the levels and import folders (or the backup folder's) and starts
// looking at what waits there.
ImportScreen open_import_screen(LevelPlaces& places);

// Lists the files again with the cursor on `file` once it is on offer.
void choose_import_file(ImportScreen& screen, const LevelFolders* folders,
                        const std::filesystem::path& file);

// One frame; false when the screen is left.
bool update_import_screen(ImportScreen& screen, const KeyInput& keys, CustomContext& context);

}  // namespace zipfoot
