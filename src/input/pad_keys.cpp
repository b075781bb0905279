// Gamepads as the keys they stand for.
#include "input/pad_keys.h"

#include <algorithm>

namespace zipfoot {

namespace {

// Directions and jump follow the player's keys; Enter and Esc are fixed.
KeyCode key_for(std::uint8_t action, const GameKeys& bound) {
    // Actions 0 to 4 take the player's keys in GameAction order; 5 is Enter, and 6 or higher is
    // Escape.
    if (action < bound.size()) return bound[action];
    return action == bound.size() ? KeyCode::Enter : KeyCode::Escape;
}

}  // namespace

void PadKeys::button(KeyInput& keys, const GameKeys& bound, std::int32_t pad, PadButton which,
                     bool down) {
    // Indexed in PadButton's order, so South maps to Jump, Start to Enter and Back to Escape.
    static constexpr std::array<Action, 7> ACTION_OF = {Up, Down, Left, Right, Jump, Enter, Escape};
    set(keys, bound, pad, ACTION_OF[static_cast<std::size_t>(which)], FROM_BUTTON, down);
}

void PadKeys::axis(KeyInput& keys, const GameKeys& bound, std::int32_t pad, PadAxis which,
                   std::int32_t value) {
    // Up and left are negative, so LeftX drives Left and Right, and LeftY drives Up and Down.
    const Action negative = which == PadAxis::LeftX ? Left : Up;
    const Action positive = which == PadAxis::LeftX ? Right : Down;
    const Pad& state = pad_of(pad);
    // A stick already holding a direction keeps it until the dead zone. For example, rising to
    // 12000 presses nothing, but once past 16000 the press holds down to 10001 and lets go at
    // 10000.
    const bool negative_held = (state.sources[negative] & FROM_STICK) != 0;
    const bool positive_held = (state.sources[positive] & FROM_STICK) != 0;
    set(keys, bound, pad, negative, FROM_STICK,
        value < -STICK_PUSH || (negative_held && value < -STICK_DEAD_ZONE));
    set(keys, bound, pad, positive, FROM_STICK,
        value > STICK_PUSH || (positive_held && value > STICK_DEAD_ZONE));
}

void PadKeys::removed(KeyInput& keys, std::int32_t pad) {
    const auto gone =
        std::find_if(pads_.begin(), pads_.end(), [pad](const Pad& p) { return p.id == pad; });
    // An unknown pad id changes nothing.
    if (gone == pads_.end()) return;
    pads_.erase(gone);
    // Each action is released only if no remaining pad still holds it.
    for (std::uint8_t a = 0; a < ACTION_COUNT; ++a) release_if_free(keys, static_cast<Action>(a));
}

void PadKeys::focus_lost() {
    // No key events are sent because KeyInput has already dropped its keys; the pads themselves
    // stay listed.
    for (Pad& pad : pads_) pad.sources.fill(0);
    pressed_as_.fill(std::nullopt);
}

void PadKeys::set(KeyInput& keys, const GameKeys& bound, std::int32_t pad, Action action,
                  std::uint8_t source, bool on) {
    std::uint8_t& sources = pad_of(pad).sources[action];
    // Read before the update, so a second source or pad on an action already held sends no further
    // press.
    const bool was_held = any_pad_holds(action);
    sources = on ? static_cast<std::uint8_t>(sources | source)
                 : static_cast<std::uint8_t>(sources & ~source);
    if (!was_held && on) {
        const KeyCode key = key_for(action, bound);
        // The key is taken from the binding at press time and kept, so the later release matches
        // that key.
        pressed_as_[action] = key;
        keys.key_event(key, true, false);
    } else if (!on) {
        release_if_free(keys, action);
    }
}

void PadKeys::release_if_free(KeyInput& keys, Action action) {
    // Nothing happens if the pads never pressed this action or if some pad still holds it.
    if (!pressed_as_[action] || any_pad_holds(action)) return;
    keys.key_event(*pressed_as_[action], false, false);
    pressed_as_[action].reset();
}

bool PadKeys::any_pad_holds(Action action) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [action](const Pad& p) { return p.sources[action] != 0; });
}

PadKeys::Pad& PadKeys::pad_of(std::int32_t id) {
    const auto found =
        std::find_if(pads_.begin(), pads_.end(), [id](const Pad& p) { return p.id == id; });
    if (found != pads_.end()) return *found;
    // An id not yet seen gets a new entry, so a pad is listed from its first event until removed()
    // erases it.
    return pads_.emplace_back(Pad{id});
}

}  // namespace zipfoot
