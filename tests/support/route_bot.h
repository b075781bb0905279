// Plays a level through the real game update along a route of waypoints, one
// key set per tick, as a player would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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
struct ClimbTo {
    std::int32_t y;
};
struct WalkOff {
    KeyCode direction;
};
struct Hold {
    std::vector<KeyCode> keys;
    int ticks;
};
using Waypoint = std::variant<Walk, ClimbTo, WalkOff, Hold>;

// What the bot plays with: the keys of a GameDriver, or anything else that
// holds the arrows, Space and Enter and runs ticks.
class BotHands {
  public:
    virtual ~BotHands() = default;
    virtual const Game& game() const = 0;
    virtual void hold(KeyCode key) = 0;
    virtual void tap(KeyCode key) = 0;
    virtual void release_all() = 0;
    virtual void tick() = 0;
};

class RouteBot {
  public:
    explicit RouteBot(GameDriver& driver);
    explicit RouteBot(BotHands& hands) : hands_(hands) {}
    RouteBot(const RouteBot&) = delete;
    RouteBot& operator=(const RouteBot&) = delete;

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

    struct DriverHands : BotHands {
        explicit DriverHands(GameDriver& d) : driver(d) {}
        const Game& game() const override { return driver.game; }
        void hold(KeyCode key) override { driver.hold(key); }
        void tap(KeyCode key) override { driver.tap(key); }
        void release_all() override { driver.release_all(); }
        void tick() override { driver.tick(); }
        GameDriver& driver;
    };
    std::optional<DriverHands> own_hands_;
    BotHands& hands_;
    bool dying_seen_ = false;
    int held_ticks_ = 0;
};

// The whole of FIRST SHIFT, bomb by bomb: the left side, the right side,
// the top. Walking off an edge is a quick way back to the start while GOD
// MODE is on (without it, at the price of a life). The last bomb clears the
// level as he reaches it: the last waypoint is never reached.
extern const std::vector<Waypoint> FIRST_SHIFT_ROUTE;

}  // namespace zipfoot::testing
