// The play step: collisions, the hero, the darts, the change clock, bombs
// touched and defused, and the level's end.
#include "play/play_state.h"

#include <algorithm>
#include <utility>

#include "base/random.h"
#include "play/bomb_bars.h"
#include "play/bonus_round.h"
#include "play/clones.h"
#include "play/collisions.h"
#include "play/dropped_piece.h"
#include "play/families.h"
#include "play/fliers.h"
#include "play/hunt.h"
#include "play/movers.h"
#include "play/running_bombs.h"
#include "play/slots.h"

namespace zipfoot {
namespace {

// These are the points-display defaults for a level without bomb-sprite settings: 121 frames,
// placed at (-4, 2) from the hero, in slot 6.
constexpr std::uint32_t POINTS_FRAMES = 121;
constexpr Point POINTS_OFFSET{-4, 2};
constexpr std::uint8_t POINTS_SLOT = 6;

// This rounds towards minus infinity: -1 gives -1, -8 gives -1 and -9 gives -2.
int floor_div8(std::int32_t v) {
    return v >= 0 ? v / 8 : -((7 - v) / 8);
}

// The hero's lamp on a dark level shows the cells around him for good; the
// status rows show once it has reached the floor row.
void light_lamp(PlayState& state) {
    // Only dark levels have a mask, and a dying hero lights nothing.
    if (!state.cell_mask || hero_dying(state.hero)) return;
    const Hero& hero = state.hero;
    // The lit band spans the 16-pixel picture plus one cell either side, clamped to columns 0-39.
    // For example, hero.x of 100 is drawn at 96, so the band runs from pixel 88 to 119, which is
    // columns 11-14.
    const int first_column = std::max(0, floor_div8(hero_drawn_x(hero) - 8));
    const int last_column = std::min(39, floor_div8(hero_drawn_x(hero) + 15 + 8));
    const int first_row = std::max(0, floor_div8(hero_drawn_y(hero) - 8));
    // The last row is left unclamped here because the status-row test below needs it; the loop
    // stops at row 22.
    const int last_row = floor_div8(hero_drawn_y(hero) + 9 + 8);
    if (first_column > last_column) return;
    // The mask is a run of ones from first_column through last_column.
    const std::uint64_t bits = ((std::uint64_t{1} << (last_column - first_column + 1)) - 1)
                               << first_column;
    for (int row = first_row; row <= std::min(22, last_row); ++row) {
        state.cell_mask->rows[static_cast<std::size_t>(row)] |= bits;
    }
    // The status rows light once the band reaches row 22 while starting no lower than row 24.
    if (last_row >= 22 && first_row <= 24) state.cell_mask->status_rows = true;
}

// Every path through start_play and step ends here, so the slots and the lamp always match the
// frame's final state.
void finish_frame(PlayState& state) {
    rebuild_slots(state);
    light_lamp(state);
}

}  // namespace

HeroRules hero_rules(const PlayState& state, const Contacts& contacts) {
    HeroRules rules;
    rules.level = &state.level;
    const LevelDef& def = state.level.def;
    rules.jump_fires_weapon = def.weapon.has_value();
    const std::vector<Mover>& movers = state.hazards.movers;
    if (def.movers && def.movers->climbable && !movers.empty()) {
        // The climbable column is taken from the last mover's x.
        rules.mover_column = movers.back().x - 20;
    }
    // A contact index beyond the mover list counts as touching no mover.
    if (contacts.mover && *contacts.mover < movers.size()) {
        rules.on_mover = true;
        rules.mover_carry = mover_carry(state, *contacts.mover);
    } else {
        // Rounding to the grid applies only when he touches no mover and the set carries its
        // rider.
        rules.round_x_to_4 = def.movers && def.movers->carries != 0;
    }
    return rules;
}

namespace {

bool bomb_live(const PlayState& state, std::size_t bomb) {
    // Running bombs are live while running_bomb_at reports them; other bombs are live until their
    // defused flag is set.
    if (state.level.def.running_bombs) return running_bomb_at(state, bomb);
    return state.defused[bomb] == 0;
}

// A bomb cell inside the box and inside the hero's touch band.
bool band_touches(const Hero& hero, const TerrainMap& map, std::int32_t x0, std::int32_t y0,
                  std::int32_t x1, std::int32_t y1) {
    const bool jumping = hero.state == HeroState::Jumping;
    // The band covers x to x+7 while standing and x-2 to x+9 while jumping, over rows y+2 to y+10.
    // It is cut to the box and the terrain, and its end bounds are exclusive.
    const std::int32_t first_column = std::max({x0, jumping ? hero.x - 2 : hero.x, 0});
    const std::int32_t end_column =
        std::min({x1, (jumping ? hero.x + 9 : hero.x + 7) + 1, std::int32_t{TERRAIN_WIDTH}});
    const std::int32_t first_row = std::max({y0, hero.y + 2, 0});
    const std::int32_t end_row = std::min({y1, hero.y + 11, std::int32_t{TERRAIN_HEIGHT}});
    for (std::int32_t row = first_row; row < end_row; ++row) {
        // Row is always at least hero.y + 2, so the difference is positive and the parity test
        // holds. A jumping hero tests every row.
        if (!jumping && (row - hero.y) % 2 != 0) continue;  // rows y + 2, y + 4 … y + 10
        for (std::int32_t c = first_column; c < end_column; ++c) {
            // The box only limits where to look; a terrain cell must still read Bomb.
            if (map.cell(c, row) == terrain::Bomb) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::size_t> touched_bomb(const PlayState& state, const Hero& hero,
                                        const TerrainMap& map) {
    const std::vector<BombDef>& bombs = state.level.def.bombs;
    for (std::size_t i = 0; i < bombs.size(); ++i) {
        // The first live bomb touched, in list order, is returned, so at most one bomb is defused
        // per step.
        if (!bomb_live(state, i)) continue;
        const BombDef& bomb = bombs[i];
        if (band_touches(hero, map, bomb.x, bomb.y, bomb.x + 8, bomb.y + 6)) return i;
        // A prize is won by touching its treasure.
        if (!std::holds_alternative<bomb::Prize>(bomb.kind)) continue;
        // Each NoTreasure piece repeats count times, stepping by dx and dy, and each copy is
        // tested as a 32 by 8 box.
        for (const Piece& piece : bomb.changes) {
            if (piece.kind != PieceKind::NoTreasure) continue;
            for (std::int32_t u = 0; u < piece.count; ++u) {
                const std::int32_t x = piece.x + u * piece.dx;
                const std::int32_t y = piece.y + u * piece.dy;
                if (band_touches(hero, map, x, y, x + 32, y + 8)) return i;
            }
        }
    }
    return std::nullopt;
}

namespace {

// Where the points display of a pointed bomb is set up: the bomb-sprite
// settings of a level that has them, or of the bonus round.
const BombSpriteSet* points_settings(const CompiledLevel& level) {
    // The level's own settings come first, then the bonus round's.
    if (level.def.bomb_sprites) return &*level.def.bomb_sprites;
    if (in_bonus_round(level)) return &level.def.bonus_round->bomb_sprites;
    return nullptr;
}

void run_opening(PlayState& state, PlayEvents& events) {
    // The spin cycles through codes 49-52. On the last opening frame the spin ends, the darts
    // start again and the next tick is skipped. The change clock runs once without hero movement,
    // and a level with no bombs left is won at once.
    state.hero.override_code = static_cast<std::uint8_t>(49 + (state.frame_count & 3));
    if (--state.intro > 0) return;
    state.hero.override_code.reset();
    state.darts = setup_darts(state.level);
    state.skip_tick = true;
    run_change_clock(state.changes, state.terrain.map, false);
    if (bombs_left(state) == 0) events.push(EventCode::LevelWon);
}

}  // namespace

bool in_bonus_round(const CompiledLevel& level) {
    // A level counts as the bonus round itself when its bonus-round set holds a null round.
    return level.def.bonus_round && level.def.bonus_round->round == nullptr;
}

PlayState start_play(const CompiledLevel& level, std::span<const std::uint8_t> progress,
                     const PlaySnapshot* saved, std::uint64_t& rng_state) {
    PlayState state;
    state.level = level;
    const std::size_t bombs = level.def.bombs.size();
    // A snapshot whose defused list does not match this level's bomb count is ignored.
    if (saved && saved->defused.size() != bombs) saved = nullptr;  // another level's

    std::vector<TerrainEdit> log;
    state.defused.assign(bombs, 0);
    if (saved) {
        // Saved flags are normalised to 0 or 1, and the saved terrain edits are taken whole.
        for (std::size_t i = 0; i < bombs; ++i) state.defused[i] = saved->defused[i] != 0;
        log = saved->edits;
    } else {
        // On a fresh start each bomb marked in progress is defused and hidden. Bombs past the end
        // of progress stay live, and extra progress entries are ignored.
        for (std::size_t i = 0; i < std::min(bombs, progress.size()); ++i) {
            if (progress[i] == 0) continue;
            state.defused[i] = 1;
            log.push_back(HideBomb{static_cast<std::uint32_t>(i)});
        }
    }
    // The terrain is rebuilt from the log before anything reads the map.
    rebuild(state.terrain, state.level, std::move(log));

    state.hero = hero_at_start(state.level);
    state.darts = setup_darts(state.level);
    state.lfsr = lfsr_seed(rng_state);
    if (level.def.vanishing) {
        // The vanishing phase is clamped to 0-2; a fresh start begins at 0.
        state.vanishing_phase = saved ? std::min<std::uint8_t>(saved->vanishing_phase, 2) : 0;
    }
    // A dark level keeps a saved mask, or else starts with a fresh one.
    if (level.def.dark) state.cell_mask = saved && saved->mask ? *saved->mask : CellMask{};
    // Each family sets up its records, from the level and what a lost life
    // kept.
    setup_families(state, saved);
    finish_frame(state);
    return state;
}

bool next_step_flag(PlayState& state, std::uint8_t speed) {
    if (state.intro > 0) return false;
    // The frame after the opening never steps, and it zeroes the accumulator.
    if (state.skip_tick) {
        state.skip_tick = false;
        state.speed_acc = 0;
        return false;
    }
    // Each frame adds 10 and a step comes when the total reaches speed. For example, at speed 25
    // the totals run 10, 20, 30 (step, keep 5), 15, 25 (step, keep 0): two steps every five
    // frames. Below speed 10 every frame steps.
    state.speed_acc = static_cast<std::uint16_t>(state.speed_acc + 10);
    if (state.speed_acc < speed) return false;
    state.speed_acc = static_cast<std::uint16_t>((state.speed_acc - speed) % 10);
    return true;
}

PlayEvents step(PlayState& state, Controls controls, bool tick, std::uint64_t& rng_state) {
    PlayEvents events;
    ++state.frame_count;
    // slow_count rises once every 8 frames.
    if ((state.frame_count & 7) == 0) ++state.slow_count;

    // Opening frames run no collisions and no hazards.
    if (state.intro > 0) {
        run_opening(state, events);
        finish_frame(state);
        return events;
    }

    // Collisions use the positions left by the last frame; their contacts feed both the families
    // and the hero's rules.
    const Contacts contacts = collide(state, events);

    bool body_moved = false;
    if (hero_dying(state.hero)) {
        // was_over marks the one frame on which the body leaves the play area, so the whistle
        // stops exactly then. While the body falls, the whistle follows its height.
        const bool was_over = state.hero.death.finished;
        body_moved = advance_death(state.hero, state.terrain.map, tick, state.lfsr, events);
        if (!state.hero.death.finished) {
            state.whistle = true;
            state.whistle_y = state.hero.y + 2;
        } else if (!was_over) {
            state.whistle = false;
        }
    }

    // Every hazard family, in the order of play/families.cpp.
    move_families(state, {contacts, controls, tick}, events);

    // The change clock is told the hero moved when the body fell or a tick moved the living hero.
    bool hero_moved = body_moved;
    if (tick) {
        if (!hero_dying(state.hero)) {
            Controls input = controls;
            // Forced input replaces the player's controls for forced_steps ticks.
            if (state.forced_steps > 0) {
                input = state.forced_input;
                --state.forced_steps;
            }
            move_hero(state.hero, state.terrain.map, hero_rules(state, contacts), input, events);
            hero_moved = true;
        }
        // Darts keep moving while he dies and stop once the death has run its course, or in god
        // mode.
        if (!state.god_mode && !death_finished(state.hero)) {
            move_darts(state.darts, state.hero, rng_state, events);
        }
    }

    run_change_clock(state.changes, state.terrain.map, hero_moved);
    // Touch is tested after the hero moved and the change clock ran, on the current map.
    if (const std::optional<std::size_t> bomb =
            touched_bomb(state, state.hero, state.terrain.map)) {
        defuse_bomb(state, *bomb, events);
    }
    const bool takes_box = bonus_box_open(state) && hero_touches_bonus_box(state);

    // A win is checked before a bonus-round death, which is checked before taking the box. A
    // finished death blocks the ordinary win.
    if (bombs_left(state) == 0 && !death_finished(state.hero)) {
        events.push(EventCode::LevelWon);
    } else if (in_bonus_round(state.level) && hero_dead(state)) {
        // A death in the bonus round ends it as a win, once it has run its course.
        events.push(EventCode::LevelWon);
    } else if (takes_box && !hero_dying(state.hero)) {
        start_bonus_round(state, events);
    }

    finish_frame(state);
    return events;
}

std::uint32_t bombs_left(const PlayState& state) {
    const LevelDef& def = state.level.def;
    std::int64_t target;
    std::int64_t done;
    if (def.running_bombs) {
        target = def.running_bombs->count;
        done = state.hazards.running_bombs.caught;
    } else {
        // An explicit goal replaces the bomb count.
        target = def.goal ? *def.goal : static_cast<std::int64_t>(def.bombs.size());
        done = std::count_if(state.defused.begin(), state.defused.end(),
                             [](std::uint8_t d) { return d != 0; });
    }
    // While the change animation holds a bomb, one defusal goes uncounted. The result is clamped
    // at 0.
    if (state.changes.bomb) --done;
    return static_cast<std::uint32_t>(std::max<std::int64_t>(0, target - done));
}

bool hero_dying(const PlayState& state) {
    return hero_dying(state.hero);
}

bool hero_dead(const PlayState& state) {
    // He is dead only 388 frames after the body left the play area.
    return death_finished(state.hero) && state.hero.death.after >= AFTER_DEATH_FRAMES;
}

void set_god_mode(PlayState& state, bool on) {
    state.god_mode = on;
    // Turning god mode on idles the darts and redraws the slots at once.
    if (on) {
        idle_darts(state.darts);
        rebuild_slots(state);
    }
}

// start_play reads these fields back when a life is lost.
void take_snapshot(const PlayState& state, PlaySnapshot& into) {
    into.edits = state.terrain.log;
    into.defused = state.defused;
    into.vanishing_phase = state.vanishing_phase;
    into.mask = state.cell_mask;
    keep_families(state, into);
}

PlaySnapshot snapshot_of(const PlayState& state) {
    PlaySnapshot snapshot;
    take_snapshot(state, snapshot);
    return snapshot;
}

void store_progress(const PlayState& state, std::vector<std::uint8_t>& progress) {
    // Progress is the defused flags as they stand.
    progress = state.defused;
}

void setup_points_sign(PlayState& state) {
    if (const BombSpriteSet* settings = points_settings(state.level)) {
        state.popup.slot = settings->points_slot;
    }
}

// The countdown stops at 0.
void count_down_points(PlayState& state) {
    if (state.popup.countdown > 0) --state.popup.countdown;
}

void level_cleared_tick(PlayState& state) {
    // A cleared level drops the carried piece, counts down the points display and redraws the
    // slots.
    state.carrying = false;
    count_down_points(state);
    rebuild_slots(state);
}

std::optional<std::uint32_t> saucer_points(const PlayState& state) {
    const std::optional<SaucerSet>& saucers = state.level.def.saucers;
    return saucers ? saucers->points : std::nullopt;
}

std::optional<std::uint32_t> foe_points(const PlayState& state) {
    const std::optional<FoeSet>& foes = state.level.def.foes;
    return foes ? std::optional<std::uint32_t>(foes->points) : std::nullopt;
}

void start_points_display(PlayState& state) {
    const BombSpriteSet* settings = points_settings(state.level);
    // The display is placed from the hero's position at the moment of the defusal.
    const Point offset = settings ? settings->points_offset : POINTS_OFFSET;
    state.popup.countdown =
        static_cast<std::uint8_t>(settings ? settings->points_frames : POINTS_FRAMES);
    state.popup.slot = settings ? settings->points_slot : POINTS_SLOT;
    state.popup.x = state.hero.x + offset.x;
    state.popup.y = state.hero.y + offset.y;
}

void defuse_bomb(PlayState& state, std::size_t bomb, PlayEvents& events) {
    const std::vector<BombDef>& bombs = state.level.def.bombs;
    // An index beyond the bomb list is ignored.
    if (bomb >= bombs.size()) return;
    const auto index = static_cast<std::uint32_t>(bomb);
    // Running bombs are counted as caught; they set no defused flag and add no terrain edit.
    if (state.level.def.running_bombs) {
        ++state.hazards.running_bombs.caught;
        running_bomb_defused(state, bomb);
    } else {
        state.defused[bomb] = 1;
        state.terrain.log.push_back(HideBomb{index});
    }

    const BombDef& def = bombs[bomb];
    if (std::holds_alternative<bomb::GivesPiece>(def.kind)) state.carrying = true;
    if (const auto* drops = std::get_if<bomb::DropsPiece>(&def.kind))
        drop_piece(state, drops->from);
    std::optional<std::uint32_t> points;
    if (const auto* bonus = std::get_if<bomb::Bonus>(&def.kind)) points = bonus->points;
    if (const auto* prize = std::get_if<bomb::Prize>(&def.kind)) points = prize->points;
    // Only Bonus and Prize bombs give points, carried in the event's word.
    if (points) {
        start_points_display(state);
        events.push(EventCode::BonusPoints, 0, *points);
    }

    // What a defusal sets off in the families: the hunting robots' ways this
    // bomb opens, a bat woken, a clone added, bar rows set going; plain
    // robots pass their waits in their next update.
    open_hunt_ways(state, bomb);
    add_clone(state);
    start_bar_changes(state, bomb);
    state.hazards.robots.release_waits = true;
    count_defusal_for_bats(state);

    // A defusal made while dying leaves the vanishing phase alone and is scheduled as a dying one.
    const bool dying = hero_dying(state.hero);
    if (state.level.def.vanishing && !dying && state.vanishing_phase < 2) {
        // The phase flips between 0 and 1, and phase 2 stays put.
        state.vanishing_phase ^= 1;
    }
    schedule_defusal(state.changes, state.terrain.map, state.level, index, dying);
    events.push(EventCode::BombDefused);
}

void rebuild_terrain(PlayState& state, std::vector<TerrainEdit> edits) {
    // The change animation is reset so that none runs on the rebuilt terrain.
    state.changes = ChangeAnimation{};
    rebuild(state.terrain, state.level, std::move(edits));
}

void reveal_cells(PlayState& state) {
    if (!state.cell_mask) return;
    // The low 40 bits cover every column.
    state.cell_mask->rows.fill((std::uint64_t{1} << 40) - 1);
    state.cell_mask->status_rows = true;
}

void set_vanishing_phase(PlayState& state, std::uint8_t phase) {
    state.vanishing_phase = std::min<std::uint8_t>(phase, 2);
}

}  // namespace zipfoot
