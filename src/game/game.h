// The game-flow record: everything the game knows, and the per-tick update
// that moves it from screen to screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "game/screen.h"
#include "input/key_input.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "sound/music_player.h"

namespace zipfoot {

// Where the options were opened from, to return there.
struct OptionsReturn {
    bool from_play = false;
    std::uint32_t screen_ticks = 0;
    std::uint8_t start_speed = 0;
    bool paused = false;
    bool confirm_quit = false;
};

struct KeySetup {
    std::uint8_t cursor = 0;  // rows UP, DOWN, LEFT, RIGHT, JUMP, RESET TO DEFAULTS
    bool awaiting_key = false;
    bool key_refused = false;
};

struct GameConfig {
    Settings settings;
    std::uint64_t seed = 1;
    HighScoreTable high_scores;
    // The folder settings.txt and scores.txt are written to; none: never written.
    std::optional<std::filesystem::path> data_folder;
};

class Game {
  public:
    explicit Game(GameConfig config);

    // One tick: the shared start of every update, then the current screen's handler.
    void update(const KeyInput& keys);

    // Moves to a screen with its tick counter at 0.
    void go_to(Screen next);

    // One draw of the 64-bit xorshift generator.
    std::uint64_t next_random();

    // Writes settings.txt when there is a data folder; failures are silent.
    void save_settings() const;

    Settings settings;
    HighScoreTable high_scores;
    std::optional<std::filesystem::path> data_folder;

    Screen screen = Screen::Title;
    std::uint64_t tick_count = 0;
    std::uint32_t screen_ticks = 0;
    bool paused = false;
    bool confirm_quit = false;
    bool god_mode = false;
    bool request_fullscreen_toggle = false;
    bool request_quit = false;

    MusicPlayer music;
    // A tune asked for by the previous tick, started at the next update.
    std::optional<TuneId> queued_tune;

    bool settings_dirty = false;
    OptionsReturn options_return;
    KeySetup key_setup;
    std::uint64_t rng_state;

  private:
    void update_title(const KeyInput& keys);
    void update_options(const KeyInput& keys);
    void update_keys(const KeyInput& keys);
    void leave_options();
};

// The level-menu and GOD MODE chords: Shift held with L or G.
bool level_menu_chord(const KeyInput& keys);
bool god_mode_chord(const KeyInput& keys);

}  // namespace zipfoot
