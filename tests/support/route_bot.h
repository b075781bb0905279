// Plays a level through the real game update along a route of waypoints, one
// key set per tick, as a player would.
#pragma once

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "support/game_driver.h"

namespace zipfoot::testing {

// Walk to a column; climb to a height; walk off an edge until a death has
// brought him back to the start (only sensible in GOD MODE); hold keys for a
// number of ticks.
struct Walk {
    std::int32_t x;
};
struct Climb {
    std::int32_t y;
};
struct WalkOff {
    KeyCode direction;
};
struct Hold {
    std::vector<KeyCode> keys;
    int ticks;
};
using Waypoint = std::variant<Walk, Climb, WalkOff, Hold>;

// FIRST SHIFT bomb by bomb: the left side, the right side, the top.
// Walking off an edge is a quick way back to the start while GOD MODE is on.
extern const std::vector<Waypoint> FIRST_SHIFT_ROUTE;

class RouteBot {
  public:
    explicit RouteBot(GameDriver& driver) : driver_(driver) {}

    // Runs for max ticks or until the level is cleared, tapping Enter on the
    // get-ready screen; `watch` sees the game after every tick. Returns how
    // many waypoints were reached.
    std::size_t play(const std::vector<Waypoint>& route, int max_ticks,
                     const std::function<void(const Game&)>& watch = {});

    // Stops the play early when it holds.
    std::function<bool(const Game&)> stop_when;

  private:
    // Holds the keys for one tick; true when the waypoint is reached.
    bool step(const Waypoint& point, const Hero& hero);

    GameDriver& driver_;
    bool dying_seen_ = false;
    int held_ticks_ = 0;
};

}  // namespace zipfoot::testing
