// The title, options and key-setup handlers.
#include <algorithm>

#include "game/game.h"
#include "records/high_scores.h"

namespace zipfoot {

namespace {

// The first digit key pressed this tick, top row or keypad alike.
std::optional<int> first_digit(const KeyInput& keys) {
    // When several keys come in one tick, the order of keys.pressed decides which digit counts.
    for (const KeyCode key : keys.pressed) {
        if (const auto digit = digit_of(key)) return digit;
    }
    return std::nullopt;
}

bool pressed_or_bound(const KeyInput& keys, KeyCode arrow, KeyCode bound) {
    return keys.was_pressed(arrow) || keys.was_pressed(bound);
}

}  // namespace

// The title tune starts again whenever nothing is playing, so it goes on looping. Only one key is
// acted on per tick, in the order tested below.
void Game::update_title(const KeyInput& keys) {
    if (!music.tune_playing()) music.start_tune(TuneId::Title);
    if (keys.enter_pressed()) {
        music.stop_tune();
        // Going back to the built-in list drops any custom levels that an earlier game added to
        // it.
        reset_level_list();
        go_to_climb_select();
    } else if (keys.was_pressed(KeyCode::O)) {
        go_to(Screen::Options);
    } else if (keys.was_pressed(KeyCode::B)) {
        music.stop_tune();
        open_custom_list(true);
    } else if (keys.was_pressed(KeyCode::I)) {
        music.stop_tune();
        import_screen = open_import_screen(places);
        go_to(Screen::Import);
    } else if (level_menu_chord(keys)) {
        open_level_menu(false);
    } else if (keys.was_pressed(KeyCode::Escape)) {
        // Only asks the shell to quit, through the requests that update returns.
        requests_.quit = true;
    }
}

// Digits pick from the offered climbs in order. With custom levels, 4 is Custom and 5 is Full;
// without them, 4 is Full and 5 is Shuffle. Other digits are ignored.
void Game::update_climb_select(const KeyInput& keys) {
    const std::vector<Climb> climbs = offered_climbs();
    if (const auto digit = first_digit(keys);
        digit && *digit >= 1 && *digit <= static_cast<int>(climbs.size())) {
        const Climb chosen = climbs[*digit - 1];
        // A climb without a single stage (a tower of a table still being
        // filled) would start a game with nothing to play: it is not taken.
        // Over the full table every climb has stages.
        if (climb_stages(chosen).empty()) return;
        // The climb is stored before branching, because start_game reads it from the session.
        session.climb = chosen;
        if (chosen == Climb::Custom) {
            open_custom_list(false);
        } else if (chosen == Climb::Shuffle && !custom_levels.empty()) {
            go_to(Screen::IncludeCustom);
        } else {
            go_to(Screen::Players);
        }
        return;
    }
    if (keys.was_pressed(KeyCode::Escape)) go_to(Screen::Title);
}

void Game::update_include_custom(const KeyInput& keys) {
    if (keys.was_pressed(KeyCode::Y)) {
        // Y puts the custom levels after the built-in ones and works the stages out again.
        // Towers{true} marks the custom levels as included, which decides whether Escape on the
        // players' question resets the list and whether a high score can be entered.
        levels.insert(levels.end(), custom_levels.begin(), custom_levels.end());
        stages = zipfoot::stages(levels);
        session.list = session::Towers{true};
        go_to(Screen::Players);
    } else if (keys.was_pressed(KeyCode::N)) {
        go_to(Screen::Players);
    } else if (keys.was_pressed(KeyCode::Escape)) {
        go_to_climb_select();
    }
}

void Game::update_players(const KeyInput& keys) {
    // Digits 1 to 4 start a game for that many players.
    if (const auto digit = first_digit(keys); digit && *digit >= 1 && *digit <= 4) {
        // A level chosen on the custom list becomes a one-level session here, just before the game
        // starts.
        if (chosen_level) {
            // One custom level from the list: the level list is that level alone.
            levels = {make_playable_level(*chosen_level)};
            stages = zipfoot::stages(levels);
            session = Session{Climb::Custom, session::OneLevel{*chosen_level, false}};
            chosen_level.reset();
        }
        start_game(*digit);
        return;
    }
    if (keys.was_pressed(KeyCode::Escape)) {
        // A level chosen from the custom list goes back to that list instead of the climb
        // selection.
        if (chosen_level && custom_list) {
            chosen_level.reset();
            go_to(Screen::CustomList);
            return;
        }
        if (session.custom_included()) reset_level_list();
        go_to_climb_select();
    }
}

void Game::update_new_high_score(const KeyInput& keys) {
    for (const KeyCode key : keys.pressed) {
        // Letters are added in the order they were pressed, until there are three; any more are
        // dropped.
        if (const auto letter = letter_of(key); letter && initials.size() < 3) initials += *letter;
    }
    if (keys.was_pressed(KeyCode::Backspace) && !initials.empty()) initials.pop_back();
    // Enter needs at least one letter.
    if (!keys.was_pressed(KeyCode::Enter) || initials.empty()) return;
    // The queue holds player indices in player order. The front one is served and removed, and
    // going to the same screen again sets its tick counter to 0 for the next.
    const std::size_t index = high_score_queue.front();
    high_score_queue.erase(high_score_queue.begin());
    enter_high_score_in(current_data_folders(), high_scores, initials, players[index].score);
    initials.clear();
    if (!high_score_queue.empty()) {
        go_to(Screen::NewHighScore);
        return;
    }
    end_game();
}

void Game::update_options(const KeyInput& keys) {
    // Every digit but 9 marks the settings changed, including 3, which only asks the shell to
    // toggle full screen.
    if (const auto digit = first_digit(keys)) {
        if (*digit == 9) {
            key_setup = KeySetup{};
            go_to(Screen::Keys);
            return;
        }
        settings_dirty = true;
        switch (*digit) {
            case 1: settings.video = next_video(settings.video); break;
            case 2: settings.live_speed = !settings.live_speed; break;
            case 3: requests_.toggle_fullscreen = true; break;
            case 4: settings.speed = next_speed(settings.speed); break;
            case 5: settings.volume = next_volume(settings.volume); break;
            case 6: settings.pixels = next_pixels(settings.pixels); break;
            case 7: settings.border = next_border(settings.border); break;
            case 8: settings.border_color = !settings.border_color; break;
            default: break;  // 0 changes nothing but still counts as a change
        }
        return;
    }
    // Over a level in play only Escape goes back; Enter leaves only when the options were opened
    // from the title.
    const bool enter = keys.was_pressed(KeyCode::Enter) && !options_over_play();
    if (keys.was_pressed(KeyCode::Escape) || enter) leave_options();
}

void Game::leave_options() {
    // The settings are written at most once per visit to the options, on leaving.
    if (settings_dirty) {
        save_settings();
        settings_dirty = false;
    }
    const overlay::Options* over = over_play_.top<overlay::Options>();
    if (over == nullptr) {
        go_to(Screen::Title);
        return;
    }
    // The level is restored directly with its held timer and pause flag; go_to would set the tick
    // counter to 0.
    screen = Screen::Playing;
    screen_ticks = over->held.screen_ticks;
    paused = over->held.paused;
    const std::uint8_t saved_speed = over->start_speed;
    over_play_.pop<overlay::Options>();
    // A start speed changed in the options applies at the player's next level, through
    // start_level. With live speed on, that speed, or any earlier pending one, applies at once
    // instead.
    if (settings.speed != saved_speed && in_game()) {
        Player& who = player();
        who.pending_speed = speed_for_start_speed(settings.speed);
        who.speed_pending = true;
    }
    if (settings.live_speed && in_game() && player().speed_pending) {
        player().speed = player().pending_speed;
        player().speed_pending = false;
    }
}

void Game::update_keys(const KeyInput& keys) {
    GameKeys& bound = settings.keys;
    // Rows 0 to 4 are the five actions and row 5 is the reset, so the cursor runs from 0 to 5.
    if (!key_setup.awaiting_key) {
        if (keys.was_pressed(KeyCode::Escape)) {
            go_to(Screen::Options);
        } else if (pressed_or_bound(keys, KeyCode::Up, bound[0])) {
            if (key_setup.cursor > 0) --key_setup.cursor;
        } else if (pressed_or_bound(keys, KeyCode::Down, bound[1])) {
            if (key_setup.cursor < 5) ++key_setup.cursor;
        } else if (keys.enter_pressed() || keys.was_pressed(bound[4])) {
            if (key_setup.cursor < 5) {
                key_setup.awaiting_key = true;
            } else if (reset_keys(bound)) {
                settings_dirty = true;
            }
        }
        return;
    }
    // While waiting for a key, the pressed keys are tried in order. Escape cancels, and a refused
    // key lets the next key of the same tick be tried.
    for (const KeyCode key : keys.pressed) {
        if (key == KeyCode::Escape) {
            key_setup.awaiting_key = false;
            key_setup.key_refused = false;
            return;
        }
        // A key bound to another action swaps places, so the five stay different.
        if (!bind_key(bound, static_cast<GameAction>(key_setup.cursor), key)) {
            key_setup.key_refused = true;
            continue;
        }
        key_setup.awaiting_key = false;
        key_setup.key_refused = false;
        settings_dirty = true;
        return;
    }
}

}  // namespace zipfoot
