// Physical keys, independent of the keyboard layout, and the table of key
// names that the key setup shows and the settings file stores.
#include "input/key_code.h"

#include <algorithm>

namespace zipfoot {

// F11 is not in this table because KeyInput takes it as the fullscreen key. O and P are left out
// too, as are the digits, Enter and Escape. Lookups scan the table from the front, so the entry
// order is the key setup's order and the first match wins.
const std::array<NamedKey, 60> KEY_NAMES = {{
    {"UP ARROW", KeyCode::Up},
    {"DOWN ARROW", KeyCode::Down},
    {"LEFT ARROW", KeyCode::Left},
    {"RIGHT ARROW", KeyCode::Right},
    {"SPACE", KeyCode::Space},
    {"LEFT CTRL", KeyCode::LeftCtrl},
    {"RIGHT CTRL", KeyCode::RightCtrl},
    {"TAB", KeyCode::Tab},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    // O and P open the options and pause: never bindable.
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"COMMA", KeyCode::Comma},
    {"PERIOD", KeyCode::Period},
    {"SLASH", KeyCode::Slash},
    {"SEMICOLON", KeyCode::Semicolon},
    {"QUOTE", KeyCode::Quote},
    {"LEFT BRACKET", KeyCode::LeftBracket},
    {"RIGHT BRACKET", KeyCode::RightBracket},
    {"BACKSLASH", KeyCode::Backslash},
    {"INSERT", KeyCode::Insert},
    {"DELETE", KeyCode::Delete},
    {"HOME", KeyCode::Home},
    {"END", KeyCode::End},
    {"PAGE UP", KeyCode::PageUp},
    {"PAGE DOWN", KeyCode::PageDown},
    {"KEYPAD .", KeyCode::KeypadPeriod},
    {"KEYPAD *", KeyCode::KeypadMultiply},
    {"KEYPAD /", KeyCode::KeypadDivide},
    {"F1", KeyCode::F1},
    {"F2", KeyCode::F2},
    {"F3", KeyCode::F3},
    {"F4", KeyCode::F4},
    {"F5", KeyCode::F5},
    {"F6", KeyCode::F6},
    {"F7", KeyCode::F7},
    {"F8", KeyCode::F8},
    {"F9", KeyCode::F9},
    {"F10", KeyCode::F10},
    {"F12", KeyCode::F12},
}};

// A linear scan over all 60 entries, so any key missing from the table, such as F11 or Digit5,
// gives nothing.
std::optional<std::string_view> key_name(KeyCode key) {
    for (const NamedKey& named : KEY_NAMES) {
        if (named.key == key) return named.name;
    }
    return std::nullopt;
}

// Compares bytes exactly, so "page up" finds nothing here.
std::optional<KeyCode> key_by_name(std::string_view name) {
    for (const NamedKey& named : KEY_NAMES) {
        if (named.name == name) return named.key;
    }
    return std::nullopt;
}

std::optional<KeyCode> key_by_name_ignoring_case(std::string_view name) {
    // Only the given name is upper-cased; the table's names are already upper case. Bytes outside
    // 'a'-'z' are compared unchanged.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (const NamedKey& named : KEY_NAMES) {
        // The four-iterator std::equal also requires equal lengths, so "PAGE" does not match "PAGE
        // UP".
        if (std::equal(named.name.begin(), named.name.end(), name.begin(), name.end(),
                       [&](char a, char b) { return a == upper(b); })) {
            return named.key;
        }
    }
    return std::nullopt;
}

// Relies on Digit0-Digit9 and Keypad0-Keypad9 being consecutive in KeyCode; for example, Keypad7
// gives 7.
std::optional<int> digit_of(KeyCode key) {
    const auto k = static_cast<int>(key);
    if (k >= int(KeyCode::Digit0) && k <= int(KeyCode::Digit9)) return k - int(KeyCode::Digit0);
    if (k >= int(KeyCode::Keypad0) && k <= int(KeyCode::Keypad9)) return k - int(KeyCode::Keypad0);
    return std::nullopt;
}

std::optional<char> letter_of(KeyCode key) {
    const auto k = static_cast<int>(key);
    // A is enumerator 0, so k is the letter's offset: KeyCode::C is 2, and 'A' + 2 gives 'C'.
    if (k >= int(KeyCode::A) && k <= int(KeyCode::Z)) return static_cast<char>('A' + k);
    return std::nullopt;
}

std::optional<KeyCode> key_of_letter(char letter) {
    // Lower-case letters give nothing; 'Q' - 'A' = 16, which is KeyCode::Q.
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    return static_cast<KeyCode>(letter - 'A');
}

}  // namespace zipfoot
