// The route bot: waypoints turned into held keys, tick by tick.
#include "support/route_bot.h"

namespace zipfoot::testing {

using K = KeyCode;

// Consumed in order by play; a Walk counts only once he stands at its column, while a ClimbTo
// counts as soon as his height matches.
const std::vector<Waypoint> FIRST_SHIFT_ROUTE = {
    Walk{52},    ClimbTo{132},      Walk{164}, Walk{32},         Walk{20},     ClimbTo{84},
    Walk{48},    WalkOff{K::Right}, Walk{228}, Walk{268},        ClimbTo{124}, Walk{292},
    ClimbTo{92}, Walk{248},         Walk{112}, Walk{140},        ClimbTo{58},  Walk{168},
    Walk{36},    ClimbTo{12},       Walk{72},  WalkOff{K::Left}, Walk{268},    ClimbTo{124},
    Walk{292},   ClimbTo{92},       Walk{268}, ClimbTo{4},       Walk{248},    Walk{268},
    ClimbTo{44}, Walk{296},         Walk{268}, ClimbTo{92},      Walk{292},    ClimbTo{124},
    Walk{232}};

// Member order in the header puts own_hands_ before hands_, so the optional already holds the
// driver's hands when hands_ binds to them.
RouteBot::RouteBot(GameDriver& driver) : own_hands_(std::in_place, driver), hands_(*own_hands_) {}

std::size_t RouteBot::play(const std::vector<Waypoint>& route, int max_ticks,
                           const std::function<void(const Game&)>& watch) {
    // Index of the current waypoint, and also the count of waypoints reached that play returns.
    std::size_t next = 0;
    for (int tick = 0; tick < max_ticks; ++tick) {
        const Game& game = hands_.game();
        if (game.screen == Screen::LevelComplete) return next;
        if (stop_when && stop_when(game)) return next;
        // Keys are dropped every tick and step re-holds only what the current waypoint needs, so
        // the tick on which a point is reached runs with no keys held.
        hands_.release_all();
        if (game.screen == Screen::Playing && game.play && next < route.size()) {
            const Hero& hero = game.play->hero;
            // Noted here because step is skipped while he is dying, and a WalkOff needs to know
            // that the death happened.
            if (hero.state == HeroState::Dying) dying_seen_ = true;
            if (hero.state != HeroState::Dying && step(route[next], hero)) {
                ++next;
                held_ticks_ = 0;
            }
        }
        if (game.screen == Screen::GetReady) hands_.tap(KeyCode::Enter);
        hands_.tick();
        if (watch) watch(hands_.game());
    }
    return next;
}

bool RouteBot::step(const Waypoint& point, const Hero& hero) {
    if (const auto* walk = std::get_if<Walk>(&point)) {
        if (hero.x == walk->x && hero.state == HeroState::Standing) return true;
        if (hero.x != walk->x) hands_.hold(hero.x < walk->x ? KeyCode::Right : KeyCode::Left);
        return false;
    }
    if (const auto* climb = std::get_if<ClimbTo>(&point)) {
        if (hero.y == climb->y) return true;
        hands_.hold(hero.y > climb->y ? KeyCode::Up : KeyCode::Down);
        return false;
    }
    if (const auto* hold = std::get_if<Hold>(&point)) {
        // With ticks 3 the keys are held on three calls and the fourth call reports the point
        // reached; ticks 0 is reached at once.
        if (held_ticks_ >= hold->ticks) return true;
        for (const KeyCode key : hold->keys) hands_.hold(key);
        ++held_ticks_;
        return false;
    }
    const auto& off = std::get<WalkOff>(point);
    // Until a death has been seen and he stands in play again, the direction stays held.
    if (dying_seen_ && hands_.game().screen == Screen::Playing &&
        hero.state == HeroState::Standing) {
        dying_seen_ = false;
        return true;
    }
    hands_.hold(off.direction);
    return false;
}

}  // namespace zipfoot::testing
