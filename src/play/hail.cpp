// Hailstones: falling, bouncing into hops, and starting again above the hero.
#include "play/hail.h"

#include <array>

#include "art/sprite_art.h"
#include "base/random.h"
#include "play/play_state.h"

namespace zipfoot {
namespace {

constexpr std::uint8_t FALLING = 255;
constexpr std::int32_t HAIL_FALL_STEP = 2;
constexpr std::int32_t HAIL_START_Y = 25;  // sprite y, above the play area
constexpr std::int32_t GONE_BELOW = 225;

// Two bits of the generator pick a hop: straight up and down (twice as
// likely), to the left, or to the right. A hop is ten steps from its first.
constexpr std::array<std::uint8_t, 4> HOPS = {0, 0, 10, 20};
constexpr std::uint8_t HOP_STEPS = 10;
constexpr std::array<std::int8_t, HOP_STEPS> HOP_DY = {-2, -2, -2, -2, 0, 2, 2, 2, 2, 2};

std::int32_t hop_dx(std::uint8_t step) {
    if (step >= 12 && step <= 16) return -4;
    if (step >= 22 && step <= 26) return 4;
    return 0;
}

}  // namespace

void setup_hail(PlayState& state) {
    state.hazards.hail.list.assign(state.level.def.hail.value_or(0), Hailstone{});
}

void move_hail(PlayState& state, PlayEvents& events) {
    std::vector<Hailstone>& hail = state.hazards.hail.list;
    for (Hailstone& stone : hail) {
        if (!stone.active) continue;
        if (stone.hop == FALLING) {
            stone.y += HAIL_FALL_STEP;
            if (stone.touched) {
                events.push(EventCode::HailBounce);
                stone.hop = HOPS[lfsr_advance(state.lfsr) & 3];
            }
        } else {
            stone.y += HOP_DY[stone.hop % HOP_STEPS];
            stone.x += hop_dx(stone.hop);
            ++stone.hop;
            if (stone.hop % HOP_STEPS == 0) stone.hop = FALLING;
        }
        if (stone.y > GONE_BELOW) stone.active = false;
    }
    // A stone that has gone starts again straight above him.
    for (Hailstone& stone : hail) {
        if (stone.active) continue;
        stone = Hailstone{.x = state.hero.x + 20, .y = HAIL_START_Y, .active = true};
    }
}

// Hailstones keep sprite positions; the dispatcher draws each as a dot.
void fill_hail_slots(PlayState& state) {
    const std::vector<Hailstone>& hail = state.hazards.hail.list;
    const std::size_t first = state.darts.darts.size() + 1;
    for (std::size_t i = 0; i < hail.size() && first + i < SPRITE_SLOTS; ++i) {
        state.slots[first + i] = {hail[i].x, hail[i].y, sprite::Dot, hail[i].active};
    }
}

}  // namespace zipfoot
