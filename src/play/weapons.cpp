// The gun, its shots, and the spear.
#include "play/weapons.h"

#include "art/sprite_art.h"
#include "play/play_state.h"

namespace zipfoot {
namespace {

// Runs on every frame, not only on ticks, so the cooldown counts frames: after a shot with
// cooldown N, the next N calls only count down. The shot takes the first inactive slot; with every
// slot active nothing fires and no event is pushed.
void fire_gun(PlayState& state, const WeaponDef& weapon, Controls controls, PlayEvents& events) {
    WeaponRecords& w = state.hazards.weapon;
    // The gunmen level's gun has no cooldown: its one shot goes whenever free.
    const bool cools = weapon.kind != 1;
    if (cools && w.cooldown > 0) {
        --w.cooldown;
        return;
    }
    const std::optional<Aim> aim = weapon_aim(controls);
    // Jump alone fires nothing: an aim needs a direction held too.
    if (!aim || !controls.jump || hero_dying(state.hero)) return;
    for (Shot& shot : w.shots) {
        if (shot.active) continue;
        // Velocity is the aim times the weapon's step per axis: aim (1, −1) with step (4, 2) gives
        // dx 4, dy −2. Both flags start true.
        shot = {state.hero.x + 20,
                state.hero.y + 52,
                aim->h * weapon.step.x,
                aim->v * weapon.step.y,
                true,
                true};
        if (cools) w.cooldown = weapon.cooldown;
        events.push(EventCode::GunFires);
        return;
    }
}

void throw_spear(PlayState& state, Spear& spear, const WeaponDef& weapon, Controls controls,
                 PlayEvents& events) {
    // h is 0 when both sides or neither are held; the spear flies only sideways, so up and down
    // play no part.
    const std::int32_t h = controls.right == controls.left ? 0 : controls.right ? 1 : -1;
    // A nonzero arc means a spear is in flight, so only one flies at a time.
    if (spear.arc != 0 || !controls.jump || h == 0 || hero_dying(state.hero)) return;
    spear.shot = {state.hero.x + 20, state.hero.y + 52, h * weapon.step.x, 0, true, true};
    spear.arc = 1;
    spear.picture = h > 0 ? 22 : 23;
    events.push(EventCode::SpearThrown);
}

// The spear follows the level's arc, one entry a tick; after the last it is
// gone.
void fly_spear(Spear& spear, const std::vector<std::int32_t>& arc) {
    if (spear.arc == 0) return;
    // arc counts from 1, so arc 0 means at rest. With a three-entry table the spear moves while
    // arc is 1 to 3 and ends on the tick arc reaches 4.
    const std::size_t entry = spear.arc - 1u;
    if (entry >= arc.size()) {
        spear.arc = 0;
        spear.shot.active = false;
        return;
    }
    spear.shot.x = (spear.shot.x + spear.shot.dx) & 0x1FF;
    // Each arc entry is that tick's change in y; x wraps in 9 bits and y in 8.
    spear.shot.y = (spear.shot.y + arc[entry]) & 0xFF;
    spear.shot.fresh = false;
    ++spear.arc;
}

}  // namespace

std::optional<Aim> weapon_aim(Controls c) {
    if ((c.up && c.down) || (c.left && c.right)) return std::nullopt;
    const Aim aim{c.right ? 1 : c.left ? -1 : 0, c.down ? 1 : c.up ? -1 : 0};
    if (aim.h == 0 && aim.v == 0) return std::nullopt;
    return aim;
}

void setup_weapon(PlayState& state) {
    const LevelDef& def = state.level.def;
    WeaponRecords& w = state.hazards.weapon;
    // The records are cleared before the level is checked for a weapon, so a level without one
    // keeps nothing from the last level.
    w.shots.clear();
    w.spear.reset();
    w.cooldown = 0;
    if (!def.weapon) return;
    // A non-empty spear arc picks the spear over the gun.
    if (!def.spear_arc.empty()) {
        w.spear = Spear{};
    } else {
        w.shots.assign(def.weapon->bullets, Shot{});
    }
}

void update_weapon(PlayState& state, Controls controls, bool tick, PlayEvents& events) {
    const LevelDef& def = state.level.def;
    if (!def.weapon) return;
    WeaponRecords& w = state.hazards.weapon;
    if (w.spear) {
        if (!tick) return;
        throw_spear(state, *w.spear, *def.weapon, controls, events);
        // The throw comes first, so a new spear takes its first arc step on the same tick.
        fly_spear(*w.spear, def.spear_arc);
        return;
    }
    fire_gun(state, *def.weapon, controls, events);
    if (!tick) return;
    for (Shot& shot : w.shots) move_shot(shot);
}

bool move_shot(Shot& shot) {
    if (!shot.active) return false;
    const bool fresh = shot.fresh;
    shot.fresh = false;
    shot.x = (shot.x + shot.dx) & 0x1FF;
    const std::int32_t next_y = shot.y + shot.dy;
    // The test uses the wrapped x but only the proposed y: a shot that leaves keeps its new x and
    // its old y.
    if (shot.x - 12 < 0 || shot.x - 12 > 331 || next_y - 6 < 0 || next_y - 6 > 213) {
        shot.active = false;
        return fresh;
    }
    shot.y = next_y;
    return fresh;
}

const SpriteImage& spear_image(const Spear& spear) {
    return sprite_catalogue()[spear.picture == 23 ? sprite::Spear + 1 : sprite::Spear];
}

bool shot_touches(const Shot& shot, const SpriteImage& image, std::int32_t x, std::int32_t y) {
    if (!shot.active) return false;
    return SpriteImage::collides(sprite_catalogue()[sprite::Dot], shot_drawn_x(shot),
                                 shot_drawn_y(shot), image, x, y);
}

void fill_weapon_slots(PlayState& state) {
    const Hazards& h = state.hazards;
    // Shot i goes to slot i + 1; shots beyond the last slot get none.
    for (std::size_t i = 0; i < h.weapon.shots.size() && i + 1 < SPRITE_SLOTS; ++i) {
        const Shot& shot = h.weapon.shots[i];
        state.slots[i + 1] = {shot.x, shot.y, sprite::Dot, shot.active};
    }
    if (h.weapon.spear) {
        // The spear's slot is counted down from the top past the n robots, for example slot
        // SPRITE_SLOTS − 1 − n. When the robots leave no slot above 0, the spear gets no slot.
        const std::size_t n = h.robots.list.size();
        if (n + 1 >= SPRITE_SLOTS) return;
        const Spear& spear = *h.weapon.spear;
        state.slots[SPRITE_SLOTS - 1 - n] = {spear.shot.x, spear.shot.y, spear.picture,
                                             spear.arc != 0};
    }
}

}  // namespace zipfoot
