// The game-flow record: everything the game knows, and the per-tick update
// that moves it from screen to screen.
#include "game/game.h"

#include "base/random.h"

namespace zipfoot {

// A seed of 0 becomes 1, since a xorshift state of zero stays zero forever. saved_settings_ starts
// equal to settings, so only later changes are written.
Game::Game(GameConfig config)
    : settings(std::move(config.settings)),
      high_scores(std::move(config.high_scores)),
      data_folder(std::move(config.data_folder)),
      places(std::move(config.places)),
      rng_state(config.seed == 0 ? 1 : config.seed),
      builtin_list_(builtin_levels()),
      saved_settings_(settings) {
    // Runs in the constructor body, after builtin_list_ is filled.
    reset_level_list();
}

std::uint64_t Game::next_random() {
    return xorshift_next(rng_state);
}

bool Game::silenced(MuteReason reason) const {
    switch (reason) {
        case MuteReason::QuitConfirmation: return quit_question_showing();
        case MuteReason::OptionsOverPlay: return options_over_play();
        case MuteReason::LevelMenuOverPlay: return over_play_.holds<overlay::LevelMenu>();
        // A modal window belongs to the shell, so the game never reports it.
        case MuteReason::WindowModal: return false;  // the shell's own
    }
    return false;
}

void Game::go_to(Screen next) {
    screen = next;
    // update counts a tick before dispatch, so a screen entered during one tick sees screen_ticks
    // as 1 on its first update.
    screen_ticks = 0;
}

ShellRequests Game::update(const KeyInput& keys) {
    // Requests are cleared each tick, so only this tick's requests are returned.
    requests_ = ShellRequests{};
    ++tick_count;
    ++screen_ticks;
    // Set every tick, so a change of the video setting reaches the music on the next tick.
    music.set_chip_clock(settings.video == Video::Pal ? PAL_CHIP_CLOCK : NTSC_CHIP_CLOCK);
    // A question over the level, or the options or level menu opened from
    // play, hold the music where it is.
    if (over_play_.empty()) music.advance();
    // A queued tune starts after the music has advanced, ahead of the screen's update.
    if (queued_tune) {
        music.start_tune(*queued_tune);
        queued_tune.reset();
    }
    switch (screen) {
        case Screen::Title: update_title(keys); break;
        case Screen::Options: update_options(keys); break;
        case Screen::Keys: update_keys(keys); break;
        case Screen::LevelMenu: update_level_menu(keys); break;
        case Screen::ClimbSelect: update_climb_select(keys); break;
        case Screen::IncludeCustom: update_include_custom(keys); break;
        case Screen::Players: update_players(keys); break;
        case Screen::GetReady: update_get_ready(keys); break;
        case Screen::Playing: update_playing(keys); break;
        case Screen::LevelComplete: update_level_complete(); break;
        case Screen::TowerCleared: update_tower_cleared(); break;
        case Screen::MissionCompleted: update_mission_completed(); break;
        case Screen::PlayerOut: update_player_out(); break;
        case Screen::GameOver: update_game_over(keys); break;
        case Screen::NewHighScore: update_new_high_score(keys); break;
        case Screen::CustomList: update_custom_list(keys); break;
        case Screen::Import: update_import(keys); break;
        case Screen::Builder: update_builder(keys); break;
    }
    return requests_;
}

void Game::save_settings() {
    // The saved copy follows only when writing succeeds, so a failed save is tried again by the
    // next one.
    if (save_settings_changes(current_data_folders(), saved_settings_, settings)) {
        saved_settings_ = settings;
    }
}

DataFolders Game::current_data_folders() const {
    // With no data folder function, the folders are empty.
    if (!data_folder) return {};
    return data_folder();
}

// Chords for the level menu (L) and god mode (G).
bool level_menu_chord(const KeyInput& keys) {
    return keys.chord_pressed(KeyCode::L);
}
bool god_mode_chord(const KeyInput& keys) {
    return keys.chord_pressed(KeyCode::G);
}

}  // namespace zipfoot
