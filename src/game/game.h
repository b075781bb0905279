// The game-flow record: everything the game knows, and the per-tick update
// that moves it from screen to screen.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/builder.h"
#include "custom/custom_list.h"
#include "custom/import_screen.h"
#include "custom/level_file.h"
#include "custom/level_places.h"
#include "game/overlay.h"
#include "game/screen.h"
#include "game/session.h"
#include "input/key_input.h"
#include "level/level_entry.h"
#include "level/level_table.h"
#include "play/play_state.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "sound/music_player.h"

namespace zipfoot {

struct KeySetup {
    std::uint8_t cursor = 0;  // rows UP, DOWN, LEFT, RIGHT, JUMP, RESET TO DEFAULTS
    bool awaiting_key = false;
    bool key_refused = false;
};

// One player's game: score, lives and where he is in the climb.
struct Player {
    // The level in progress as the last play tick left it; a lost life
    // resumes from it.
    std::optional<PlaySnapshot> level_state;
    std::vector<std::uint8_t> progress;  // one defused flag per bomb of the level
    std::size_t climb_position = 0;      // index into the order
    std::size_t entry = 0;               // the level list entry being played
    std::uint32_t score = 0;
    std::uint32_t lives = STARTING_LIVES;
    std::uint32_t screen_selector = 4;  // picks the screen of a multi-screen stage
    std::uint32_t bonus = 0;
    std::uint32_t next_extra_life = 10000;
    std::uint8_t speed = 30;  // tenths: ticks per simulation step x 10
    bool speed_pending = false;
    std::uint8_t pending_speed = 0;
    bool finished = false;
    std::uint8_t bonus_clock = 0;  // wraps at 256
    // GOD MODE was on at some time during the level: winning it marks no
    // custom level beaten.
    bool god_mode_seen = false;
};

// The level menu: the built-in list (0) and the custom list (1).
struct LevelMenu {
    std::uint8_t list = 0;
    std::size_t cursor = 0;
    std::array<std::size_t, 2> first_row{};
    std::uint32_t hold_ticks = 0;
};

using DataFolderFinder = std::function<DataFolders()>;

struct GameConfig {
    Settings settings;
    std::uint64_t seed = 1;
    HighScoreTable high_scores;
    // The folders settings.txt and scores.txt are kept in, asked for afresh
    // at every write: the folder found at start-up may stop taking files, or
    // one may appear later. No finder, or no folder: nothing is written.
    DataFolderFinder data_folder;
    // Where custom levels are kept; by default nowhere.
    LevelPlaces places;
};

// What a tick asks of the shell, which owns the window and the process.
struct ShellRequests {
    bool quit = false;
    bool toggle_fullscreen = false;
};

class Game {
  public:
    explicit Game(GameConfig config);

    // One tick: the shared start of every update, then the current screen's
    // handler. Gives what the tick asks of the shell.
    ShellRequests update(const KeyInput& keys);

    // Whether what shows over a level in play holds the sound for this
    // reason. The game never touches the synthesiser's process-wide flags:
    // the shell passes these on after each update.
    bool silenced(MuteReason reason) const;

    // Moves to a screen with its tick counter at 0.
    void go_to(Screen next);

    // The quit question is up, over whatever shows.
    bool quit_question_showing() const {
        return over_play_.top<overlay::QuitQuestion>() != nullptr;
    }
    // Asks the quit question, or takes it away.
    void set_confirm_quit(bool showing);
    // The options (or the key setup from them) were opened from a level in play.
    bool options_over_play() const { return over_play_.holds<overlay::Options>(); }
    // Leaves the level in play for the options, to come back to this moment.
    void open_options_over_play();

    // One draw of the 64-bit xorshift generator.
    std::uint64_t next_random();

    // Writes what this copy changed in the settings over settings.txt as it
    // is now, when there is a data folder: another copy's changes to other
    // settings stay. Failures are silent; the change is written with the next.
    void save_settings();
    // The data folders as they are now.
    DataFolders current_data_folders() const;

    Settings settings;
    HighScoreTable high_scores;
    DataFolderFinder data_folder;
    LevelPlaces places;

    Screen screen = Screen::Title;
    std::uint64_t tick_count = 0;
    std::uint32_t screen_ticks = 0;
    bool paused = false;
    bool god_mode = false;

    MusicPlayer music;
    // A tune asked for by the previous tick, started at the next update.
    std::optional<TuneId> queued_tune;

    bool settings_dirty = false;
    KeySetup key_setup;
    LevelMenu level_menu;
    std::string initials;
    std::uint64_t rng_state;

  private:
    OverlayStack over_play_;
    ShellRequests requests_;  // of the tick being run
    // GOD MODE was on at some time during this game: it enters no high score.
    bool god_mode_in_game_ = false;
    // The jump key was pressed since the last movement step: a tap between
    // two steps still jumps at the next one.
    bool jump_latched_ = false;
    std::vector<LevelEntry> builtin_list_;  // the table, built once
    Settings saved_settings_;               // as this copy last read or wrote them

  public:
    // The game in progress.
    std::vector<LevelEntry> levels;
    std::vector<StageRange> stages;
    std::vector<LevelEntry> custom_levels;  // the custom list; empty until custom levels exist
    Session session;
    std::vector<std::size_t> order;  // stage numbers, counted from 0
    std::vector<Player> players;
    std::size_t current_player = 0;
    std::uint32_t bonus_to_count = 0;
    std::uint32_t per_life_bonus = 0;
    std::uint32_t lives_to_count = 0;
    std::vector<std::size_t> high_score_queue;
    // The level in play, while one is.
    std::optional<PlayState> play;
    // A single custom level chosen from the custom list, waiting on the
    // players' question.
    std::optional<LevelFile> chosen_level;

    // The custom level screens, while they are open.
    std::optional<CustomList> custom_list;
    std::optional<ImportScreen> import_screen;
    std::optional<Builder> builder;

    // The level menu's lists: 0 the built-in levels, 1 the custom list.
    const std::vector<LevelEntry>& level_menu_list(std::uint8_t list) const;

    // Reading the game in progress.
    Player& player() { return players[current_player]; }
    const Player& player() const { return players[current_player]; }
    bool in_game() const { return !players.empty(); }
    // The stage (from 0) that holds a level list entry.
    std::optional<std::size_t> stage_of(std::size_t entry) const;
    // The climbs offered on the climb selection, in order.
    std::vector<Climb> offered_climbs() const;
    // The stages a climb plays, before shuffling.
    std::vector<std::size_t> climb_stages(Climb which) const;

    // The import screen, opened with a level file the game was started
    // with on offer and under the cursor; a file that can't be imported
    // leaves the screen's message for it.
    void open_level_file(const std::filesystem::path& file);

    // Game progress.
    void reset_level_list();
    // The custom levels a climb may use, read afresh from their folder.
    void refresh_custom_levels();
    void start_game(int player_count);
    // A new player as the options start one.
    Player new_player() const;
    // The current player's level from its start, or as a lost life left it.
    void start_level();
    void add_points(std::uint32_t amount);
    void next_player();
    void end_game();
    // The entry of a stage that a screen selector plays.
    std::size_t screen_of_stage(std::size_t stage, std::uint32_t selector) const;

  private:
    void update_title(const KeyInput& keys);
    void go_to_climb_select();
    void open_custom_list(bool build_mode);
    void update_custom_list(const KeyInput& keys);
    void update_import(const KeyInput& keys);
    CustomContext custom_context();
    void play_custom_level(const LevelFile& level);
    void mark_beaten(const LevelFile& level);
    void return_from_custom_game();
    void open_builder(const LevelFile& level);
    void update_builder(const KeyInput& keys);
    void leave_builder();
    void test_in_builder(const LevelFile& level);
    void update_options(const KeyInput& keys);
    void update_keys(const KeyInput& keys);
    void update_climb_select(const KeyInput& keys);
    void update_include_custom(const KeyInput& keys);
    void update_players(const KeyInput& keys);
    void update_get_ready(const KeyInput& keys);
    void update_level_complete();
    void update_tower_cleared();
    void update_mission_completed();
    void update_player_out();
    void update_game_over(const KeyInput& keys);
    void update_new_high_score(const KeyInput& keys);
    void leave_options();
    void open_level_menu(bool from_play);
    void update_level_menu(const KeyInput& keys);
    void choose_level_menu_entry();
    void drop_level_state();
    void update_playing(const KeyInput& keys);
    void play_tick(const KeyInput& keys);
    void handle_event(const PlayEvent& event);
    void level_won();
    void life_lost();
    void toggle_god_mode();
    // The quit confirmation's keys; true when it was showing and used the tick.
    bool handle_confirm_quit(const KeyInput& keys);
    void apply_speed_keys(const KeyInput& keys, bool always_at_once);
    void finish_game_over();
    void enter_stage(Player& who, std::size_t position);
};

// A player's speed in tenths for a start speed of the options: 1-8 give
// 10-80, 0 counts as 1.
constexpr std::uint8_t speed_for_start_speed(std::uint8_t start_speed) {
    return static_cast<std::uint8_t>(start_speed == 0 ? 10
                                                      : (start_speed < 8 ? start_speed : 8) * 10);
}

// The built-in level that leads into the bonus round (TOPPING OUT).
bool leads_to_bonus_round(const LevelEntry& entry);

// The level-menu and GOD MODE chords: Shift held with L or G.
bool level_menu_chord(const KeyInput& keys);
bool god_mode_chord(const KeyInput& keys);

}  // namespace zipfoot
