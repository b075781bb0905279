// The hero's movement against the terrain map, and his death.
#include "play/hero.h"

#include "base/random.h"

namespace zipfoot {
namespace {

// The hero's sprite is in the play area: only then are the body rows probed.
bool sprite_on_field(const Hero& hero) {
    return hero.x - 4 >= 0 && hero.x - 4 <= 307 && hero.y >= -13 && hero.y <= 170;
}

bool feet_probed(const Hero& hero) {
    return hero.x - 4 >= 0 && hero.x - 4 <= 307 && hero.y >= -13;
}

// A ladder or down-rope cell counts when its 8-pixel block starts left of the
// probed columns or at the first of them, or when the whole block lies within
// them and all of it is ladder on that row (a rung; a rope is too narrow to
// fill one). Counting a block that starts at the first column lets a hero at
// the slide column of a rope on a block's edge find it.
bool passes_ladder_test(const TerrainMap& map, int column, int row, int first, int last) {
    const int block = column & ~7;
    if (block <= first) return true;
    if (block + 7 > last) return false;
    for (int c = block; c < block + 8; ++c) {
        if (map.cell(c, row) != terrain::Climb) return false;
    }
    return true;
}

void probe_row(const TerrainMap& map, int row, int first, int last, bool body_row, Probe& probe) {
    if (row < 0 || row >= TERRAIN_HEIGHT) return;
    for (int c = first; c <= last; ++c) {
        if (c < 0 || c >= TERRAIN_WIDTH) continue;
        const std::uint8_t value = map.cell(c, row);
        if (value == terrain::Surface) {
            probe.surface = true;
            probe.body = probe.body || body_row;
        } else if (value == terrain::Climb && !probe.ladder) {
            probe.ladder = passes_ladder_test(map, c, row, first, last);
        }
    }
}

// A ladder or rope cell on one row of the columns given, by the ladder test.
bool climbable_on_row(const TerrainMap& map, int row, int first, int last) {
    Probe probe;
    probe_row(map, row, first, last, false, probe);
    return probe.ladder;
}

bool surface_under_feet(const Hero& hero, const TerrainMap& map) {
    const int row = hero.y + 13;
    if (row < 0 || row >= TERRAIN_HEIGHT) return false;
    for (int c = hero.x; c <= hero.x + 7; ++c) {
        if (c >= 0 && c < TERRAIN_WIDTH && map.cell(c, row) == terrain::Surface) return true;
    }
    return false;
}

bool in_list(const std::vector<std::int32_t>& columns, std::int32_t x) {
    for (std::int32_t c : columns) {
        if (c == x) return true;
    }
    return false;
}

// The ladder column to snap to: a climbable mover's within 4 pixels first,
// else the last listed ladder column within 4 pixels.
std::optional<std::int32_t> climb_column(const Hero& hero, const HeroRules& rules) {
    auto near = [&](std::int32_t column) { return column - hero.x < 5 && hero.x - column < 5; };
    if (rules.mover_column && near(*rules.mover_column)) return rules.mover_column;
    const std::vector<std::int32_t>& columns = rules.level->ladder_columns;
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
        if (near(*it)) return *it;
    }
    return std::nullopt;
}

// On a ladder or rope he climbs: at a climbable mover's column, or at a
// ladder's or down-rope's column with that very ladder or rope beside him.
// The columns are the level's, at any height: a column of a ladder far above
// or below is no hold here.
bool at_climbing_column(const Hero& hero, const TerrainMap& map, const HeroRules& rules) {
    if (rules.mover_column && *rules.mover_column == hero.x) return true;
    const bool ladder_column = in_list(rules.level->ladder_columns, hero.x);
    const bool slide_column = in_list(rules.level->slide_columns, hero.x);
    if (!ladder_column && !slide_column) return false;
    auto climb = [&](int c, int r) { return map.cell_or_empty(c, r) == terrain::Climb; };
    for (int r = hero.y + 2; r <= hero.y + 13; ++r) {
        // A ladder's two rails, 4 pixels each side of the 8 he fills.
        if (ladder_column && climb(hero.x - 2, r) && climb(hero.x + 9, r)) return true;
        if (slide_column) {
            for (int c = hero.x; c < hero.x + 4; ++c) {
                if (climb(c, r)) return true;
            }
        }
    }
    return false;
}

// Applies the jump's current step, unless it would carry him out of the
// bottom of the play area: then he dies where he is.
void take_jump_step(Hero& hero, PlayEvents& events) {
    const std::uint32_t f = hero.jump_frame;
    const std::int32_t x = keep_on_field(hero.x + hero.jump_dir * JUMP_DX[f]);
    const std::int32_t y = hero.y + JUMP_DY[f];
    if (y >= BODY_GONE_Y) {
        kill_hero(hero, events);
        return;
    }
    hero.x = x;
    hero.y = y;
    ++hero.jump_frame;
    // Over without ground: the next step's probe starts a fall.
    if (hero.jump_frame >= JUMP_STEPS) hero.state = HeroState::Standing;
}

// One step of a jump in progress; true when it took the step (the movement
// step ends there), false when the jump has ended and the step goes on.
bool continue_jump(Hero& hero, const TerrainMap& map, const Probe& probe, const HeroRules& rules,
                   PlayEvents& events) {
    if (hero.jump_frame >= 7) {
        if (probe.surface) {
            hero.state = HeroState::Standing;
            events.push(EventCode::Land);
            return false;
        }
        if (hero.jump_dir != 0 && probe.ladder && at_climbing_column(hero, map, rules)) {
            hero.state = HeroState::Climbing;
            return false;
        }
    }
    if (hero.jump_frame >= JUMP_STEPS) {
        hero.state = HeroState::Standing;
        return false;
    }
    take_jump_step(hero, events);
    return true;
}

void start_jump(Hero& hero, std::int32_t dir, PlayEvents& events) {
    if (dir != 0) {
        hero.pose = pose::RunningJump;
        hero.facing_right = dir > 0;
    } else {
        hero.pose = pose::StandingJump;
    }
    hero.jump_dir = dir;
    hero.jump_frame = 0;
    hero.state = HeroState::Jumping;
    events.push(EventCode::Jump);
    take_jump_step(hero, events);
}

void face_and_step(Hero& hero, std::int32_t dir) {
    hero.facing_right = dir > 0;
    hero.pose = dir > 0 ? pose::WalkRight : pose::WalkLeft;
    hero.x += 4 * dir;
}

// Everything after the jump: falling, landing, jumping, climbing, walking,
// ropes and slopes.
void move_on_ground(Hero& hero, const TerrainMap& map, const Probe& probe, const HeroRules& rules,
                    Controls controls, PlayEvents& events) {
    const std::int32_t h = controls.right == controls.left ? 0 : controls.right ? 1 : -1;
    const bool up_only = controls.up && !controls.down && !controls.left && !controls.right;
    const bool down_only = controls.down && !controls.up && !controls.left && !controls.right;

    // A ladder bears him where he climbs it (at its column, or on a
    // climbable mover) and where its rails or a rung are under his feet; a
    // ladder that only reaches into his body beside him, over a gap, holds
    // nobody up.
    const bool at_column = at_climbing_column(hero, map, rules);
    const bool ladder_bears = probe.ladder && (at_column || rules.on_mover || probe.underfoot);
    if (!probe.surface && !ladder_bears) {
        if (hero.state == HeroState::Falling) {
            kill_hero(hero, events);
            return;
        }
        hero.state = HeroState::Falling;
        events.push(EventCode::StartFall);
        hero.y += 2;
        if (h != 0) {
            face_and_step(hero, h);
            if ((hero.anim & 1) == 0) events.push(EventCode::Step);
        }
        return;
    }

    if (hero.state == HeroState::Falling) events.push(EventCode::Land);
    hero.state = HeroState::Standing;
    hero.pose = pose::Stand;

    if (controls.jump && !rules.jump_fires_weapon) {
        if (up_only) {
            start_jump(hero, 0, events);
            return;
        }
        if (h != 0) {
            start_jump(hero, h, events);
            return;
        }
        if (!controls.down) {
            start_jump(hero, 0, events);
            return;
        }
        // Down with jump and no direction: the key does nothing.
    }

    if (probe.ladder && (up_only || down_only)) {
        const std::optional<std::int32_t> column = climb_column(hero, rules);
        if (column && hero.y != 170) {
            hero.x = *column;
            const std::int32_t v = up_only ? -1 : 1;
            // A climb ends where the ladder does: at the top with his head
            // past its last rung, at the bottom with his feet on what it
            // stands on. There he rests as at any ladder, with no bobbing.
            // A mover's ladder is not in the terrain: it has no ends here.
            const bool on_mover_column = rules.mover_column && *column == *rules.mover_column;
            const int ahead = v < 0 ? hero.y + 2 : hero.y + 13;
            if (on_mover_column || climbable_on_row(map, ahead, hero.x - 2, hero.x + 9)) {
                if (hero.y + 2 * v <= 165) {
                    hero.y += 2 * v;
                    hero.pose = pose::Ladder;
                    if ((hero.anim & 1) != 0) events.push(EventCode::ClimbStep);
                    hero.state = HeroState::Climbing;
                }
                return;
            }
        }
        // No column, or the ladder's end: on to the ropes (there is no
        // sideways input to walk with).
    }

    // He walks on a walkway, and off the rails he stands on beside a
    // ladder's column; on the ladder itself he does not step into the air.
    if (h != 0 && (probe.surface || (probe.underfoot && !at_column))) {
        face_and_step(hero, h);
        if ((hero.anim & 1) == 0) events.push(EventCode::Step);
    }

    if (probe.ladder) {
        if (in_list(rules.level->slide_columns, hero.x)) {
            // A slide stops on a walkway where the rope ends, rather than
            // sinking into it and being lifted out again; he stands there.
            const bool rope_ends_here = surface_under_feet(hero, map) &&
                                        !climbable_on_row(map, hero.y + 13, hero.x, hero.x + 7);
            if (!rope_ends_here) {
                hero.y += 2;
                hero.pose = pose::Rope;
            }
        } else if (hero.pose == pose::Stand) {
            hero.pose = pose::StandingJump;
        }
    } else if (probe.body) {
        hero.y -= 2;
        if (hero.pose == pose::Stand) hero.pose = pose::Rope;
    }

    if (hero.pose == pose::Rope || hero.pose == pose::Ladder || hero.pose == pose::StandingJump) {
        if (hero.y < -13 || hero.y > 170) {
            hero.state = HeroState::Climbing;
        } else {
            hero.state = surface_under_feet(hero, map) ? HeroState::Standing : HeroState::Climbing;
        }
    }
}

}  // namespace

Hero hero_at_start(const CompiledLevel& level) {
    Hero hero;
    hero.x = level.start_pos.x;
    hero.y = level.start_pos.y;
    hero.prev_x = hero.x;
    hero.prev_y = hero.y;
    hero.sprite = pose_code(hero.pose, hero.anim, hero.facing_right);
    return hero;
}

Probe probe_terrain(const Hero& hero, const TerrainMap& map) {
    Probe probe;
    const bool wide =
        hero.pose == pose::Ladder || hero.pose == pose::StandingJump || hero.pose == pose::WalkLeft;
    if (sprite_on_field(hero)) {
        const int first = wide ? hero.x - 2 : hero.x;
        const int last = wide ? hero.x + 9 : hero.x + 7;
        for (int r = 2; r <= 8; r += 2) probe_row(map, hero.y + r, first, last, true, probe);
        probe_row(map, hero.y + 10, hero.x, hero.x + 7, true, probe);
    }
    if (feet_probed(hero)) {
        probe_row(map, hero.y + 13, hero.x, hero.x + 7, false, probe);
        probe.underfoot = climbable_on_row(map, hero.y + 13, hero.x, hero.x + 7);
    }
    return probe;
}

std::uint8_t pose_code(std::uint8_t pose, std::uint8_t anim, bool facing_right) {
    switch (pose) {
        case pose::Rope: return static_cast<std::uint8_t>(33 + (anim & 1));
        case pose::Ladder: return static_cast<std::uint8_t>(35 + (anim & 3));
        case pose::StandingJump: return 35;
        case pose::WalkRight: return static_cast<std::uint8_t>(39 + (anim & 3));
        case pose::WalkLeft: return static_cast<std::uint8_t>(43 + (anim & 3));
        case pose::RunningJump: return facing_right ? 47 : 48;
        default: return 32;
    }
}

std::optional<std::uint8_t> shown_pose_code(const Hero& hero) {
    const bool dying = hero.state == HeroState::Dying;
    if (hero.override_code && !(dying && hero.death.finished)) return hero.override_code;
    if (!dying) return hero.sprite;
    if (hero.death.finished) {
        if (hero.death.after > 255) return std::nullopt;
        return (hero.death.after & 4) != 0 ? 54 : 53;
    }
    if (hero.death.tumbled) {
        const std::uint8_t t = hero.death.picture;
        return static_cast<std::uint8_t>(t <= 15 ? 32 + t : 49 + (t & 3));
    }
    return hero.sprite;
}

void move_hero(Hero& hero, const TerrainMap& map, const HeroRules& rules, Controls controls,
               PlayEvents& events) {
    if (hero.state == HeroState::Dying) return;
    const std::int32_t start_x = hero.x;
    const std::int32_t start_y = hero.y;

    if (rules.on_mover) {
        hero.x = keep_on_field(hero.x + rules.mover_carry.x);
        hero.y += rules.mover_carry.y;
    } else if (rules.round_x_to_4) {
        hero.x &= ~3;
    }
    Probe probe = probe_terrain(hero, map);
    if (rules.on_mover) {
        if (rules.mover_column) {
            probe.ladder = true;
        } else {
            probe.surface = true;
            probe.body = true;
        }
    }

    const bool jump_took_step =
        hero.state == HeroState::Jumping && continue_jump(hero, map, probe, rules, events);
    if (!jump_took_step && hero.state != HeroState::Dying) {
        move_on_ground(hero, map, probe, rules, controls, events);
    }

    hero.sprite = pose_code(hero.pose, hero.anim, hero.facing_right);
    if (hero.x != start_x || hero.y != start_y) {
        hero.prev_x = start_x;
        hero.prev_y = start_y;
    }
    ++hero.anim;
}

void kill_hero(Hero& hero, PlayEvents& events) {
    if (hero.state == HeroState::Dying) return;
    hero.state = HeroState::Dying;
    hero.death = Death{};
    events.push(EventCode::HeroDies);
}

bool advance_death(Hero& hero, const TerrainMap& map, bool tick, std::uint16_t& lfsr,
                   PlayEvents& events) {
    if (hero.state != HeroState::Dying) return false;
    Death& death = hero.death;
    if (death.finished) {
        if (death.after < 0xFFFF) ++death.after;
        return false;
    }
    if (!death.tumbled) {
        if (!tick) return false;
        death.tumbled = true;
        death.picture = static_cast<std::uint8_t>(lfsr_advance(lfsr) & 15);
        death.frames = 0;
        hero.y += 2;
        events.push(EventCode::DeathTumble);
    } else {
        if (++death.frames < 2) return false;
        death.frames = 0;
        ++hero.anim;
        if (death.bounce == 0 && feet_probed(hero) && surface_under_feet(hero, map)) {
            // A register that has stuck at zero would loop for ever; after
            // that many tries the body just bounces straight.
            std::uint8_t dir = 0;
            for (int tries = 0; tries < 64 && dir == 0; ++tries) {
                dir = static_cast<std::uint8_t>(lfsr_advance(lfsr) & 3);
            }
            death.bounce_dir = dir == 0 ? 1 : dir;
            death.bounce = 0;
            events.push(EventCode::DeathBounce);
            ++death.bounce;  // this advance is the bounce's first
        } else if (death.bounce > 0) {
            ++death.bounce;
        }
        if (death.bounce > 0) {
            const int k = death.bounce;
            if (k <= 3) hero.y -= 2;
            if (k >= 5) hero.y += 2;
            if (k >= 2 && k <= 6) {
                if (death.bounce_dir == 2) hero.x -= 4;
                if (death.bounce_dir == 3) hero.x += 4;
            }
            death.picture = static_cast<std::uint8_t>(16 + (hero.anim & 3));
            if (k >= 10) death.bounce = 0;
        } else {
            hero.y += 2;
        }
    }
    if (hero.y >= BODY_GONE_Y) {
        death.finished = true;
        events.push(EventCode::DeathOver);
    }
    return true;
}

}  // namespace zipfoot
