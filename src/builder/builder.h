// The level builder: one custom level edited on the real field, a unit at a
// time, with a blinking cursor, undo, test play and the dialogs over the
// field (palette, settings, colours, names and the exit menu).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "custom/custom_list.h"
#include "custom/level_fields.h"
#include "custom/level_file.h"
#include "custom/level_rules.h"
#include "input/key_repeat.h"

namespace zipfoot {

enum class Drag : std::uint8_t { Idle, Placing, Removing };

namespace builder_menu {
struct Building {};
struct Palette {
    std::uint8_t item = 0;  // 0-10, PALETTE_ITEMS
};
struct SettingsPage {
    std::uint8_t row = 0;  // SETTINGS_ROWS
};
struct ColoursPage {
    std::uint8_t row = 0;  // COLOUR_ROWS
};
struct TextEntry {
    zipfoot::TextEntry entry;
    bool initials = false;  // else the name
    bool save_afterwards = false;
};
struct ExitMenu {
    std::uint8_t choice = 0;  // SAVE AND EXIT, EXIT WITHOUT SAVING, KEEP BUILDING
};
}  // namespace builder_menu

using BuilderMenu =
    std::variant<builder_menu::Building, builder_menu::Palette, builder_menu::SettingsPage,
                 builder_menu::ColoursPage, builder_menu::TextEntry, builder_menu::ExitMenu>;

inline constexpr std::array<std::string_view, 11> PALETTE_ITEMS = {
    "WALKWAY", "LADDER",   "UP-ROPE",        "DOWN-ROPE", "BOMB", "BAT",
    "BIRD",    "SETTINGS", "START POSITION", "SAVE",      "EXIT",
};

// The settings page: NAME and INITIALS, the settings fields of LEVEL_FIELDS
// in their places, then COLORS and BACK.
inline constexpr std::uint8_t SETTINGS_FIRST_FIELD_ROW = 2;
inline constexpr std::uint8_t SETTINGS_COLORS_ROW =
    SETTINGS_FIRST_FIELD_ROW + fields_on_page(FieldPage::Settings);
inline constexpr std::uint8_t SETTINGS_BACK_ROW = SETTINGS_COLORS_ROW + 1;
inline constexpr std::array<std::string_view, SETTINGS_BACK_ROW + 1> SETTINGS_ROWS = [] {
    std::array<std::string_view, SETTINGS_BACK_ROW + 1> rows{"NAME", "INITIALS"};
    for (std::size_t i = 0; i < fields_on_page(FieldPage::Settings); ++i)
        rows[SETTINGS_FIRST_FIELD_ROW + i] = field_at(FieldPage::Settings, i)->label;
    rows[SETTINGS_COLORS_ROW] = "COLORS";
    rows[SETTINGS_BACK_ROW] = "BACK";
    return rows;
}();

// The colours page: the colours of LEVEL_FIELDS in their places, then BACK.
inline constexpr std::uint8_t COLOURS_BACK_ROW = fields_on_page(FieldPage::Colours);
inline constexpr std::array<std::string_view, COLOURS_BACK_ROW + 1> COLOUR_ROWS = [] {
    std::array<std::string_view, COLOURS_BACK_ROW + 1> rows{};
    for (std::size_t i = 0; i < COLOURS_BACK_ROW; ++i)
        rows[i] = field_at(FieldPage::Colours, i)->label;
    rows[COLOURS_BACK_ROW] = "BACK";
    return rows;
}();
inline constexpr std::array<std::string_view, 3> EXIT_ITEMS = {
    "SAVE AND EXIT", "EXIT WITHOUT SAVING", "KEEP BUILDING"};

inline constexpr std::size_t UNDO_DEPTH = 200;

struct Builder {
    LevelFile level;
    std::string message;
    LevelFile saved;                  // as last saved, or as opened
    std::deque<LevelFile> undo;       // earlier states, newest last
    std::optional<LevelFile> before;  // before the action in progress
    BuilderMenu menu;
    KeyRepeat keys{12, 2};
    std::int32_t x = 152;  // the cursor, in play-area pixels
    std::int32_t y = 176;
    std::uint32_t frame_count = 0;
    bool erasing = false;
    bool unsaved = false;
    Drag drag = Drag::Idle;
    BuilderTool tool = BuilderTool::Walkway;
};

// The tool's names on the status line and its cursor's grid.
std::string_view tool_name(BuilderTool tool);
UnitGrid tool_grid(BuilderTool tool);
// The piece kind of a piece tool; nothing for the others.
std::optional<PieceKind> tool_piece(BuilderTool tool);

Builder open_builder(const LevelFile& level);

// ---- Editing on the field (what the keys do while building)

// The cursor lowered onto the tool's grid and kept in its range.
void snap_cursor(Builder& builder);
// JUMP at the cursor: place, remove or refuse with the rule's message.
void act_at_cursor(Builder& builder);
// A unit of the tool's kind at the cursor, as a drag places one.
void place_unit(Builder& builder);
// Takes away the unit of the tool's kind exactly at the cursor.
bool remove_unit(Builder& builder);
// The 8 by 8 eraser at the cursor; false when nothing was there.
bool erase_at_cursor(Builder& builder);
// After a successful edit: not saved, not beaten, and the start checked.
void mark_change(Builder& builder);
// Pushes `before` when the level has changed since it was taken.
void record_undo_step(Builder& builder);
void undo(Builder& builder);
// Why the level can't be tested now; nothing when it can.
RuleMessage test_refusal(const LevelFile& level);

// The keys line under the field while building.
std::string builder_hint(const GameKeys& keys);

// ---- The game around the builder

namespace builder_outcome {
struct Stay {};
struct Leave {};
struct TestPlay {
    LevelFile level;
};
}  // namespace builder_outcome

struct BuilderOutcome {
    std::variant<builder_outcome::Stay, builder_outcome::Leave, builder_outcome::TestPlay> action;
    // Initials a save made the settings take.
    std::optional<std::string> remember_author;
};

BuilderOutcome update_builder(Builder& builder, const KeyInput& keys, CustomContext& context);

// The hero finished the builder's test: mark it beaten, saved at once when
// nothing else had changed.
void builder_test_won(Builder& builder, CustomContext& context);

// ---- The dialogs (builder_menus.cpp)

// The palette opened on the current tool's item.
void open_palette(Builder& builder);
// Whether a palette item can be chosen now, and why not.
RuleMessage palette_refusal(const LevelFile& level, std::size_t item);
// The reason shown beside a bat or bird item that can't be chosen.
std::string flier_reason(const LevelFile& level, bool birds);
// The field a settings or colours row changes; nothing for the other rows.
const LevelField* settings_field(std::size_t row);
const LevelField* colours_field(std::size_t row);
// The value a settings row shows; empty for COLORS and BACK.
std::string settings_value(const LevelFile& level, std::size_t row);
// The hint a settings row shows while it can't change; empty when none.
std::string settings_hint(const LevelFile& level, std::size_t row);

BuilderOutcome update_builder_menu(Builder& builder, const KeyInput& keys, CustomContext& context,
                                   FiredKeys fired);

}  // namespace zipfoot
