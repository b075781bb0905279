// The builder's dialogs over the field: the palette of tools and commands,
// the settings and colours pages, typing the name and initials, the exit
// menu, and saving.
#include "builder/builder.h"

#include <algorithm>

#include "custom/level_rules.h"
#include "custom/level_store.h"

namespace zipfoot {

namespace {

// Each constant is the index of its label in PALETTE_ITEMS.
constexpr std::uint8_t SETTINGS_ITEM = 7;
constexpr std::uint8_t START_ITEM = 8;
constexpr std::uint8_t SAVE_ITEM = 9;
constexpr std::uint8_t EXIT_ITEM = 10;
constexpr std::uint8_t BAT_ITEM = 5;
constexpr std::uint8_t BIRD_ITEM = 6;

// Items 0 to 6 follow PALETTE_ITEMS, with BAT before BIRD, and item 8 is the start. Items 7, 9 and
// 10 are commands, not tools, and give nothing.
std::optional<BuilderTool> tool_of_item(std::size_t item) {
    if (item <= BIRD_ITEM) {
        constexpr std::array<BuilderTool, 7> TOOLS = {
            BuilderTool::Walkway, BuilderTool::Ladder, BuilderTool::UpRope, BuilderTool::DownRope,
            BuilderTool::Bomb,    BuilderTool::Bat,    BuilderTool::Bird};
        return TOOLS[item];
    }
    if (item == START_ITEM) return BuilderTool::Start;
    return std::nullopt;
}

std::uint8_t item_of_tool(BuilderTool tool) {
    for (std::uint8_t item = 0; item < PALETTE_ITEMS.size(); ++item) {
        if (tool_of_item(item) == tool) return item;
    }
    // This fallback is not reached by any tool listed above or by Start.
    return 0;
}

// The bat or bird item a level of the other fliers skips.
bool skipped(const LevelFile& level, std::size_t item) {
    if (level.fliers.empty()) return false;
    return item == (level.birds ? BAT_ITEM : BIRD_ITEM);
}

std::uint8_t step_cyclic(std::uint8_t value, std::size_t count, bool forward) {
    // The stepping itself is left to step_round. Its result is narrowed back to the menus' uint8
    // item and row numbers.
    return static_cast<std::uint8_t>(step_round(value, count, forward));
}

bool up_or_down(FiredKeys fired) {
    return fired[Direction::Up] || fired[Direction::Down];
}

void push_undo(Builder& b, const LevelFile& earlier) {
    // Uses the same 200-step cap as record_undo_step, but pushes the given copy directly instead
    // of going through `before`.
    if (b.undo.size() >= UNDO_DEPTH) b.undo.pop_front();
    b.undo.push_back(earlier);
}

// A settings or colours change: allowed by the mix rule, it becomes the
// level as one undo step, and a tool it no longer allows gives way.
void apply_change(Builder& b, const LevelFile& changed) {
    // An unchanged level, such as one from a blocked field, adds no undo step and marks nothing.
    if (changed == b.level) return;
    if (RuleMessage refusal = mix_rule(changed)) {
        b.message = *refusal;
        return;
    }
    push_undo(b, b.level);
    b.level = changed;
    mark_change(b);
    // A change can make the current tool disallowed, for example one that leaves fliers no longer
    // allowed. The tool then falls back to Walkway, and the cursor is re-snapped to the walkway
    // grid.
    if (tool_rule(b.level, b.tool)) {
        b.tool = BuilderTool::Walkway;
        snap_cursor(b);
    }
}

// LEFT (step -1) or RIGHT (+1) on a settings row.
LevelFile settings_changed(LevelFile level, std::size_t row, int step) {
    const LevelField* field = settings_field(row);
    if (field == nullptr || (field->blocked && field->blocked(level))) return level;
    const std::int64_t value = field->access.get(level);
    switch (field->kind) {
        case FieldKind::Number:
            // The sum is taken in 64 bits before clamping. With a stride of 5, a value of 3 and
            // LEFT, -2 clamps to a low of 0 instead of wrapping.
            field->access.set(
                level, static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                           value + std::int64_t{field->stride} * step, field->low, field->high)));
            break;
        // A flag toggles whichever direction was pressed.
        case FieldKind::Flag: field->access.set(level, value == 0 ? 1 : 0); break;
        case FieldKind::Word: {
            const auto count = static_cast<std::int64_t>(field->words.size());
            // Adding the count keeps the sum positive: with 3 words, value 0 and LEFT, (0 + 3 - 1)
            // % 3 gives 2, the last word.
            field->access.set(level, static_cast<std::uint32_t>((value + count + step) % count));
            break;
        }
    }
    return level;
}

// Steps past the colours the colour rule refuses the row.
LevelFile colour_changed(LevelFile level, std::size_t row, int step) {
    const LevelField* field = colours_field(row);
    if (field == nullptr) return level;
    std::uint32_t next = field->access.get(level);
    // Colours run 0 to 15 and wrap, so LEFT from 0 gives 15. The first colour the colour rule
    // accepts is taken, and after 16 refusals the level is returned unchanged.
    for (int tries = 0; tries < 16; ++tries) {
        next = (next + 16 + step) % 16;
        LevelFile changed = level;
        field->access.set(changed, next);
        if (!colour_rule(changed)) return changed;
    }
    return level;
}

BuilderOutcome leave() {
    return {builder_outcome::Leave{}, std::nullopt};
}

// The message is shared so that text entry can clear it only when it is this message, and leave
// any other one.
constexpr std::string_view NAME_TAKEN = "A LEVEL HAS THAT NAME";

// Two levels never share a name: the builder refuses one as COPY does.
bool name_taken(CustomContext& context, const LevelFile& level) {
    LevelFolders* folders = context.places.folders();
    // The level list is loaded afresh on each check. Without level folders, no name counts as
    // taken.
    return folders != nullptr && level_name_taken(load_levels(*folders), level);
}

// Saves through the store when there are level folders; nothing happens
// without them. True when saved.
bool save(Builder& b, CustomContext& context, BuilderOutcome& outcome) {
    LevelFolders* folders = context.places.folders();
    if (folders == nullptr) return false;
    StoreMessage failure;
    // The name check runs before writing, so a taken name is never saved over.
    if (name_taken(context, b.level)) failure = std::string(NAME_TAKEN);
    if (!failure) failure = save_level(*folders, b.level);
    if (failure) {
        b.message = *failure;
        // On failure the palette reopens on SAVE, so the message shows where the player chose to
        // save.
        b.menu = builder_menu::Palette{SAVE_ITEM};
        return false;
    }
    b.saved = b.level;
    b.unsaved = false;
    b.message = "SAVED";
    b.menu = builder_menu::Building{};
    // Non-empty initials that differ from the settings are passed up to be remembered there.
    if (!b.level.author.empty() && b.level.author != context.settings.author)
        outcome.remember_author = b.level.author;
    return true;
}

builder_menu::TextEntry name_entry(const LevelFile& level, bool initials, bool save_afterwards,
                                   bool empty) {
    const std::string& text = initials ? level.author : level.name;
    // `empty` starts the entry blank instead of from the current text. The limit is 3 for the
    // initials and 20 for the name.
    return {{empty ? std::string() : text, 0, initials ? 3u : 20u}, initials, save_afterwards};
}

BuilderOutcome update_palette(Builder& b, builder_menu::Palette& palette, const KeyInput& keys,
                              CustomContext& context, FiredKeys fired) {
    if (keys.was_pressed(KeyCode::Escape)) {
        b.menu = builder_menu::Building{};
        return {};
    }
    if (up_or_down(fired)) {
        // Only one of the two flier items is ever skipped, so this loop takes at most two steps.
        do {
            palette.item = step_cyclic(palette.item, PALETTE_ITEMS.size(), fired[Direction::Down]);
        } while (skipped(b.level, palette.item));
        b.message.clear();
        return {};
    }
    if (!choose_pressed(keys, context.settings.keys)) return {};
    if (RuleMessage refusal = palette_refusal(b.level, palette.item)) {
        b.message = *refusal;
        return {};
    }
    BuilderOutcome outcome;
    if (const auto tool = tool_of_item(palette.item)) {
        b.tool = *tool;
        snap_cursor(b);
        b.menu = builder_menu::Building{};
    } else if (palette.item == SETTINGS_ITEM) {
        b.menu = builder_menu::SettingsPage{};
    } else if (palette.item == SAVE_ITEM) {
        // SAVE asks first for whatever is missing: the name if it is empty, otherwise the
        // initials. It opens a blank entry that saves once it is finished.
        if (!b.level.name.empty() && !b.level.author.empty()) {
            save(b, context, outcome);
        } else {
            b.menu = name_entry(b.level, !b.level.name.empty(), true, true);
        }
    } else if (palette.item == EXIT_ITEM) {
        // EXIT leaves at once when nothing is unsaved, and otherwise it opens the exit menu.
        if (!b.unsaved) return leave();
        b.menu = builder_menu::ExitMenu{};
    }
    return outcome;
}

void update_settings_page(Builder& b, builder_menu::SettingsPage& page, const KeyInput& keys,
                          CustomContext& context, FiredKeys fired) {
    const bool choose = choose_pressed(keys, context.settings.keys);
    if (keys.was_pressed(KeyCode::Escape) || (choose && page.row == SETTINGS_BACK_ROW)) {
        b.menu = builder_menu::Palette{SETTINGS_ITEM};
        return;
    }
    if (up_or_down(fired)) {
        page.row = step_cyclic(page.row, SETTINGS_ROWS.size(), fired[Direction::Down]);
        b.message.clear();
        return;
    }
    if (choose) {
        // NAME and INITIALS open their entry on the current text, returning to this page instead
        // of saving. CHOOSE on a field row does nothing.
        if (page.row <= 1) b.menu = name_entry(b.level, page.row == 1, false, false);
        if (page.row == SETTINGS_COLORS_ROW) b.menu = builder_menu::ColoursPage{};
        return;
    }
    // LEFT and RIGHT in the same frame are applied one after the other, each as its own undo step.
    if (fired[Direction::Left]) apply_change(b, settings_changed(b.level, page.row, -1));
    if (fired[Direction::Right]) apply_change(b, settings_changed(b.level, page.row, 1));
}

void update_colours_page(Builder& b, builder_menu::ColoursPage& page, const KeyInput& keys,
                         CustomContext& context, FiredKeys fired) {
    const bool choose = choose_pressed(keys, context.settings.keys);
    if (keys.was_pressed(KeyCode::Escape) || (choose && page.row == COLOURS_BACK_ROW)) {
        // Leaving returns to the settings page on its COLORS row.
        b.menu = builder_menu::SettingsPage{SETTINGS_COLORS_ROW};
        return;
    }
    if (up_or_down(fired)) {
        page.row = step_cyclic(page.row, COLOUR_ROWS.size(), fired[Direction::Down]);
        b.message.clear();
        return;
    }
    if (fired[Direction::Left]) apply_change(b, colour_changed(b.level, page.row, -1));
    if (fired[Direction::Right]) apply_change(b, colour_changed(b.level, page.row, 1));
}

BuilderOutcome update_text_entry(Builder& b, builder_menu::TextEntry& typing, const KeyInput& keys,
                                 CustomContext& context, FiredKeys fired) {
    // The row of the settings page that the entry returns to.
    const std::uint8_t row = typing.initials ? 1 : 0;
    if (keys.was_pressed(KeyCode::Escape)) {
        // ESCAPE discards the typed text. In the save flow it goes back to building without
        // saving.
        if (typing.save_afterwards) {
            b.menu = builder_menu::Building{};
        } else {
            b.menu = builder_menu::SettingsPage{row};
        }
        return {};
    }
    if (up_or_down(fired)) b.message.clear();
    // Nothing more happens until type_text reports the entry finished.
    if (!type_text(typing.entry, keys, context.settings.keys, fired)) return {};
    if (!typing.initials) {
        LevelFile renamed = b.level;
        renamed.name = typing.entry.text;
        // Only names are checked against other levels. Initials may repeat.
        if (name_taken(context, renamed)) {
            // The entry stays open for another name.
            b.message = NAME_TAKEN;
            return {};
        }
        if (b.message == NAME_TAKEN) b.message.clear();
    }
    std::string& field = typing.initials ? b.level.author : b.level.name;
    // A name or initials change sets `unsaved` directly. It adds no undo step and leaves `beaten`
    // as it is, unlike mark_change.
    if (typing.entry.text != field) {
        field = typing.entry.text;
        b.unsaved = true;
    }
    BuilderOutcome outcome;
    if (!typing.save_afterwards) {
        b.menu = builder_menu::SettingsPage{row};
    } else if (!b.level.author.empty()) {
        // The menu is set before saving, so a failed save's palette, with its message, replaces
        // it.
        b.menu = builder_menu::Building{};
        save(b, context, outcome);
    } else {
        // In the save flow with the initials still empty, a blank initials entry follows the name.
        b.menu = name_entry(b.level, true, true, true);
    }
    return outcome;
}

BuilderOutcome update_exit_menu(Builder& b, builder_menu::ExitMenu& menu, const KeyInput& keys,
                                CustomContext& context, FiredKeys fired) {
    if (keys.was_pressed(KeyCode::Escape)) {
        b.menu = builder_menu::Building{};
        return {};
    }
    if (up_or_down(fired)) {
        menu.choice = step_cyclic(menu.choice, EXIT_ITEMS.size(), fired[Direction::Down]);
        b.message.clear();
        return {};
    }
    if (!choose_pressed(keys, context.settings.keys)) return {};
    BuilderOutcome outcome;
    switch (menu.choice) {
        case 0:
            // SAVE AND EXIT leaves only if the save succeeds. A failure shows the palette, and
            // without level folders the exit menu stays open.
            if (save(b, context, outcome)) outcome.action = builder_outcome::Leave{};
            break;
        case 1: return leave();
        default: b.menu = builder_menu::Building{}; break;
    }
    return outcome;
}

}  // namespace

void open_palette(Builder& b) {
    // The palette opens on the current tool. When that tool's item is the skipped flier item, it
    // opens on item 0 instead.
    std::uint8_t item = item_of_tool(b.tool);
    if (skipped(b.level, item)) item = 0;
    b.menu = builder_menu::Palette{item};
}

RuleMessage palette_refusal(const LevelFile& level, std::size_t item) {
    // Only tool items can be refused, by tool_rule. SETTINGS, SAVE and EXIT are always choosable.
    if (const auto tool = tool_of_item(item)) return tool_rule(level, *tool);
    return std::nullopt;
}

std::string flier_reason(const LevelFile& level, bool birds) {
    // The reasons are checked in this order and the first that applies is shown. TOO MANY MOVING
    // is what remains when none of the others do.
    if (!level.fliers.empty() && level.birds != birds)
        return birds ? "LEVEL HAS BATS" : "LEVEL HAS BIRDS";
    if (level.falling > 0) return "FALLING BOMBS ON";
    if (level.hail > 0) return "HAILSTONES ON";
    if (birds && level.burning) return "BURNING FLOORS ON";
    if (level.fliers.size() >= MAX_FLIERS) return "ALL PLACED";
    return "TOO MANY MOVING";
}

const LevelField* settings_field(std::size_t row) {
    if (row < SETTINGS_FIRST_FIELD_ROW) return nullptr;
    // NAME and INITIALS have no field, and later rows are offset by 2. Row 5, for example, asks
    // field_at for settings field 3.
    return field_at(FieldPage::Settings, row - SETTINGS_FIRST_FIELD_ROW);
}

const LevelField* colours_field(std::size_t row) {
    return field_at(FieldPage::Colours, row);
}

std::string settings_value(const LevelFile& level, std::size_t row) {
    if (row == 0) return level.name;
    if (row == 1) return level.author;
    const LevelField* field = settings_field(row);
    if (field == nullptr) return "";
    const std::uint32_t value = field->access.get(level);
    // Numbers show in decimal, while flag and word fields show the text in `shown` indexed by the
    // stored value.
    if (field->kind == FieldKind::Number) return std::to_string(value);
    return std::string(field->shown[value]);
}

std::string settings_hint(const LevelFile& level, std::size_t row) {
    const LevelField* field = settings_field(row);
    if (field == nullptr || !field->blocked) return "";
    // The blocked check's own message is the hint, and it is empty while the row can change.
    return std::string(field->blocked(level).value_or(""));
}

BuilderOutcome update_builder_menu(Builder& b, const KeyInput& keys, CustomContext& context,
                                   FiredKeys fired) {
    // Each dialog state has its own handler. The settings and colours pages never produce an
    // outcome, and Building falls through to an empty one.
    if (auto* palette = std::get_if<builder_menu::Palette>(&b.menu))
        return update_palette(b, *palette, keys, context, fired);
    if (auto* page = std::get_if<builder_menu::SettingsPage>(&b.menu)) {
        update_settings_page(b, *page, keys, context, fired);
    } else if (auto* colours = std::get_if<builder_menu::ColoursPage>(&b.menu)) {
        update_colours_page(b, *colours, keys, context, fired);
    } else if (auto* typing = std::get_if<builder_menu::TextEntry>(&b.menu)) {
        return update_text_entry(b, *typing, keys, context, fired);
    } else if (auto* exit = std::get_if<builder_menu::ExitMenu>(&b.menu)) {
        return update_exit_menu(b, *exit, keys, context, fired);
    }
    return {};
}

}  // namespace zipfoot
