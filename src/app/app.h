// The application record and the window shell's event loop: ticks on their
// deadlines, at most one redraw per wake, the window kept in shape.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/audio_output.h"
#include "app/clock.h"
#include "app/gamepads.h"
#include "display/scaler.h"
#include "display/tick_schedule.h"
#include "display/window_shape.h"
#include "game/game.h"
#include "input/key_input.h"
#include "records/data_folders.h"
#include "replay/recording.h"
#include "replay/replayer.h"
#include "vic/font.h"

namespace zipfoot {

class App {
  public:
    // Settings and scores live in the folders the finder names (asked
    // afresh at every write); temporary files that saves cut short left
    // there are removed. Time comes from the monotonic clock in
    // nanoseconds; tests pass their own.
    explicit App(DataFolderFinder data_folder = resolve_data_folders,
                 std::function<std::int64_t()> clock = monotonic_ns);
    // Plays a recording first (--replay): the game starts from its seed,
    // settings and scores, with a copy of the player's custom levels
    // (replay_level_places), writes nothing of the player's, and the
    // keyboard takes over when the recording ends.
    App(DataFolderFinder data_folder, Recording replay,
        std::function<std::int64_t()> clock = monotonic_ns);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the event loop until the window is closed or the title screen
    // quits; returns the process's exit status.
    int run();

    // The steps of the loop, open for tests of the shell. Creating the
    // window shows the first frame at once and then opens the sound.
    void create_window();
    void handle_event(const SDL_Event& event);
    void wait_point();
    bool exit_requested() const { return exit_requested_; }
    SDL_Window* window() const { return window_; }
    Game& game() { return *game_; }
    // Drawing passes, and pictures sent to the window (an unchanged
    // picture is not sent again).
    std::uint64_t redraws() const { return redraws_; }
    std::uint64_t presents() const { return presents_; }
    // The sound device was opened (or found missing).
    bool sound_opened() const { return audio_.has_value(); }
    std::size_t gamepads_open() const { return pads_.count(); }
    const KeyInput& keys() const { return keys_; }

    // Records the game into the file as it is played (--record): written
    // now, again every few seconds, and with its digest at the end. The
    // system's reason when the file can't be written.
    std::optional<std::string> start_recording(const std::filesystem::path& path);
    const std::optional<Recording>& recording() const { return recording_; }
    bool replaying() const { return replayer_.has_value(); }
    // How the replay ended: nothing yet, true when the game came out as recorded.
    std::optional<bool> replay_matched() const { return replay_matched_; }
    // The status the process ends with: a replay's verdict, else success.
    int exit_status() const { return exit_status_; }

  private:
    App(DataFolderFinder data_folder, std::function<std::int64_t()> clock, bool replaying);
    void handle_key(const SDL_KeyboardEvent& key);
    void size_changed();
    void window_framed();
    void tick();
    void apply_display_geometry();
    void request_redraw() { redraw_wanted_ = true; }
    void redraw();
    void resize_client(ClientSize size);
    void set_minimum_size(DisplaySize display);
    void record_placement();
    void toggle_fullscreen();
    void centre_window();
    void place_window(WindowPoint outer);
    void place_as_first_asked();
    void open_sound();
    void show_title();
    void end();
    std::int64_t now() const { return clock_(); }
    void finish_replay();
    // Says the replay's verdict on standard error, once, and keeps its status.
    void judge(ReplayEnding ending);
    // Records what the pads pressed and let go since `before` was held.
    void record_held_changes(const std::vector<KeyCode>& before);
    bool write_recording();

    bool is_fullscreen() const;
    bool is_normal() const;  // neither fullscreen, maximised nor minimised
    static DisplayGeometry wanted_geometry(const Settings& settings);
    std::int64_t period_ns() const;

    std::function<std::int64_t()> clock_;
    std::unique_ptr<Game> game_;
    std::uint64_t seed_ = 1;            // the game's seed at the start
    std::optional<AudioOutput> audio_;  // opened after the first frame is shown
    std::vector<std::uint32_t> frame_;
    Scaler scaler_;
    KeyInput keys_;
    Gamepads pads_;
    std::string title_;  // what the window's title bar shows
    Font font_;
    TickSchedule schedule_;
    DisplayGeometry geometry_;
    std::optional<WindowPlacement> last_window_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* staging_ = nullptr;  // for window surfaces of another pixel format
    bool aspect_locked_by_system_ = false;
    bool exit_requested_ = false;
    bool redraw_wanted_ = false;
    std::uint64_t redraws_ = 0;
    std::uint64_t presents_ = 0;
    const SDL_Surface* shown_surface_ = nullptr;  // where the last picture went
    const void* shown_pixels_ = nullptr;
    // Only a window on a real display has a placement worth keeping.
    bool real_display_ = false;
    // The client height the player chose; the width follows the shape.
    int intended_height_ = 0;
    // A size the shell asked for and when it stops waiting for the answer.
    std::optional<SizeRequest> own_resize_;
    std::int64_t own_resize_until_ = 0;
    // Until when leaving fullscreen may still bring the window back.
    std::int64_t leaving_fullscreen_until_ = 0;
    // Placed before the window manager told the frame's size: placed again
    // once it does (at the saved corner, or centred).
    bool place_when_framed_ = false;
    std::optional<WindowPoint> restored_at_;
    std::int64_t framing_until_ = 0;

    // --replay: the recording and where its keys have got to.
    std::optional<Recording> replay_;
    std::optional<Replayer> replayer_;
    std::optional<bool> replay_matched_;
    int exit_status_ = EXIT_SUCCESS;
    // --record: the game so far and its file.
    std::optional<Recording> recording_;
    std::filesystem::path recording_path_;
    bool recording_failed_ = false;
};

// Stops the program at start-up with a message naming the failed step, on
// standard error and, where somebody may see it, in a message box.
[[noreturn]] void fatal_start_up(const char* step);

// Whether a start-up failure is also shown in a message box: not when
// SDL_VIDEODRIVER (`asked`, a list) names a driver that shows nothing, nor
// when SDL's driver (`current`, null before video starts) is one, nor
// without a desktop session; a headless run must never wait for a click.
bool message_box_wanted(const char* asked, const char* current, bool desktop_session);

// SDL runs without a display (its offscreen or dummy driver) though
// SDL_VIDEODRIVER did not ask for that.
bool display_missing();

}  // namespace zipfoot
