// The application record and the window shell's event loop: ticks on their
// deadlines, one redraw per wake, the window kept in shape.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/audio_output.h"
#include "display/scaler.h"
#include "display/tick_schedule.h"
#include "display/window_shape.h"
#include "game/game.h"
#include "input/key_input.h"
#include "vic/font.h"

namespace zipfoot {

class App {
  public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs the event loop until the window is closed or the title screen
    // quits; returns the process's exit status.
    int run();

    // The steps of the loop, open for tests of the shell.
    void create_window();
    void handle_event(const SDL_Event& event);
    void wait_point();
    bool exit_requested() const { return exit_requested_; }
    SDL_Window* window() const { return window_; }
    Game& game() { return *game_; }

  private:
    void handle_key(const SDL_KeyboardEvent& key);
    void tick();
    void apply_display_geometry();
    void redraw();
    void record_placement();
    void toggle_fullscreen();
    void centre_window();
    void end();

    bool is_fullscreen() const;
    static DisplayGeometry wanted_geometry(const Settings& settings);
    std::int64_t period_ns() const;

    std::unique_ptr<Game> game_;
    std::optional<AudioOutput> audio_;
    std::vector<std::uint32_t> frame_;
    Scaler scaler_;
    KeyInput keys_;
    Font font_;
    TickSchedule schedule_;
    DisplayGeometry geometry_;
    std::optional<WindowPlacement> last_window_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* staging_ = nullptr;  // for window surfaces of another pixel format
    bool aspect_locked_by_system_ = false;
    bool exit_requested_ = false;
};

// Stops the program at start-up with a message naming the failed step.
[[noreturn]] void fatal_start_up(const char* step);

}  // namespace zipfoot
