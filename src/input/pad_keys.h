// Gamepads as the keys they stand for: the d-pad and the left stick are the
// direction keys, the south button the jump key, Start is Enter and Back is
// Esc. Several pads may be plugged in; any of them drives the game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "input/key_input.h"

namespace zipfoot {

enum class PadButton : std::uint8_t { DpadUp, DpadDown, DpadLeft, DpadRight, South, Start, Back };
enum class PadAxis : std::uint8_t { LeftX, LeftY };

// The left stick pushes a direction beyond STICK_PUSH and lets it go again
// inside the dead zone, within STICK_DEAD_ZONE of the centre; a stick
// resting between the two neither chatters nor drifts.
inline constexpr std::int32_t STICK_PUSH = 16000;
inline constexpr std::int32_t STICK_DEAD_ZONE = 10000;

class PadKeys {
  public:
    // A pad's button went down or up. Directions and jump press the keys
    // bound to those game actions (the arrows and Space unless the player
    // chose others), so a pad plays whatever the keyboard is set to.
    void button(KeyInput& keys, const GameKeys& bound, std::int32_t pad, PadButton which,
                bool down);
    // A stick axis moved; values run from -32768 to 32767, up and left negative.
    void axis(KeyInput& keys, const GameKeys& bound, std::int32_t pad, PadAxis which,
              std::int32_t value);
    // A pad was unplugged: what it held is let go.
    void removed(KeyInput& keys, std::int32_t pad);
    // The window lost the focus (KeyInput has dropped every key): every pad
    // starts again from nothing held.
    void focus_lost();

  private:
    // The actions a pad can hold, each bit one source (d-pad, stick).
    enum Action : std::uint8_t { Up, Down, Left, Right, Jump, Enter, Escape, ACTION_COUNT };
    static constexpr std::uint8_t FROM_BUTTON = 1;
    static constexpr std::uint8_t FROM_STICK = 2;

    struct Pad {
        std::int32_t id;
        std::array<std::uint8_t, ACTION_COUNT> sources{};
    };

    void set(KeyInput& keys, const GameKeys& bound, std::int32_t pad, Action action,
             std::uint8_t source, bool on);
    bool any_pad_holds(Action action) const;
    Pad& pad_of(std::int32_t id);
    // Lets go of a key the pads held once no pad holds its action.
    void release_if_free(KeyInput& keys, Action action);

    std::vector<Pad> pads_;
    // The key each action pressed, released as that key even when the
    // player binds another meanwhile.
    std::array<std::optional<KeyCode>, ACTION_COUNT> pressed_as_{};
};

}  // namespace zipfoot
