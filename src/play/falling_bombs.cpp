// Falling bombs: the start rule, the fall, the burst and its colours.
#include "play/falling_bombs.h"

#include <array>

#include "base/random.h"
#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

constexpr std::int32_t START_Y = -47;
constexpr std::int32_t BOMB_FALL_STEP = 3;
constexpr std::int32_t BURST_BELOW = 165;  // bursts once y passes this
constexpr std::int32_t BURST_SHIFT = 12;   // the burst picture is wider
constexpr std::int32_t RIGHTMOST = 312;
constexpr std::uint8_t FIRST_BURST_FRAME = 4;  // burst stage 1
constexpr std::uint8_t LAST_BURST_FRAME = 7;   // burst stage 4

// The colour each burst stage takes on as it passes to the next: white as it
// bursts, then yellow, red, blue.
constexpr std::array<std::uint8_t, 4> BURST_COLOURS = {1, 7, 2, 6};

// An idle bomb starts only now and then: when the top five bits of the new
// low byte are clear, the next byte picks the place.
void try_start(PlayState& state, FallingBomb& bomb) {
    if ((lfsr_advance(state.lfsr) & 0xF8) != 0) return;
    const std::int32_t m = lfsr_advance(state.lfsr) & 0xFF;
    const std::int32_t x = 2 * m - SPRITE_DX;
    if (x < 0 || x > RIGHTMOST) return;
    bomb = {x, START_Y, 1, state.level.def.falling_bombs->colour, true};
    state.whistle = true;
    state.whistle_y = bomb.y;
}

void burst_on(PlayState& state, FallingBomb& bomb) {
    if (bomb.frame >= LAST_BURST_FRAME) {
        bomb.active = false;
        state.whistle = false;
        return;
    }
    bomb.colour = BURST_COLOURS[bomb.frame - 3];
    ++bomb.frame;
}

}  // namespace

void setup_falling_bombs(PlayState& state) {
    const std::optional<FallingBombs>& set = state.level.def.falling_bombs;
    state.hazards.falling_bombs.assign(set ? set->count : 0, FallingBomb{});
}

void move_falling_bombs(PlayState& state, bool tick, PlayEvents& events) {
    const bool odd_frame = (state.frame_count & 1) != 0;
    const bool dropping = tick && !death_finished(state.hero);
    bool moved = false;
    for (FallingBomb& bomb : state.hazards.falling_bombs) {
        if (bomb.active && bomb.frame >= FIRST_BURST_FRAME) {
            if (odd_frame) burst_on(state, bomb);
            continue;
        }
        if (!dropping) continue;
        if (!bomb.active) {
            try_start(state, bomb);
            continue;
        }
        bomb.y += BOMB_FALL_STEP;
        bomb.frame = (bomb.frame + 1) & 3;
        state.whistle = true;
        state.whistle_y = bomb.y;
        moved = true;
        if (bomb.y > BURST_BELOW) {
            bomb.x -= BURST_SHIFT;
            bomb.colour = BURST_COLOURS[0];
            bomb.frame = FIRST_BURST_FRAME;
            events.push(EventCode::FallingBombBursts);
        }
    }
    if (moved) events.push(EventCode::FallingBomb);
}

}  // namespace zipfoot
