// The screens that lie over a level in play, topmost last: the quit
// question, and the options or level menu opened from play. While any is
// up the level and its music hold still; each knows what returning restores.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace zipfoot {

// The level's own timer and pause flag as they were when it was left.
struct HeldLevel {
    std::uint32_t screen_ticks = 0;
    bool paused = false;
};

namespace overlay {

// "QUIT?" over a level, its get-ready or an end screen of a game.
struct QuitQuestion {};
// The options, and the key setup reached from them.
struct Options {
    HeldLevel held;
    std::uint8_t start_speed = 0;  // as it was: a change applies at the next level
};
// The level menu.
struct LevelMenu {
    HeldLevel held;
};

}  // namespace overlay

using Overlay = std::variant<overlay::QuitQuestion, overlay::Options, overlay::LevelMenu>;

class OverlayStack {
  public:
    void push(Overlay shown) { stack_.push_back(shown); }
    void clear() { stack_.clear(); }
    bool empty() const { return stack_.empty(); }

    // The topmost overlay of that kind, when it is the topmost of all.
    template <typename Kind>
    const Kind* top() const {
        return stack_.empty() ? nullptr : std::get_if<Kind>(&stack_.back());
    }
    // Whether one of that kind lies anywhere in the stack.
    template <typename Kind>
    bool holds() const {
        for (const Overlay& shown : stack_) {
            if (std::holds_alternative<Kind>(shown)) return true;
        }
        return false;
    }
    // Takes the topmost away, when it is of that kind.
    template <typename Kind>
    void pop() {
        if (top<Kind>() != nullptr) stack_.pop_back();
    }

  private:
    std::vector<Overlay> stack_;
};

}  // namespace zipfoot
