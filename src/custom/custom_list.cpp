// The custom level list: every level to build on, or the playable levels to
// play, with a menu of actions on a level.
#include "custom/custom_list.h"

#include <algorithm>

#include "custom/level_rules.h"
#include "custom/level_store.h"

namespace zipfoot {

namespace {

// These indices are the positions in LEVEL_ACTIONS (PLAY, EDIT, COPY, EXPORT, DELETE).
// choose_action switches on them, and next_action steps through them.
constexpr std::size_t PLAY = 0;
constexpr std::size_t EDIT = 1;
constexpr std::size_t COPY = 2;
constexpr std::size_t EXPORT = 3;
constexpr std::size_t DELETE = 4;

constexpr std::string_view NOWHERE = "NOWHERE TO KEEP LEVELS";

// Replaces the levels, backup ids and faults wholesale and leaves the cursor alone, so every
// caller clamps it afterwards. In play mode it drops every level that playable_rule refuses, and
// every fault, so that each play-mode row is a playable level.
void load(CustomList& list, CustomContext& context) {
    LevelFolders* folders = context.places.folders();
    // Both folders, always: a level is never hidden because the other
    // folder was written to.
    LoadedLevels loaded = load_level_folders(folders ? std::optional<LevelFolders>(*folders)
                                                     : std::optional<LevelFolders>());
    list.levels = std::move(loaded.levels);
    list.backup_ids = std::move(loaded.in_backup);
    list.faults = std::move(loaded.faults);
    // True only when there are folders and the levels folder is the backup one.
    list.in_backup = folders && levels_folder_is_backup(*folders);
    if (!list.build_mode) {
        std::erase_if(list.levels,
                      [](const LevelFile& level) { return playable_rule(level).has_value(); });
        list.faults.clear();
    }
}

// Pulls the cursor back when a reload shrinks the list. For example, 5 rows with the cursor at 7
// gives 4, and no rows gives 0.
void clamp_cursor(CustomList& list) {
    const std::size_t rows = list.row_count();
    if (list.cursor >= rows) list.cursor = rows == 0 ? 0 : rows - 1;
    keep_row_visible(list.cursor, list.top, LIST_ROWS_SHOWN);
}

// The next allowed action from `item` that way; EDIT, COPY and DELETE are
// always allowed.
std::uint8_t next_action(const LevelFile& level, std::uint8_t item, bool forward) {
    // The loop always moves at least one step. It ends because action_refusal refuses nothing but
    // PLAY and EXPORT.
    std::size_t next = item;
    do {
        next = step_round(next, LEVEL_ACTIONS.size(), forward);
    } while (action_refusal(level, next));
    return static_cast<std::uint8_t>(next);
}

// Escape comes first, then cursor movement, then a choice. A choice with no rows does nothing.
ListOutcome update_list(CustomList& list, const KeyInput& keys, CustomContext& context,
                        FiredKeys fired) {
    if (keys.was_pressed(KeyCode::Escape)) return list_outcome::Leave{};
    if (fired[Direction::Up] || fired[Direction::Down]) {
        list.cursor = step_round(list.cursor, list.row_count(), fired[Direction::Down]);
        keep_row_visible(list.cursor, list.top, LIST_ROWS_SHOWN);
        list.message.clear();
        return list_outcome::Stay{};
    }
    if (!choose_pressed(keys, context.settings.keys) || list.row_count() == 0)
        return list_outcome::Stay{};
    list.message.clear();
    // A fault row can't be chosen, only explained.
    if (const LevelFault* fault = list.fault_at_cursor()) {
        list.message = fault->message;
        return list_outcome::Stay{};
    }
    const LevelFile* level = list.level_at_cursor();
    // In play mode there is no "NEW LEVEL" row and the faults were cleared, so with any rows the
    // cursor is on a level here.
    if (!list.build_mode) return list_outcome::Play{*level};
    // In build mode a level opens the actions menu on EDIT. The remaining row is "NEW LEVEL",
    // which needs folders for its new id.
    if (level != nullptr) {
        list.menu = list_menu::Actions{static_cast<std::uint8_t>(EDIT)};
        return list_outcome::Stay{};
    }
    LevelFolders* folders = context.places.folders();
    if (folders == nullptr) {
        list.message = NOWHERE;
        return list_outcome::Stay{};
    }
    return list_outcome::Edit{
        new_level(new_level_id(*folders, context.rng_state), context.settings.author)};
}

ListOutcome choose_action(CustomList& list, const LevelFile& level, std::size_t item,
                          CustomContext& context) {
    // A refused PLAY or EXPORT only shows why, so the switch below never sees it.
    if (const auto refusal = action_refusal(level, item)) {
        list.message = *refusal;
        return list_outcome::Stay{};
    }
    switch (item) {
        case PLAY: return list_outcome::Play{level};
        case EDIT: return list_outcome::Edit{level};
        case COPY: list.menu = list_menu::CopyName{{level.name, 0, 20}}; break;
        case EXPORT: {
            LevelFolders* folders = context.places.folders();
            if (folders == nullptr) {
                list.message = NOWHERE;
                break;
            }
            // export_level gives either a message or the written file's path. The menu keeps the
            // folder that holds the file.
            const auto exported = export_level(*folders, level);
            if (const auto* message = std::get_if<std::string>(&exported)) {
                list.message = *message;
            } else {
                list.menu =
                    list_menu::Exported{std::get<std::filesystem::path>(exported).parent_path()};
            }
            break;
        }
        case DELETE: list.menu = list_menu::ConfirmDelete{}; break;
        default: break;
    }
    return list_outcome::Stay{};
}

ListOutcome update_actions(CustomList& list, list_menu::Actions& actions, const KeyInput& keys,
                           CustomContext& context, FiredKeys fired) {
    const LevelFile* level = list.level_at_cursor();
    // The cursor can stop being on a level after a reload, and then the menu closes like on
    // Escape.
    if (level == nullptr || keys.was_pressed(KeyCode::Escape)) {
        list.menu = list_menu::List{};
        return list_outcome::Stay{};
    }
    if (fired[Direction::Up] || fired[Direction::Down]) {
        actions.item = next_action(*level, actions.item, fired[Direction::Down]);
        list.message.clear();
        return list_outcome::Stay{};
    }
    if (!choose_pressed(keys, context.settings.keys)) return list_outcome::Stay{};
    list.message.clear();
    const LevelFile chosen = *level;
    return choose_action(list, chosen, actions.item, context);
}

void update_confirm_delete(CustomList& list, list_menu::ConfirmDelete& confirm,
                           const KeyInput& keys, CustomContext& context, FiredKeys fired) {
    if (keys.was_pressed(KeyCode::Escape)) {
        // Escape and "keep" both return to the actions menu with DELETE still highlighted.
        list.menu = list_menu::Actions{static_cast<std::uint8_t>(DELETE)};
        return;
    }
    if (fired[Direction::Up] || fired[Direction::Down]) {
        // Toggles between 0 (keep) and 1 (delete).
        confirm.choice ^= 1;
        return;
    }
    if (!choose_pressed(keys, context.settings.keys)) return;
    const LevelFile* level = list.level_at_cursor();
    LevelFolders* folders = context.places.folders();
    if (confirm.choice == 0 || level == nullptr) {
        list.menu = list_menu::Actions{static_cast<std::uint8_t>(DELETE)};
        return;
    }
    // delete_level returning true counts as failure here, and the menu stays on the actions.
    if (folders == nullptr || delete_level(*folders, *level)) {
        list.message = "CAN'T DELETE IT";
        list.menu = list_menu::Actions{static_cast<std::uint8_t>(DELETE)};
        return;
    }
    // The level is gone, so the list is reloaded and shown again instead of the actions on a
    // missing row.
    reload_custom_list(list, context);
    list.menu = list_menu::List{};
}

void update_copy_name(CustomList& list, list_menu::CopyName& copy, const KeyInput& keys,
                      CustomContext& context, FiredKeys fired) {
    if (keys.was_pressed(KeyCode::Escape)) {
        list.menu = list_menu::Actions{static_cast<std::uint8_t>(COPY)};
        return;
    }
    // Nothing happens until type_text reports the name confirmed.
    if (!type_text(copy.entry, keys, context.settings.keys, fired)) return;
    const LevelFile* level = list.level_at_cursor();
    LevelFolders* folders = context.places.folders();
    if (level == nullptr || folders == nullptr) {
        list.message = NOWHERE;
        return;
    }
    const auto copied =
        copy_level(*folders, list.levels, *level, copy.entry.text, context.rng_state);
    if (const auto* message = std::get_if<std::string>(&copied)) {
        // The entry stays open to try another name.
        list.message = *message;
        return;
    }
    // The id is taken before the reload replaces list.levels. select_level then finds the copy's
    // row among the fresh levels.
    const std::string id = std::get<LevelFile>(copied).id;
    reload_custom_list(list, context);
    select_level(list, id);
    list.menu = list_menu::Actions{static_cast<std::uint8_t>(EDIT)};
    list.message = "COPIED";
}

void update_exported(CustomList& list, const list_menu::Exported& exported, const KeyInput& keys,
                     CustomContext& context) {
    // Enter or the fifth settings key opens the folder, and Escape just closes. Both return to the
    // actions on EXPORT.
    const bool open = keys.enter_pressed() || keys.was_pressed(context.settings.keys[4]);
    if (!open && !keys.was_pressed(KeyCode::Escape)) return;
    // open_folder returning true is treated as failure.
    if (open && context.places.open_folder(exported.folder))
        list.message = "CAN'T OPEN IT - LOOK IN DOCUMENTS";
    list.menu = list_menu::Actions{static_cast<std::uint8_t>(EXPORT)};
}

}  // namespace

std::size_t CustomList::row_count() const {
    // Build mode with 3 levels and 2 faults gives 6 rows. Row 0 is "NEW LEVEL", rows 1–3 are
    // levels and rows 4–5 are faults.
    return levels.size() + faults.size() + (build_mode ? 1 : 0);
}

const LevelFault* CustomList::fault_of_row(std::size_t row) const {
    // With 3 levels in build mode, first is 4, so row 5 gives faults[1] and row 3 gives nullptr.
    // The `row >= first` test keeps the unsigned subtraction from wrapping.
    const std::size_t first = levels.size() + (build_mode ? 1 : 0);
    return row >= first && row - first < faults.size() ? &faults[row - first] : nullptr;
}

const LevelFile* CustomList::level_of_row(std::size_t row) const {
    if (build_mode) {
        // Row 0 is "NEW LEVEL". Later rows shift down one, so row 2 gives levels[1].
        if (row == 0) return nullptr;
        --row;
    }
    return row < levels.size() ? &levels[row] : nullptr;
}

void keep_row_visible(std::size_t cursor, std::size_t& top, std::size_t shown) {
    if (cursor < top) top = cursor;
    // Puts the cursor on the bottom shown row. For example, top 0, shown 10 and cursor 12 give top
    // 3, showing rows 3–12. `shown` must be at least 1.
    if (cursor >= top + shown) top = cursor - (shown - 1);
}

CustomList open_custom_list(CustomContext& context, bool build_mode) {
    CustomList list;
    list.build_mode = build_mode;
    load(list, context);
    clamp_cursor(list);
    // Set after load, so the warning is what the list first shows when there is nowhere to keep
    // levels.
    if (context.places.folders() == nullptr) list.message = NOWHERE;
    return list;
}

void reload_custom_list(CustomList& list, CustomContext& context) {
    load(list, context);
    clamp_cursor(list);
}

void select_level(CustomList& list, std::string_view id) {
    // With no match the cursor stays where it was.
    for (std::size_t row = 0; row < list.row_count(); ++row) {
        const LevelFile* level = list.level_of_row(row);
        if (level != nullptr && level->id == id) {
            list.cursor = row;
            keep_row_visible(list.cursor, list.top, LIST_ROWS_SHOWN);
            return;
        }
    }
}

std::optional<std::string> action_refusal(const LevelFile& level, std::size_t action) {
    // Only PLAY and EXPORT have rules; every other action is always allowed.
    if (action == PLAY) return playable_rule(level);
    if (action == EXPORT) return export_rule(level);
    return std::nullopt;
}

ListOutcome update_custom_list(CustomList& list, const KeyInput& keys, CustomContext& context) {
    // The key repeat updates once per frame, before dispatch, whichever menu is open. Only the
    // list and actions menus can return anything but Stay.
    ++list.frame_count;
    const FiredKeys fired = list.keys.update(keys, context.settings.keys);
    if (std::holds_alternative<list_menu::List>(list.menu))
        return update_list(list, keys, context, fired);
    if (auto* actions = std::get_if<list_menu::Actions>(&list.menu))
        return update_actions(list, *actions, keys, context, fired);
    if (auto* confirm = std::get_if<list_menu::ConfirmDelete>(&list.menu)) {
        update_confirm_delete(list, *confirm, keys, context, fired);
    } else if (auto* copy = std::get_if<list_menu::CopyName>(&list.menu)) {
        update_copy_name(list, *copy, keys, context, fired);
    } else if (const auto* exported = std::get_if<list_menu::Exported>(&list.menu)) {
        update_exported(list, *exported, keys, context);
    }
    return list_outcome::Stay{};
}

}  // namespace zipfoot
