// The keyboard state that each tick reads: keys held, keys newly pressed,
// the speed keys and the menu digits.
#include "input/key_input.h"

#include <algorithm>

namespace zipfoot {

WindowKey KeyInput::key_event(KeyCode key, bool is_press, bool repeat_or_synthetic, bool alt_held) {
    // Alt+Enter is the fullscreen key of desktop games: never also an Enter,
    // not even its auto-repeat.
    if (is_press && alt_held && (key == KeyCode::Enter || key == KeyCode::KeypadEnter)) {
        // Returning before the bookkeeping below means Enter is never recorded as held or pressed
        // while Alt is down.
        return repeat_or_synthetic ? WindowKey::None : WindowKey::ToggleFullscreen;
    }
    if (is_press && !repeat_or_synthetic) {
        // F11 and Shift+C return early as well, so they never enter held or pressed; their
        // releases fall through and erase nothing.
        if (key == KeyCode::F11) return WindowKey::ToggleFullscreen;
        if (key == KeyCode::C && shift_held) return WindowKey::CentreWindow;
    }
    const bool already_held = is_held(key);
    // A press of a key that is already held is not new, so a second press reaches neither pressed
    // nor the digit and speed counters.
    const bool is_new = is_press && !repeat_or_synthetic && !already_held;
    if (is_press) {
        // held keeps each key once, so one release clears it.
        if (!already_held) held.push_back(key);
    } else {
        std::erase(held, key);
    }
    if (key == KeyCode::LeftShift || key == KeyCode::RightShift) shift_held = is_press;
    if (!is_new) return WindowKey::None;

    // Only 1 to 8 set the digit; 0 and 9 are ignored. Pressing 3 then 5 in one tick leaves 5.
    if (const auto number = digit_of(key); number && *number >= 1 && *number <= 8) {
        digit = static_cast<std::uint8_t>(*number);
    }
    // For example, two Minus presses and one Plus in one tick give speed_steps 1.
    if (key == KeyCode::Minus || key == KeyCode::KeypadMinus) ++speed_steps;
    if (key == KeyCode::Equals || key == KeyCode::KeypadPlus) --speed_steps;
    pressed.push_back(key);
    if (shift_held) pressed_with_shift.push_back(key);
    return WindowKey::None;
}

void KeyInput::focus_lost() {
    held.clear();
    shift_held = false;
}

// held and shift_held are left alone and carry over from tick to tick.
void KeyInput::clear_tick() {
    pressed.clear();
    pressed_with_shift.clear();
    speed_steps = 0;
    digit = 0;
}

bool KeyInput::is_held(KeyCode key) const {
    return std::find(held.begin(), held.end(), key) != held.end();
}

bool KeyInput::was_pressed(KeyCode key) const {
    return std::find(pressed.begin(), pressed.end(), key) != pressed.end();
}

bool KeyInput::chord_pressed(KeyCode key) const {
    return std::find(pressed_with_shift.begin(), pressed_with_shift.end(), key) !=
           pressed_with_shift.end();
}

bool KeyInput::enter_pressed() const {
    return was_pressed(KeyCode::Enter) || was_pressed(KeyCode::KeypadEnter);
}

}  // namespace zipfoot
