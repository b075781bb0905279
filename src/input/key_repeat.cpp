// Repeating direction keys for the menus of the custom levels and the
// builder, and the text entry over the 40 characters players may type.
#include "input/key_repeat.h"

#include <algorithm>

namespace zipfoot {

namespace {

// These follow Direction's order, as do the first four GameKeys, so one index selects both the
// arrow and the bound key.
constexpr std::array<KeyCode, 4> ARROWS = {KeyCode::Up, KeyCode::Down, KeyCode::Left,
                                           KeyCode::Right};

void append(TextEntry& entry, char c) {
    // At the limit the character is dropped, yet picked_char still returns to the space.
    if (entry.text.size() < entry.limit) entry.text += c;
    entry.picked_char = 0;
}

}  // namespace

bool is_game_key(const GameKeys& bound, KeyCode key) {
    return std::find(bound.begin(), bound.end(), key) != bound.end();
}

std::size_t step_round(std::size_t value, std::size_t count, bool forward) {
    if (count == 0) return 0;
    // For example, value 0 with count 5 going backward gives (0 + 5 - 1) % 5 = 4.
    return forward ? (value + 1) % count : (value + count - 1) % count;
}

bool KeyRepeat::held(const KeyInput& keys, const GameKeys& bound, Direction d) {
    const auto i = static_cast<std::size_t>(d);
    return keys.is_held(ARROWS[i]) || keys.is_held(bound[i]);
}

bool KeyRepeat::pressed(const KeyInput& keys, const GameKeys& bound, Direction d) {
    const auto i = static_cast<std::size_t>(d);
    return keys.was_pressed(ARROWS[i]) || keys.was_pressed(bound[i]);
}

FiredKeys KeyRepeat::update(const KeyInput& keys, const GameKeys& bound) {
    FiredKeys result;
    bool any_held = false;
    for (std::size_t i = 0; i < 4; ++i) any_held = any_held || held(keys, bound, Direction(i));
    // frames_ counts frames held, starting at 0 on the press frame, which fires through pressed.
    // With delay 20 and period 5, repeats fire at counts 20, 25, 30 and so on. period_ must be
    // non-zero.
    const bool repeat = any_held && frames_ >= delay_ && (frames_ - delay_) % period_ == 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto d = static_cast<Direction>(i);
        result.fired[i] = pressed(keys, bound, d) || (repeat && held(keys, bound, d));
    }
    // The count resets only when no direction is held, so sliding from Up to Down without a gap
    // keeps the repeat rhythm.
    frames_ = any_held ? frames_ + 1 : 0;
    return result;
}

bool choose_pressed(const KeyInput& keys, const GameKeys& bound) {
    // bound[4] is the jump key in GameAction order.
    return keys.enter_pressed() || keys.was_pressed(bound[4]);
}

bool type_text(TextEntry& entry, const KeyInput& keys, const GameKeys& bound, FiredKeys fired) {
    constexpr auto COUNT = static_cast<std::uint8_t>(TEXT_CHARACTERS.size());
    // COUNT is 40: Up from 39 wraps to 0, the space, and Down from 0 goes to 39, the '!'.
    if (fired[Direction::Up])
        entry.picked_char = static_cast<std::uint8_t>((entry.picked_char + 1) % COUNT);
    if (fired[Direction::Down])
        entry.picked_char = static_cast<std::uint8_t>((entry.picked_char + COUNT - 1) % COUNT);
    if (fired[Direction::Right] || keys.was_pressed(bound[4]))
        append(entry, TEXT_CHARACTERS[entry.picked_char % COUNT]);
    if ((fired[Direction::Left] || keys.was_pressed(KeyCode::Backspace)) && !entry.text.empty())
        entry.text.pop_back();
    // Keys bound to game actions are skipped, so a letter used as a direction only moves or
    // appends through fired.
    for (const KeyCode key : keys.pressed) {
        if (is_game_key(bound, key)) continue;
        if (const auto letter = letter_of(key)) {
            append(entry, *letter);
        } else if (const auto digit = digit_of(key)) {
            append(entry, static_cast<char>('0' + *digit));
        }
    }
    if (!keys.enter_pressed()) return false;
    const char picked = TEXT_CHARACTERS[entry.picked_char % COUNT];
    if (picked != ' ' && entry.text.size() < entry.limit) entry.text += picked;
    entry.picked_char = 0;
    // Trimming turns "  AB " into "AB", and text of spaces alone into an empty string. last_not_of
    // cannot be npos once first is found.
    const std::size_t first = entry.text.find_first_not_of(' ');
    entry.text = first == std::string::npos
                     ? std::string()
                     : entry.text.substr(first, entry.text.find_last_not_of(' ') - first + 1);
    return true;
}

std::string shown_entry(const TextEntry& entry, std::uint32_t frame_count) {
    char picked = TEXT_CHARACTERS[entry.picked_char % TEXT_CHARACTERS.size()];
    // In frames 0-9 of every 20 the space shows as '-'; in frames 10-19 it shows as itself.
    if (picked == ' ' && frame_count % 20 < 10) picked = '-';
    return entry.text + picked;
}

}  // namespace zipfoot
