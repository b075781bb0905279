// Burning floors: the burn mark bitten out of the walkway, the flame and its
// ageing.
#include "play/burning.h"

#include "art/sprite_art.h"
#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

constexpr std::uint8_t FLAME_PICTURES = 5;

// The flame rests one tick in four; on the others it shows its next picture,
// and goes out after the last. It keeps the hero's clock, so a jump leaves it
// behind at every game speed as it does at the fastest.
void age_flame(Flame& flame) {
    if (!flame.active) return;
    ++flame.age;
    if ((flame.age & 3) == 0) return;
    if (flame.picture + 1 >= FLAME_PICTURES) {
        flame.active = false;
        return;
    }
    ++flame.picture;
}

void burn(PlayState& state, const BurningFloors& burning, PlayEvents& events) {
    const Hero& hero = state.hero;
    const Point at{hero.x + burning.burn_offset.x, hero.y + burning.burn_offset.y};
    if (at.x < 0) return;
    // What is due of a defusal goes in first, so that the log replays alike.
    draw_due_changes(state.changes, state.terrain.map);
    const TerrainEdit mark = BurnMark{at};
    apply_edit(state.level, mark, state.terrain.map);
    state.terrain.log.push_back(mark);
    state.hazards.flame = {
        .active = true, .x = hero.x + burning.flame_offset.x, .y = hero.y + burning.flame_offset.y};
    events.push(EventCode::FloorBurns);
}

}  // namespace

void burn_floors(PlayState& state, bool tick, PlayEvents& events) {
    const std::optional<BurningFloors>& burning = state.level.def.burning;
    if (!burning) return;
    if (!tick) return;
    age_flame(state.hazards.flame);
    const Hero& hero = state.hero;
    if (hero.state == HeroState::Jumping && hero.jump_frame == 1) {
        burn(state, *burning, events);
    }
}

void fill_flame_slot(PlayState& state) {
    if (!state.level.def.burning) return;
    const Flame& flame = state.hazards.flame;
    state.slots[7] = {flame.x + SPRITE_DX, flame.y + SPRITE_DY,
                      static_cast<std::uint8_t>(sprite::Flame + flame.picture), flame.active};
}

}  // namespace zipfoot
