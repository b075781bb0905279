// The hero: his record, the terrain probes, one movement step and the death
// sequence.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "level/compile.h"
#include "level/terrain.h"
#include "play/controls.h"
#include "play/play_event.h"

namespace zipfoot {

enum class HeroState : std::uint8_t { Standing, Climbing, Jumping, Falling, Dying };

namespace pose {
enum : std::uint8_t {
    Stand = 0,
    Rope = 1,          // sliding down a down-rope, lifted by an up-rope
    Ladder = 2,        // on a ladder
    StandingJump = 3,  // also standing with a ladder in the probes
    WalkRight = 4,     // walking or stepping off to the right
    WalkLeft = 5,
    RunningJump = 6,
};
}  // namespace pose

// The death sequence: a tumble, then the body falls and bounces off every
// floor it meets until it leaves the play area; then frames are counted.
struct Death {
    bool tumbled = false;         // the first advance has come
    std::uint8_t picture = 0;     // tumble picture: codes 32 + 0-15, from 16 on the bounce's 49-52
    std::uint8_t frames = 0;      // frames since the last advance
    std::uint8_t bounce = 0;      // advances of the current bounce done; 0: not bouncing
    std::uint8_t bounce_dir = 1;  // 1 none, 2 left, 3 right
    bool finished = false;        // the body has left the play area
    std::uint16_t after = 0;      // frames since then, held at its top
    friend bool operator==(const Death&, const Death&) = default;
};

// Frames after the body leaves the play area before the life is over.
inline constexpr std::uint16_t AFTER_DEATH_FRAMES = 388;

struct Hero {
    HeroState state = HeroState::Standing;
    std::int32_t jump_dir = 0;
    std::uint32_t jump_frame = 0;  // the next step of the jump table
    // The sprite's top-left in play-area pixels; the feet rest on row y + 12.
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t prev_x = 0;  // where the last step that moved him started
    std::int32_t prev_y = 0;
    bool facing_right = true;
    std::uint8_t pose = pose::Stand;
    std::uint8_t anim = 0;     // one a movement step; paces pictures and step sounds
    std::uint8_t sprite = 32;  // the pose code of the picture
    std::optional<std::uint8_t> override_code{};  // the spin of an opening
    std::uint8_t colour = 2;                      // red
    bool hidden = false;                          // drawn as a shadow
    Death death{};
    friend bool operator==(const Hero&, const Hero&) = default;
};

// A hero standing at the level's start.
Hero hero_at_start(const CompiledLevel& level);

// Jump steps: dx (times the jump's direction) and dy. It rises 12 pixels,
// floats, is back at its height after 15 steps and 44 pixels along, then
// drops on to 14 pixels below.
inline constexpr std::size_t JUMP_STEPS = 22;
// clang-format off
inline constexpr std::array<std::int8_t, JUMP_STEPS> JUMP_DX = {
    4,  0,  4,  0,  4,  4,  4, 4, 4, 4, 4, 0, 4, 0, 4, 0, 0, 4, 0, 0, 0, 4};
inline constexpr std::array<std::int8_t, JUMP_STEPS> JUMP_DY = {
   -2, -2, -2, -2, -2, -2,  0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// clang-format on

// What the terrain around the hero holds.
struct Probe {
    bool surface = false;    // walkway or up-rope anywhere probed
    bool body = false;       // walkway or up-rope in a body row
    bool ladder = false;     // ladder or down-rope passing the ladder test
    bool underfoot = false;  // such a ladder cell on the feet row
};

Probe probe_terrain(const Hero& hero, const TerrainMap& map);

// The pose code of a pose, with the step counter picking the frame.
std::uint8_t pose_code(std::uint8_t pose, std::uint8_t anim, bool facing_right);

// The code the hero is drawn and hit with: an opening's spin, his pose, or
// the death's pictures; nothing once he has lain dead long enough.
std::optional<std::uint8_t> shown_pose_code(const Hero& hero);

// Where his picture goes, in bitmap coordinates.
inline std::int32_t hero_drawn_x(const Hero& hero) {
    return hero.x - 4;
}
inline std::int32_t hero_drawn_y(const Hero& hero) {
    return hero.y + 2;
}

struct HeroRules {
    const CompiledLevel* level = nullptr;
    bool jump_fires_weapon = false;  // the jump key is a gun's or spear's trigger
    // A climbable mover's column (its sprite x − 20), when the level has one.
    std::optional<std::int32_t> mover_column{};
    // He touched a mover: counts as standing on something (and, with
    // climbable movers, as at a ladder).
    bool on_mover = false;
    // What the mover he touched carries him by, added before the probes.
    Point mover_carry{};
    // On a level whose movers carry their rider, a hero who touches none
    // stands on the 4-pixel grid: x is rounded down before the probes.
    bool round_x_to_4 = false;
};

// The sides of the play area are walls to a jump (his own or a trip's) and
// to a mover's carry: they end at the field's edge, on the 4-pixel grid he
// walks on, so the player always sees what becomes of him. Walking off a
// walkway that runs to the edge is still a step into a fall.
inline constexpr std::int32_t HERO_LEFT_X = 4;
inline constexpr std::int32_t HERO_RIGHT_X = 308;
inline std::int32_t keep_on_field(std::int32_t x) {
    return x < HERO_LEFT_X ? HERO_LEFT_X : x > HERO_RIGHT_X ? HERO_RIGHT_X : x;
}

// One movement step on a ticking frame; a dying hero does not move.
void move_hero(Hero& hero, const TerrainMap& map, const HeroRules& rules, Controls controls,
               PlayEvents& events);

// Starts dying, unless he already is.
void kill_hero(Hero& hero, PlayEvents& events);

// One frame of the death sequence; true when the body moved. The level's
// generator picks the tumble picture and the bounces' directions.
bool advance_death(Hero& hero, const TerrainMap& map, bool tick, std::uint16_t& lfsr,
                   PlayEvents& events);

inline bool hero_dying(const Hero& hero) {
    return hero.state == HeroState::Dying;
}
inline bool death_finished(const Hero& hero) {
    return hero.state == HeroState::Dying && hero.death.finished;
}

// The body is in the play area while it falls.
inline constexpr std::int32_t BODY_GONE_Y = 170;

}  // namespace zipfoot
