// The custom level list: every level to build on (build mode, with a first
// row "NEW LEVEL" and a menu of actions on a level), or the playable levels
// to play (play mode).
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "custom/level_file.h"
#include "custom/level_places.h"
#include "custom/level_store.h"
#include "input/key_repeat.h"
#include "records/settings.h"

namespace zipfoot {

// What the custom screens need of the game.
struct CustomContext {
    LevelPlaces& places;
    std::uint64_t& rng_state;  // the game's generator, for new ids
    const Settings& settings;  // the keys, and the initials of a new level
};

namespace list_menu {
struct List {};
struct Actions {
    std::uint8_t item = 1;  // PLAY, EDIT, COPY, EXPORT, DELETE
};
struct ConfirmDelete {
    std::uint8_t choice = 0;  // KEEP THIS LEVEL, DELETE IT
};
struct CopyName {
    TextEntry entry;
};
struct Exported {
    std::filesystem::path folder;  // where the level went
};
}  // namespace list_menu

using ListMenu = std::variant<list_menu::List, list_menu::Actions, list_menu::ConfirmDelete,
                              list_menu::CopyName, list_menu::Exported>;

inline constexpr std::size_t LIST_ROWS_SHOWN = 10;
inline constexpr std::array<std::string_view, 5> LEVEL_ACTIONS = {"PLAY", "EDIT", "COPY", "EXPORT",
                                                                  "DELETE"};

struct CustomList {
    std::vector<LevelFile> levels;
    std::set<std::string> backup_ids;  // the levels kept in the backup folder
    // Files of the folders that are no levels, with why: build mode lists
    // them after the levels, so that no file drops out of sight unsaid.
    std::vector<LevelFault> faults;
    std::string message;
    ListMenu menu;
    std::size_t cursor = 0;
    std::size_t top = 0;  // the first row shown
    KeyRepeat keys{20, 4};
    std::uint32_t frame_count = 0;
    bool build_mode = false;
    bool in_backup = false;  // new levels go to the backup folder

    // Rows: in build mode "NEW LEVEL" first, then the levels, then the faults.
    std::size_t row_count() const;
    // The level of a row; nullptr for "NEW LEVEL", a fault or no row.
    const LevelFile* level_of_row(std::size_t row) const;
    const LevelFile* level_at_cursor() const { return level_of_row(cursor); }
    // The fault of a row; nullptr for any other row.
    const LevelFault* fault_of_row(std::size_t row) const;
    const LevelFault* fault_at_cursor() const { return fault_of_row(cursor); }
    bool kept_in_backup(const LevelFile& level) const { return backup_ids.contains(level.id); }
};

namespace list_outcome {
struct Stay {};
struct Leave {};
struct Play {
    LevelFile level;
};
struct Edit {
    LevelFile level;
};
}  // namespace list_outcome

using ListOutcome =
    std::variant<list_outcome::Stay, list_outcome::Leave, list_outcome::Play, list_outcome::Edit>;

CustomList open_custom_list(CustomContext& context, bool build_mode);
// Loads the levels again, keeping the cursor on its row where it still is one.
void reload_custom_list(CustomList& list, CustomContext& context);
// Puts the cursor on the level of that id, when the list has it.
void select_level(CustomList& list, std::string_view id);

ListOutcome update_custom_list(CustomList& list, const KeyInput& keys, CustomContext& context);

// Why an action can't be taken on the level now; nothing when it can.
std::optional<std::string> action_refusal(const LevelFile& level, std::size_t action);

// Moves `top` so that the cursor's row is one of the rows shown.
void keep_row_visible(std::size_t cursor, std::size_t& top, std::size_t shown);

}  // namespace zipfoot
