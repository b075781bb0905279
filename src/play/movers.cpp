// Moving platforms.
#include "play/movers.h"

#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

// Mover coordinates wrap in a byte.
constexpr std::int32_t BYTE = 0xFF;

void bounce(std::vector<Mover>& movers, const MoverBounce& motion) {
    for (Mover& m : movers) {
        // Every mover steps first, then the set makes one turn test. The last mover's x and the
        // first mover's y decide it, and all movers reverse together, so the set keeps its shape.
        // The caller never passes an empty set.
        m.x = (m.x + m.dx) & BYTE;
        m.y = (m.y + m.dy) & BYTE;
    }
    const std::int32_t x = movers.back().x;
    const std::int32_t y = movers.front().y;
    // The turn lines are play-area columns and rows; movers keep sprite
    // coordinates.
    auto on = [](std::int32_t v, const std::array<std::int32_t, 2>& lines, std::int32_t offset) {
        // Only exact equality with a wrapped line counts as reaching it.
        return v == ((lines[0] + offset) & BYTE) || v == ((lines[1] + offset) & BYTE);
    };
    if (on(x, motion.turn_x, SPRITE_DX)) {
        for (Mover& m : movers) m.dx = -m.dx;
    }
    if (on(y, motion.turn_y, SPRITE_DY)) {
        for (Mover& m : movers) m.dy = -m.dy;
    }
}

}  // namespace

void setup_movers(PlayState& state) {
    std::vector<Mover>& movers = state.hazards.movers;
    movers.clear();
    const std::optional<MoverSet>& set = state.level.def.movers;
    if (!set) return;
    // For the path kind this is null, and dx and dy are set by follow_legs when the first leg
    // begins.
    const auto* bouncing = std::get_if<MoverBounce>(&set->motion);
    for (const MoverDef& def : set->movers) {
        Mover m;
        m.x = (def.x + SPRITE_DX) & BYTE;
        m.y = (def.y + SPRITE_DY) & BYTE;
        m.colour = def.colour;
        m.leg = def.start_leg;
        if (bouncing) {
            m.dx = bouncing->step.x;
            m.dy = bouncing->step.y;
        }
        movers.push_back(m);
    }
}

void follow_legs(Mover& mover, const std::vector<MoverLeg>& legs, std::int32_t x_mask,
                 std::int32_t y_mask) {
    // With no legs the mover never moves.
    if (legs.empty()) return;
    if (mover.steps_left <= 0) {
        // A leg index beyond the list, such as an oversized start_leg, starts the loop again at
        // leg 0.
        if (mover.leg >= legs.size()) mover.leg = 0;
        const MoverLeg& leg = legs[mover.leg];
        mover.dx = leg.dx;
        mover.dy = leg.dy;
        // The counter is decremented in this same call, so a leg of n steps moves n times. A leg
        // of 0 steps still moves once: the counter reaches -1 and the next call begins a new leg.
        mover.steps_left = leg.steps;
        mover.leg = static_cast<std::uint8_t>((mover.leg + 1) % legs.size());
    }
    mover.x = (mover.x + mover.dx) & x_mask;
    mover.y = (mover.y + mover.dy) & y_mask;
    --mover.steps_left;
}

void move_movers(PlayState& state) {
    const std::optional<MoverSet>& set = state.level.def.movers;
    std::vector<Mover>& movers = state.hazards.movers;
    // Once the death has run its course, the movers freeze.
    if (!set || movers.empty() || death_finished(state.hero)) return;
    if (const auto* path = std::get_if<MoverPath>(&set->motion)) {
        for (Mover& m : movers) follow_legs(m, path->legs, BYTE, BYTE);
    } else {
        bounce(movers, std::get<MoverBounce>(set->motion));
    }
}

Point mover_carry(const PlayState& state, std::size_t mover) {
    const std::optional<MoverSet>& set = state.level.def.movers;
    const std::vector<Mover>& movers = state.hazards.movers;
    if (!set || mover >= movers.size()) return {};
    const Mover& m = movers[mover];
    // A carrying set moves its rider sideways by dx and never vertically. Any other set moves him
    // only down, by 2 pixels, and only while its dy is positive.
    if (set->carries != 0) return {m.dx, 0};
    return {0, m.dy > 0 ? 2 : 0};
}

void carry_dying_hero(PlayState& state, std::optional<std::uint8_t> touched) {
    Hero& hero = state.hero;
    if (!touched || !hero_dying(hero) || hero.death.finished) return;
    const Point carry = mover_carry(state, *touched);
    // Only the sideways carry is held to the field; the vertical carry is not clamped.
    hero.x = keep_on_field(hero.x + carry.x);
    hero.y += carry.y;
}

void fill_mover_slots(PlayState& state) {
    const std::vector<Mover>& movers = state.hazards.movers;
    // Movers take the slots after slot 0 and one slot per dart. Movers that would pass
    // SPRITE_SLOTS are not shown.
    const std::size_t first = state.darts.darts.size() + 1;
    for (std::size_t i = 0; i < movers.size() && first + i < SPRITE_SLOTS; ++i) {
        const Mover& m = movers[i];
        // The platform's pattern shifts as it travels.
        const auto frame = static_cast<std::uint8_t>(((m.x + m.y) >> 2) & 1);
        state.slots[first + i] = {m.x, m.y, frame, true};
    }
}

}  // namespace zipfoot
