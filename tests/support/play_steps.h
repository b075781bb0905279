// What the play tests step with, and counting what a step reported.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "play/controls.h"
#include "play/play_event.h"

namespace zipfoot::testing {

inline constexpr Controls NONE{};
inline constexpr Controls LEFT{.left = true};
inline constexpr Controls RIGHT{.right = true};
inline constexpr Controls JUMP{.jump = true};
inline constexpr Controls RIGHT_JUMP{.right = true, .jump = true};

inline std::size_t count(const std::vector<PlayEvent>& events, EventCode code) {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [code](PlayEvent e) { return e.code() == code; }));
}

}  // namespace zipfoot::testing
