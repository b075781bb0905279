// Bats and birds: waking, flight, wraps, aim and roosts.
#include "play/fliers.h"

#include <algorithm>
#include <array>

#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

// Bats.
constexpr std::uint8_t HANGING_STATE = 7;  // the folded picture
constexpr std::uint64_t BAT_FRAMES = 6;    // frames between moves
constexpr std::int32_t BAT_DX = 4;
constexpr std::int32_t BAT_DY = 2;
constexpr std::int32_t BAT_BOTTOM = 225;  // below it a bat comes back in at the top
constexpr std::int32_t BAT_TOP_AGAIN = 44;
constexpr std::int32_t BAT_CEILING = 40;      // at or above it a bat turns down
constexpr std::int32_t BAT_LEFT_HALF = 3;     // x / 2 below it: off the left edge
constexpr std::int32_t BAT_RIGHT_HALF = 180;  // x / 2 above it: off the right edge
constexpr std::int32_t BAT_RIGHT_X = 356;
constexpr std::int32_t BAT_LEFT_X = 12;
// The wing beat shows these flight states, one a move.
constexpr std::array<std::uint8_t, 8> WING_STATES = {0, 1, 2, 3, 4, 5, 2, 6};

// Birds.
constexpr std::int32_t BIRD_DX = 4;
constexpr std::int32_t BIRD_CLIMB = 2;
constexpr std::int32_t BIRD_BLOCKED_CLIMB = 1;
constexpr std::int32_t BIRD_TOP = 4;  // above it a bird goes back to its roost
constexpr std::uint8_t BIRD_LEFT = 6;
constexpr std::uint8_t BIRD_RIGHT = 4;
constexpr std::uint8_t BIRD_ROOSTING = 0;

const flier::Hanging* bats_of(const PlayState& state) {
    const std::optional<Fliers>& fliers = state.level.def.fliers;
    return fliers ? std::get_if<flier::Hanging>(&fliers->set.state) : nullptr;
}

// A woken bat drops from its perch, and turns at the hero once it lines up.
void wake(Flier& bat) {
    bat.awake = true;
    bat.dx = 0;
    bat.dy = BAT_DY;
    bat.wing = 0;
    bat.state = WING_STATES[0];
}

void wake_next_bat(PlayState& state) {
    for (Flier& bat : state.hazards.fliers.list) {
        if (!bat.awake) {
            wake(bat);
            return;
        }
    }
}

void move_bat(Flier& bat, const Hero& hero, PlayEvents& events) {
    bat.x = (bat.x + bat.dx) & 0xFFFF;
    bat.y = (bat.y + bat.dy) & 0xFF;

    if (bat.y > BAT_BOTTOM) {
        bat.y = BAT_TOP_AGAIN;
    } else if (bat.y <= BAT_CEILING) {
        bat.dy = BAT_DY;
    }
    if (bat.x / 2 < BAT_LEFT_HALF) {
        bat.x = BAT_RIGHT_X;
    } else if (bat.x / 2 > BAT_RIGHT_HALF) {
        bat.x = BAT_LEFT_X;
    }

    bat.wing = (bat.wing + 1) & 7;
    bat.state = WING_STATES[bat.wing];

    const std::int32_t hero_x = hero.x + 20;
    const std::int32_t hero_y = hero.y + 52;
    std::int32_t dx = bat.dx;
    std::int32_t dy = bat.dy;
    if (bat.y == hero_y) {
        dx = bat.x / 2 < hero_x / 2 ? BAT_DX : -BAT_DX;
        dy = 0;
    } else if (bat.x / 2 == hero_x / 2) {
        dx = 0;
        dy = bat.y < hero_y ? BAT_DY : -BAT_DY;
    }
    if (dx != bat.dx || dy != bat.dy) {
        bat.dx = dx;
        bat.dy = dy;
        events.push(EventCode::BatTurns);
    }
}

void move_bird(Flier& bird, const Hero& hero, PlayEvents& events) {
    const std::int32_t dir = (hero.x + 20) / 2 < bird.x / 2 ? -1 : 1;
    if (bird.blocked) {
        bird.y -= BIRD_BLOCKED_CLIMB;
        bird.state = BIRD_ROOSTING;
    } else {
        const bool on_row = bird.y == hero.y + 52;
        bird.x += dir * BIRD_DX;
        if (on_row) {
            events.push(EventCode::BirdSwoop);
        } else {
            bird.y -= BIRD_CLIMB;
            if (dir > 0) events.push(EventCode::BirdFlap);
        }
        bird.state =
            static_cast<std::uint8_t>((dir < 0 ? BIRD_LEFT : BIRD_RIGHT) + (hero.anim & 1));
    }
    if (bird.y < BIRD_TOP) {
        bird.x = bird.roost.x;
        bird.y = bird.roost.y;
        bird.state = BIRD_ROOSTING;
    }
}

}  // namespace

void setup_fliers(PlayState& state) {
    std::vector<Flier>& fliers = state.hazards.fliers.list;
    fliers.clear();
    state.hazards.fliers.wake_count = 0;
    const std::optional<Fliers>& set = state.level.def.fliers;
    if (!set) return;
    state.hazards.fliers.colour = set->set.colour;
    const flier::Hanging* bats = bats_of(state);
    for (const Point& place : set->places) {
        const Point roost{place.x + SPRITE_DX, place.y + SPRITE_DY};
        fliers.push_back({.x = roost.x,
                          .y = roost.y,
                          .state = bats ? HANGING_STATE : BIRD_ROOSTING,
                          .roost = roost});
    }
    if (!bats || bats->wake_every == 0) return;
    // A life that resumes a level finds awake the bats its defusals woke.
    const auto defused = static_cast<std::size_t>(
        std::count_if(state.defused.begin(), state.defused.end(), [](auto d) { return d != 0; }));
    for (std::size_t i = 0; i < defused / bats->wake_every; ++i) wake_next_bat(state);
    state.hazards.fliers.wake_count = static_cast<std::uint8_t>(defused % bats->wake_every);
}

void count_defusal_for_bats(PlayState& state) {
    const flier::Hanging* bats = bats_of(state);
    if (!bats) return;
    if (++state.hazards.fliers.wake_count < bats->wake_every) return;
    state.hazards.fliers.wake_count = 0;
    wake_next_bat(state);
}

void move_fliers(PlayState& state, bool tick, PlayEvents& events) {
    if (!state.level.def.fliers) return;
    if (bats_of(state)) {
        if (state.frame_count % BAT_FRAMES != 0) return;
        for (Flier& bat : state.hazards.fliers.list) {
            if (bat.awake) move_bat(bat, state.hero, events);
        }
        return;
    }
    if (!tick || death_finished(state.hero)) return;
    for (Flier& bird : state.hazards.fliers.list) move_bird(bird, state.hero, events);
}

}  // namespace zipfoot
