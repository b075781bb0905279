// Physical keys, independent of the keyboard layout, and the table of key
// names that the key setup shows and the settings file stores.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zipfoot {

// A key by its position on a US keyboard; the shell maps the system's
// physical key codes onto these.
// clang-format off
enum class KeyCode : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadMinus, KeypadPlus, KeypadEnter, KeypadPeriod, KeypadMultiply, KeypadDivide,
    Up, Down, Left, Right,
    Space, LeftCtrl, RightCtrl, Tab,
    Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
    Insert, Delete, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Escape, Backspace, LeftShift, RightShift, Minus, Equals,
    Count,  // not a key: the number of keys above
};
// clang-format on

inline constexpr std::size_t KEY_CODE_COUNT = static_cast<std::size_t>(KeyCode::Count);

// The five game actions, in the order the settings store their keys.
enum class GameAction : std::uint8_t { Up, Down, Left, Right, Jump };
using GameKeys = std::array<KeyCode, 5>;
inline constexpr GameKeys DEFAULT_GAME_KEYS = {KeyCode::Up, KeyCode::Down, KeyCode::Left,
                                               KeyCode::Right, KeyCode::Space};

struct NamedKey {
    std::string_view name;
    KeyCode key;
};

// The 60 keys that may be bound to a game action, in the order the key
// setup lists them.
extern const std::array<NamedKey, 60> KEY_NAMES;

// The name of a bindable key; nothing for every other key.
std::optional<std::string_view> key_name(KeyCode key);
// The key of a name: exact match.
std::optional<KeyCode> key_by_name(std::string_view name);
// The key of a name ignoring ASCII case, as the settings file is read.
std::optional<KeyCode> key_by_name_ignoring_case(std::string_view name);

// The digit 0-9 of a top-row or keypad digit key.
std::optional<int> digit_of(KeyCode key);
// The letter A-Z of a letter key.
std::optional<char> letter_of(KeyCode key);
// The letter key of 'A'-'Z'.
std::optional<KeyCode> key_of_letter(char letter);

}  // namespace zipfoot
