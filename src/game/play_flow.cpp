// Around a level in play: getting ready, the keys over a level (quit, pause,
// options, chords, speed), and starting the level.
#include <algorithm>

#include "game/game.h"

namespace zipfoot {

void Game::set_confirm_quit(bool showing) {
    confirm_quit = showing;
    set_muted(MuteReason::QuitConfirmation, showing);
}

bool Game::handle_confirm_quit(const KeyInput& keys) {
    if (!confirm_quit) return false;
    if (keys.was_pressed(KeyCode::Y)) {
        end_game();
    } else if (keys.was_pressed(KeyCode::N) || keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(false);
    }
    return true;
}

void Game::apply_speed_keys(const KeyInput& keys, bool always_at_once) {
    Player& who = player();
    int wanted = 0;
    if (keys.digit >= 1 && keys.digit <= 8) {
        wanted = keys.digit * 10 + keys.speed_steps;
    } else if (keys.speed_steps != 0) {
        wanted = (who.speed_pending ? who.pending_speed : who.speed) + keys.speed_steps;
    } else {
        return;
    }
    const auto speed = static_cast<std::uint8_t>(std::clamp(wanted, 10, 80));
    if (always_at_once || settings.live_speed) {
        who.speed = speed;
        who.speed_pending = false;
    } else {
        who.pending_speed = speed;
        who.speed_pending = true;
    }
}

void Game::update_get_ready(const KeyInput& keys) {
    if (handle_confirm_quit(keys)) return;
    if (keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(true);
        return;
    }
    apply_speed_keys(keys, true);
    // Only the main Enter key cuts the wait short.
    if (screen_ticks >= 150 || keys.was_pressed(KeyCode::Enter)) start_level();
}

}  // namespace zipfoot

namespace zipfoot {

void Game::update_playing(const KeyInput& keys) {
    if (keys.was_pressed(KeyCode::O)) {
        options_return = OptionsReturn{true, screen_ticks == 0 ? 0 : screen_ticks - 1,
                                       settings.speed, paused, confirm_quit};
        set_confirm_quit(false);
        set_muted(MuteReason::OptionsOverPlay, true);
        go_to(Screen::Options);
        return;
    }
    if (handle_confirm_quit(keys)) return;
    if (keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(true);
        return;
    }
    if (keys.was_pressed(KeyCode::P)) paused = !paused;
    if (god_mode_chord(keys)) toggle_god_mode();
    if (level_menu_chord(keys)) {
        open_level_menu(true);
        return;
    }
    if (paused) return;
    apply_speed_keys(keys, false);
    play_tick(keys);
}

}  // namespace zipfoot

namespace zipfoot {

// Until play lands: the level shows as started.
void Game::start_level() {
    Player& who = player();
    if (who.speed_pending) {
        who.speed = who.pending_speed;
        who.speed_pending = false;
    }
    go_to(Screen::Playing);
}

void Game::play_tick(const KeyInput&) {}

void Game::toggle_god_mode() {
    god_mode = !god_mode;
}

void Game::drop_level_state() {}

}  // namespace zipfoot
