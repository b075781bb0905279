// The keyboard state that each tick reads: keys held, keys newly pressed,
// the speed keys and the menu digits.
#pragma once

#include <cstdint>
#include <vector>

#include "input/key_code.h"

namespace zipfoot {

// What a key event asks of the window itself rather than of the game.
enum class WindowKey : std::uint8_t { None, ToggleFullscreen, CentreWindow };

struct KeyInput {
    std::vector<KeyCode> held;     // down now, in the order they went down
    std::vector<KeyCode> pressed;  // newly pressed since the last tick, in order
    std::int32_t speed_steps = 0;  // minus presses minus plus presses
    std::uint8_t digit = 0;        // the last of 1-8 newly pressed; 0 for none
    bool shift_held = false;
    // Keys newly pressed while a Shift key was down, since the last tick: a
    // chord is taken when its letter arrives, however soon Shift is let go.
    std::vector<KeyCode> pressed_with_shift;

    // One key event from the shell. `repeat_or_synthetic` marks auto-repeat
    // and the system's presses on regaining focus. F11, Alt+Enter and
    // Shift+C act on the window and are not passed on.
    WindowKey key_event(KeyCode key, bool is_press, bool repeat_or_synthetic,
                        bool alt_held = false);

    // The window lost the focus: every key counts as released.
    void focus_lost();

    // After every tick.
    void clear_tick();

    bool is_held(KeyCode key) const;
    bool was_pressed(KeyCode key) const;
    // Shift and the key: the key's press came while Shift was held.
    bool chord_pressed(KeyCode key) const;
    // Enter or keypad Enter.
    bool enter_pressed() const;
};

}  // namespace zipfoot
