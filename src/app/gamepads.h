// The gamepads plugged in, through SDL's game controller API and its own
// database of pads: opened as they come, closed as they go, their buttons
// and stick handed to the core as the keys they stand for.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "input/pad_keys.h"

namespace zipfoot {

class Gamepads {
  public:
    // Starts SDL's game controller subsystem (after SDL_Init). Without it the
    // game still plays from the keyboard: false, and pads are never seen.
    static bool start();

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Takes the controller events (plugging in and out, buttons, stick);
    // false for every other event.
    bool handle_event(const SDL_Event& event, KeyInput& keys, const GameKeys& bound);
    void focus_lost() { keys_.focus_lost(); }
    // Pads open now.
    std::size_t count() const { return open_.size(); }

  private:
    void open(int device_index);
    void close(SDL_JoystickID id, KeyInput& keys);

    PadKeys keys_;
    std::vector<SDL_GameController*> open_;
};

// The game's button for a controller button; nothing for buttons the game
// leaves alone.
std::optional<PadButton> pad_button(SDL_GameControllerButton button);

}  // namespace zipfoot
