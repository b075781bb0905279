// One level in play: the state the game flow creates at a level start, the
// step it runs once per frame, and what it reads back (bombs left, the
// hero's death, the snapshot a lost life restarts from).
//
// Starting a level (and restarting it after a lost life):
//   play = start_play(compiled, player.progress,
//                     player.level_state ? &*player.level_state : nullptr, rng_state);
// A play tick:
//   bool tick = next_step_flag(play, player.speed);  // the game-speed clock
//   PlayEvents events = step(play, controls, tick, rng_state);
//   take_snapshot(play, player_snapshot);            // what a lost life keeps
//   store_progress(play, player.progress);
//   then: events to points and sounds, hero_dying(play) stops the bonus
//   clock, hero_dead(play) ends the life, play.whistle / whistle_y feed the
//   falling whistle.
// GOD MODE: set_god_mode(play, on). Drawing: render/play_screen.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "art/cell_masks.h"
#include "level/compile.h"
#include "level/terrain.h"
#include "play/changes.h"
#include "play/collisions.h"
#include "play/controls.h"
#include "play/darts.h"
#include "play/hazards.h"
#include "play/hero.h"
#include "play/play_event.h"

namespace zipfoot {

// A hardware-style sprite slot: slot 0 is the hero's, the darts follow.
// Positions are sprite coordinates (bitmap point + (24, 50)).
struct SpriteSlot {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t frame = 0;
    bool enabled = false;
    friend bool operator==(const SpriteSlot&, const SpriteSlot&) = default;

    // A slot shows when it is enabled and its x is on the chip's screen.
    bool shown() const { return enabled && x < 504; }
};

inline constexpr std::size_t SPRITE_SLOTS = 8;

// For the families that take the last slots: item i of n in slot 8 − n + i,
// as slot_of makes it; nothing when they would not fit beside the hero.
template <typename Item, typename SlotOf>
void fill_last_slots(std::array<SpriteSlot, SPRITE_SLOTS>& slots, const std::vector<Item>& items,
                     SlotOf slot_of) {
    const std::size_t n = items.size();
    if (n == 0 || n >= SPRITE_SLOTS) return;
    for (std::size_t i = 0; i < n; ++i) slots[SPRITE_SLOTS - n + i] = slot_of(items[i]);
}

// The "500" sign shown for a while where a pointed bomb was defused.
struct PointsDisplay {
    std::uint8_t countdown = 0;  // frames left; 0: not shown
    std::int32_t x = 0;          // bitmap position
    std::int32_t y = 0;
    std::uint8_t slot = 6;
    std::uint8_t colour = 7;  // yellow
    friend bool operator==(const PointsDisplay&, const PointsDisplay&) = default;
};

// Which cells of a dark level the hero's lamp has shown, and whether the
// status rows show yet.
struct CellMask {
    CellMasks rows{};  // bit c of row r set: the cell shows
    bool status_rows = false;
    friend bool operator==(const CellMask&, const CellMask&) = default;
};

// What a lost life keeps of a level: the terrain's edit log (the terrain is
// rebuilt from it), the defused bombs, the scenery's state and what the
// robots and extras had reached (each family's row in play/families.cpp keeps
// and restores its part). The hero and the darts start afresh.
struct PlaySnapshot {
    std::vector<TerrainEdit> edits;
    std::vector<std::uint8_t> defused;  // one byte per bomb
    std::uint8_t vanishing_phase = 2;
    std::optional<CellMask> mask;
    std::vector<Robot> robots;
    std::vector<std::array<std::uint8_t, 4>> hunt_lengths;
    std::uint8_t caught = 0;
    std::uint8_t pieces_placed = 0;
    std::uint8_t dragon_hits = 0;
    std::uint8_t stairs_built = 0;
    std::uint8_t reference_point = 0;
    std::vector<std::uint8_t> clone_delays;  // ticks behind the hero, one per clone
    friend bool operator==(const PlaySnapshot&, const PlaySnapshot&) = default;
};

struct PlayState {
    CompiledLevel level;
    Terrain terrain;  // the map and the edit log it is rebuilt from
    Hero hero;
    DartField darts;
    Hazards hazards;
    std::vector<std::uint8_t> defused;  // one byte per bomb, 1: defused
    ChangeAnimation changes;            // the last defusal's changes being drawn
    std::array<SpriteSlot, SPRITE_SLOTS> slots{};

    std::uint8_t intro = 0;  // frames left of an opening; nothing else moves meanwhile
    bool skip_tick = false;  // the first frame after an opening never ticks
    std::uint64_t frame_count = 0;
    std::uint8_t slow_count = 0;  // one every eighth frame: the cycling colour
    std::uint16_t speed_acc = 0;  // the game-speed accumulator, run by next_step_flag
    std::uint16_t lfsr = 1;       // the level's generator

    bool carrying = false;  // the hero holds a piece for the build site
    PointsDisplay popup;
    bool god_mode = false;  // the darts stand still
    // Input that replaces the player's for the next forced_steps movement
    // steps: a dart's trip, a spark's freeze.
    Controls forced_input{};
    std::uint8_t forced_steps = 0;

    std::uint8_t vanishing_phase = 2;   // 2 everywhere but on vanishing levels
    std::optional<CellMask> cell_mask;  // dark levels only

    // The falling whistle: on while something falls, at that thing's height.
    bool whistle = false;
    std::int32_t whistle_y = 0;
};

// Creates the play state at a level start. `progress` holds the player's
// defused flags (one byte per bomb; missing bytes count as not defused);
// `saved`, when the player lost a life on this level, is his snapshot, whose
// log and flags then stand. The level's generator is seeded from the game's.
PlayState start_play(const CompiledLevel& level, std::span<const std::uint8_t> progress,
                     const PlaySnapshot* saved, std::uint64_t& rng_state);

// The game-speed clock, run once per frame before the step: speed is the
// player's speed in tenths (10-80). No tick during an opening or on the
// frame after it.
bool next_step_flag(PlayState& state, std::uint8_t speed);

// One frame of play. `tick` says whether the game-speed clock ticked; the
// game's generator picks the darts' starts.
PlayEvents step(PlayState& state, Controls controls, bool tick, std::uint64_t& rng_state);

// Bombs still to defuse (never below 0): the goal, or every bomb; running
// bombs count catches. A defusal whose changes are still being drawn does
// not count yet.
std::uint32_t bombs_left(const PlayState& state);

// The hero is dying: the bonus clock stands still.
bool hero_dying(const PlayState& state);

// His death has run its course and the frames after it: the life is over.
bool hero_dead(const PlayState& state);

// GOD MODE: while on, the darts stand still; switching it on sends every dart
// back to its waiting place.
void set_god_mode(PlayState& state, bool on);

// Copies what a lost life keeps into `into`, reusing its storage.
void take_snapshot(const PlayState& state, PlaySnapshot& into);
PlaySnapshot snapshot_of(const PlayState& state);

// The defused flags as the player's progress bytes, reusing its storage.
void store_progress(const PlayState& state, std::vector<std::uint8_t>& progress);

// One frame of the level-cleared screen: the carried piece is put away and a
// points display goes on counting down.
void level_cleared_tick(PlayState& state);

// Points the game flow adds for a saucer shot down and for a foe hit; none
// when the level gives none.
std::optional<std::uint32_t> saucer_points(const PlayState& state);
std::optional<std::uint32_t> foe_points(const PlayState& state);

// The colour that cycles: blocks and sparks are drawn in it. It passes over
// the level's background colour, so they never vanish into it.
inline std::uint8_t cycling_colour(const PlayState& state) {
    const auto c = static_cast<std::uint8_t>(state.slow_count % 15);
    return static_cast<std::uint8_t>(c < (state.level.background & 0x0F) ? c : c + 1);
}

// Whether this level is the bonus round (a bonus-round link that leads
// nowhere further).
bool in_bonus_round(const CompiledLevel& level);

// Starts the "500" sign where the hero stands, for as long as the level's
// settings say, as a pointed bomb's defusal does.
void start_points_display(PlayState& state);

// The points sign as a family of its own: the slot the level's settings
// name, and its countdown, a frame at a time.
void setup_points_sign(PlayState& state);
void count_down_points(PlayState& state);

// The rules the hero moves by this frame: the level's, and the mover he
// touched in the collision phase.
HeroRules hero_rules(const PlayState& state, const Contacts& contacts);

// The first live bomb, in list order, that the hero's touch band meets on the
// map (a prize by its treasure); the step defuses it.
std::optional<std::size_t> touched_bomb(const PlayState& state, const Hero& hero,
                                        const TerrainMap& map);

// Defuses bomb i as touching it does, events and all.
void defuse_bomb(PlayState& state, std::size_t bomb, PlayEvents& events);

// Draws the terrain afresh from the level and `edits`, which become the log.
void rebuild_terrain(PlayState& state, std::vector<TerrainEdit> edits);

// For pictures of a dark level: every cell and the status rows shown.
void reveal_cells(PlayState& state);

// The vanishing phase: 0 walkways and up-ropes hidden, 1 bombs hidden,
// 2 everything shown.
void set_vanishing_phase(PlayState& state, std::uint8_t phase);

}  // namespace zipfoot
