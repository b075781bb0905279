// What the game flow makes of each play event: points, a sound effect, the
// whistle started afresh, the death tune.
#pragma once

#include <cstdint>
#include <optional>

#include "play/play_event.h"
#include "play/play_state.h"

namespace zipfoot {

struct EventOutcome {
    std::uint32_t points = 0;
    std::optional<int> effect{};  // the effect number; its argument is the event's byte
    bool restart_whistle = false;
    bool death_tune = false;
    friend bool operator==(const EventOutcome&, const EventOutcome&) = default;
};

// The level in play gives the points of saucers and foes.
EventOutcome event_outcome(const PlayEvent& event, const PlayState& play);

}  // namespace zipfoot
