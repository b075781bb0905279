// Repeating direction keys for the menus of the custom levels and the
// builder, and the text entry over the 40 characters players may type.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/key_input.h"

namespace zipfoot {

enum class Direction : std::uint8_t { Up, Down, Left, Right };

// The directions that fired this frame.
struct FiredKeys {
    std::array<bool, 4> fired{};
    bool operator[](Direction d) const { return fired[static_cast<std::size_t>(d)]; }
    bool any() const { return fired[0] || fired[1] || fired[2] || fired[3]; }
};

// A direction (its game key or its arrow key) fires on the frame it goes
// down, then, while held, once the frames counted reach the delay and every
// period frames after. The count runs while any direction is held.
class KeyRepeat {
  public:
    KeyRepeat(std::uint32_t delay, std::uint32_t period) : delay_(delay), period_(period) {}

    FiredKeys update(const KeyInput& keys, const GameKeys& bound);

    static bool held(const KeyInput& keys, const GameKeys& bound, Direction d);
    static bool pressed(const KeyInput& keys, const GameKeys& bound, Direction d);

  private:
    std::uint32_t delay_;
    std::uint32_t period_;
    std::uint32_t frames_ = 0;
};

// Enter, keypad Enter or the jump key.
bool choose_pressed(const KeyInput& keys, const GameKeys& bound);

// One of the five keys the player has bound to the game actions.
bool is_game_key(const GameKeys& bound, KeyCode key);

// The next row of a menu of `count` rows, round from the last to the first
// and back; 0 for an empty menu.
std::size_t step_round(std::size_t value, std::size_t count, bool forward);

// The characters of names and initials; index 0 is the space.
inline constexpr std::string_view TEXT_CHARACTERS = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.!";

struct TextEntry {
    std::string text;
    std::uint8_t picked_char = 0;  // index into TEXT_CHARACTERS
    std::size_t limit = 20;
};

// One frame of typing: UP and DOWN pick a character, RIGHT or JUMP append
// it, letter and digit keys that are no game keys append themselves,
// Backspace or LEFT delete. True when Enter committed the text: the picked
// character appended unless it is the space, then spaces trimmed from both
// ends. Esc is the caller's.
bool type_text(TextEntry& entry, const KeyInput& keys, const GameKeys& bound, FiredKeys fired);

// What a text entry shows: the text and the picked character, its space as
// a "-" in the first half of every 20 frames.
std::string shown_entry(const TextEntry& entry, std::uint32_t frame_count);

}  // namespace zipfoot
