// The level menu: a developer's shortcut to any level, from the title or
// over a level in play.
#include <algorithm>

#include "game/game.h"

namespace zipfoot {

namespace {

// Sixteen rows of a list are shown at once; first_row holds, for each list, the index of the top
// row shown, and the cursor is kept between it and fifteen rows below it.
constexpr std::size_t VISIBLE_ROWS = 16;
// Holding Up or Down moves once on the press; from the 20th held tick it moves again on every 4th
// tick (ticks 20, 24, 28 …).
constexpr std::uint32_t REPEAT_AFTER = 20;
constexpr std::uint32_t REPEAT_EVERY = 4;

}  // namespace

// A list number of 0 gives the built-in table, built once; any other number gives custom_levels.
const std::vector<LevelEntry>& Game::level_menu_list(std::uint8_t list) const {
    return list == 0 ? builtin_list_ : custom_levels;
}

// The menu state starts over from LevelMenu{}, so from the title the cursor is on row 0 of the
// built-in list.
void Game::open_level_menu(bool from_play) {
    // Read afresh: a level played from the builder's list was never in it.
    refresh_custom_levels();
    level_menu = LevelMenu{};
    if (from_play) {
        // The level's timer and pause flag are kept in the overlay, so that Escape can give the
        // level back as it was.
        over_play_.push(overlay::LevelMenu{HeldLevel{screen_ticks, paused}});
        // From play, the menu opens on the list the game is using and on the entry being played.
        level_menu.list = session.custom_mode() ? 1 : 0;
        level_menu.cursor = player().entry;
    }
    const std::size_t size = level_menu_list(level_menu.list).size();
    // The custom list was just read again and may be shorter than before: entry 40 of a list that
    // now holds 10 levels puts the cursor on 9.
    level_menu.cursor = size == 0 ? 0 : std::min(level_menu.cursor, size - 1);
    // Scrolls so the cursor sits on the bottom row shown. Cursor 20 gives a first row of 5, which
    // shows rows 5 to 20.
    level_menu.first_row[level_menu.list] =
        level_menu.cursor < VISIBLE_ROWS ? 0 : level_menu.cursor - (VISIBLE_ROWS - 1);
    go_to(Screen::LevelMenu);
}

void Game::update_level_menu(const KeyInput& keys) {
    LevelMenu& menu = level_menu;
    const GameKeys& bound = settings.keys;
    if (keys.was_pressed(KeyCode::Escape)) {
        // Going back to play sets the screen directly instead of calling go_to, so the level's
        // tick counter is restored rather than set to 0.
        if (const auto* over = over_play_.top<overlay::LevelMenu>()) {
            screen = Screen::Playing;
            screen_ticks = over->held.screen_ticks;
            paused = over->held.paused;
            over_play_.pop<overlay::LevelMenu>();
        } else {
            go_to(Screen::Title);
        }
        return;
    }
    const std::vector<LevelEntry>& shown = level_menu_list(menu.list);
    // Enter or the bound jump key picks the entry. On an empty list the key does nothing, but it
    // still uses the tick.
    if (keys.enter_pressed() || keys.was_pressed(bound[4])) {
        if (!shown.empty()) choose_level_menu_entry();
        return;
    }
    const auto held = [&](KeyCode arrow, KeyCode key) {
        return keys.is_held(arrow) || keys.is_held(key);
    };
    const auto pressed = [&](KeyCode arrow, KeyCode key) {
        return keys.was_pressed(arrow) || keys.was_pressed(key);
    };
    const bool up_held = held(KeyCode::Up, bound[0]);
    const bool down_held = held(KeyCode::Down, bound[1]);
    // Counts the ticks in a row on which Up or Down (arrow or bound key) is held; it drops to 0
    // once neither is held.
    menu.hold_ticks = up_held || down_held ? menu.hold_ticks + 1 : 0;
    const bool repeat = menu.hold_ticks >= REPEAT_AFTER && menu.hold_ticks % REPEAT_EVERY == 0;
    const std::size_t last = shown.empty() ? 0 : shown.size() - 1;
    // Only one move is taken per tick, in this order: up, down, then a change of list.
    if (pressed(KeyCode::Up, bound[0]) || (repeat && up_held)) {
        if (menu.cursor > 0) --menu.cursor;
    } else if (pressed(KeyCode::Down, bound[1]) || (repeat && down_held)) {
        if (menu.cursor < last) ++menu.cursor;
    } else if (pressed(KeyCode::Left, bound[2])) {
        menu.list = 0;
    } else if (pressed(KeyCode::Right, bound[3])) {
        if (!custom_levels.empty()) menu.list = 1;
    }
    // After a change of list the cursor keeps its index but is clamped to the new list: cursor 30
    // on a list of 12 becomes 11.
    const std::size_t size = level_menu_list(menu.list).size();
    menu.cursor = size == 0 ? 0 : std::min(menu.cursor, size - 1);
    // Keep the cursor on one of the sixteen rows shown.
    std::size_t& first = menu.first_row[menu.list];
    if (menu.cursor < first) first = menu.cursor;
    if (menu.cursor >= first + VISIBLE_ROWS) first = menu.cursor - (VISIBLE_ROWS - 1);
}

// The cursor's index is read before the level list is rebuilt. It is valid in `levels` because
// that list is rebuilt from the list the cursor was on.
void Game::choose_level_menu_entry() {
    LevelMenu& menu = level_menu;
    const std::size_t chosen = menu.cursor;
    if (menu.list == 0) {
        reset_level_list();
    } else {
        levels = custom_levels;
        stages = zipfoot::stages(levels);
        session.list = session::CustomLevels{};
    }
    // A full climb of the list: a single custom level in play is one no more.
    session.climb = Climb::Full;
    order = climb_stages(Climb::Full);
    // An entry that lies in no stage falls back to stage 0.
    const std::size_t stage = stage_of(chosen).value_or(0);
    const bool from_play = over_play_.top<overlay::LevelMenu>() != nullptr;
    // From the title, the game becomes one new player. From play, the players keep their scores
    // and lives.
    if (!from_play) {
        players.assign(1, new_player());
        current_player = 0;
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        Player& who = players[i];
        if (i == current_player) {
            enter_stage(who, stage);
            // On that very screen, whatever the selector would pick.
            who.entry = chosen;
            const LevelDef* def = levels[chosen].def();
            who.progress.assign(def != nullptr ? def->bombs.size() : 0, 0);
            who.bonus = starting_bonus(levels[chosen], stage, session.custom_mode());
        } else if (!who.finished) {
            // The others resume at their own climb position, clamped to the last stage of the new
            // order, which may hold fewer stages. Finished players are left as they are.
            enter_stage(who, std::min(who.climb_position, order.size() - 1));
        }
    }
    drop_level_state();
    paused = false;
    // Does nothing when the menu was opened from the title, since no overlay of that kind is on
    // top.
    over_play_.pop<overlay::LevelMenu>();
    queued_tune = TuneId::GetReady;
    go_to(Screen::GetReady);
}

}  // namespace zipfoot
