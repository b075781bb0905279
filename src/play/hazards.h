// The records of the hazard and extra families a level may use. A family the
// level does not have keeps its lists empty and costs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "level/level_def.h"
#include "vic/sprite_image.h"

namespace zipfoot {

// Positions: play-area pixels unless a field says sprite coordinates
// (play-area point + (24, 50)).

struct FallingBomb {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t frame = 0;  // 0-3 falling, 4-7 bursting (stage frame − 3)
    std::uint8_t colour = 0;
    bool active = false;
    friend bool operator==(const FallingBomb&, const FallingBomb&) = default;
};

struct Hailstone {  // sprite coordinates
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t hop = 255;  // 255: falling straight
    bool touched = false;    // met the terrain in the collision phase
    bool active = false;
    friend bool operator==(const Hailstone&, const Hailstone&) = default;
};

struct Flier {  // sprite coordinates
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t state = 0;  // flight state, which picks the picture
    std::uint8_t wing = 0;   // a bat's wing beat, 0-7
    bool blocked = false;    // a bird touching the terrain
    bool awake = false;      // a bat that has been woken
    Point roost{};           // where it hangs or roosts
    friend bool operator==(const Flier&, const Flier&) = default;
};

struct Flame {
    bool active = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t picture = 0;  // 0-4
    std::uint8_t age = 0;
    friend bool operator==(const Flame&, const Flame&) = default;
};

struct FallingPiece {
    bool active = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t countdown = 0;  // walkways to pass before it lands again
    bool touched = false;        // met the terrain in the collision phase
    friend bool operator==(const FallingPiece&, const FallingPiece&) = default;
};

struct Robot {
    std::uint8_t def = 0;  // its definition in the level, which holds the path
    std::uint16_t step = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t dir = 255;  // 255: needs a new path step
    std::uint8_t left = 0;
    std::uint8_t look = 0;
    std::uint8_t anim = 0;
    std::uint8_t facing = 0;  // 0 none, 1 right, 2 left
    std::uint8_t colour = 0;
    bool visible = false;  // from its first update on
    friend bool operator==(const Robot&, const Robot&) = default;
};

struct Shot {  // sprite coordinates
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    bool active = false;
    bool fresh = false;
    friend bool operator==(const Shot&, const Shot&) = default;
};

struct Spear {
    Shot shot{};
    std::uint8_t arc = 0;  // 0: not thrown
    std::uint8_t picture = 22;
    friend bool operator==(const Spear&, const Spear&) = default;
};

struct Saucer {  // sprite coordinates
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t picture = 0;
    std::uint8_t colour = 0;
    std::uint8_t state = 0;  // 0 new, 1 flying, 2 falling
    friend bool operator==(const Saucer&, const Saucer&) = default;
};

struct Spark {  // sprite coordinates
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t picture = 0;
    std::uint8_t state = 0;  // 0 gone, 1 moving, 2 to restart
    friend bool operator==(const Spark&, const Spark&) = default;
};

struct TrailEntry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t picture = 0;
    friend bool operator==(const TrailEntry&, const TrailEntry&) = default;
};

struct CloneTrail {
    std::array<TrailEntry, 256> entries{};
    std::uint8_t write = 0;
    std::uint8_t count = 0;  // clones in play, 0-7
    std::array<std::uint8_t, 7> reads{};
    friend bool operator==(const CloneTrail&, const CloneTrail&) = default;
};

struct Mover {  // sprite coordinates, wrapping modulo 256
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t colour = 0;
    std::uint8_t leg = 0;
    std::int32_t steps_left = 0;
    friend bool operator==(const Mover&, const Mover&) = default;
};

// The headings a running bomb or a spark picks from, up, right, down and
// left: a column is 4 pixels, a row 2.
inline constexpr std::array<Point, 4> GRID_HEADINGS = {{{0, -2}, {4, 0}, {0, 2}, {-4, 0}}};

struct RunningBomb {  // sprite coordinates
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t picture = 0;
    std::uint8_t state = 0;  // 0 idle, 1 running
    friend bool operator==(const RunningBomb&, const RunningBomb&) = default;
};

// A running bomb's place to draw or to clear: one is applied per tick.
struct PlaceChange {
    std::uint8_t place = 0;  // the bomb's index
    bool show = false;
    friend bool operator==(const PlaceChange&, const PlaceChange&) = default;
};

// Where the bomb sprites' moving rows stand.
struct BarState {
    std::uint8_t door_rows = 0;  // rows the door has closed, from its first row down
    std::uint8_t swing_row = 0;
    bool swing_up = true;
    std::uint8_t swing_clock = 0;
    std::vector<std::uint8_t> row_progress;  // per row change: the next row; 255 idle
    friend bool operator==(const BarState&, const BarState&) = default;
};

// Each family's records, one struct a family; a family whose only record is
// a list or a single item (saucers, falling bombs, movers, the flame, the
// dropped piece, the clones) keeps it as it is.

struct SparkRecords {
    std::vector<Spark> list;
    std::uint8_t counter = 0;  // steps taken, which picks the picture
    std::uint8_t clock = 0;    // frames towards the next step
    friend bool operator==(const SparkRecords&, const SparkRecords&) = default;
};

struct BuildSiteRecords {
    std::uint8_t pieces_placed = 0;
    friend bool operator==(const BuildSiteRecords&, const BuildSiteRecords&) = default;
};

// The bomb sprites' bars.
struct BombBarRecords {
    std::vector<BarMasks> masks;
    std::vector<SpriteImage> pictures;  // one per masks
    BarState rows;
    friend bool operator==(const BombBarRecords&, const BombBarRecords&) = default;
};

// The hero's gun or spear.
struct WeaponRecords {
    std::vector<Shot> shots;
    std::optional<Spear> spear;
    std::uint8_t cooldown = 0;
    friend bool operator==(const WeaponRecords&, const WeaponRecords&) = default;
};

struct FlierRecords {
    std::vector<Flier> list;
    std::uint8_t colour = 0;
    std::uint8_t wake_count = 0;  // defusals towards the next bat waking
    friend bool operator==(const FlierRecords&, const FlierRecords&) = default;
};

struct RunningBombRecords {
    std::vector<RunningBomb> list;
    std::uint8_t caught = 0;
    std::vector<std::uint8_t> place_shown;  // per bomb place: a running bomb sits there
    std::vector<PlaceChange> place_queue;
    friend bool operator==(const RunningBombRecords&, const RunningBombRecords&) = default;
};

struct PatrolRecords {
    std::uint8_t clock = 0;
    std::uint8_t anim = 0;
    friend bool operator==(const PatrolRecords&, const PatrolRecords&) = default;
};

struct HailRecords {
    std::vector<Hailstone> list;
    std::uint8_t colour = 15;
    friend bool operator==(const HailRecords&, const HailRecords&) = default;
};

struct BonusBoxRecords {
    std::optional<Mover> box;
    std::uint8_t colour = 2;
    friend bool operator==(const BonusBoxRecords&, const BonusBoxRecords&) = default;
};

// Every robot family's walkers: plain, barrels, a patrol, hunting robots,
// dragons and gunmen.
struct RobotRecords {
    std::vector<Robot> list;
    bool release_waits = false;  // set by a defusal: the next update passes waits
    friend bool operator==(const RobotRecords&, const RobotRecords&) = default;
};

struct HuntRecords {
    std::vector<std::array<std::uint8_t, 4>> lengths;  // per node: up, right, down, left
    friend bool operator==(const HuntRecords&, const HuntRecords&) = default;
};

// Dragons and gunmen.
struct FoeRecords {
    std::uint8_t dragon_hits = 0;
    std::uint8_t stairs_built = 0;
    std::uint8_t reference_point = 0;  // the gunmen's
    std::vector<Shot> gunman_bullets;
    friend bool operator==(const FoeRecords&, const FoeRecords&) = default;
};

// The records of every family, one member a family; the family table
// (play/families.h) names the functions that set up, move and show them.
struct Hazards {
    SparkRecords sparks;
    Flame flame;  // burning floors
    BuildSiteRecords build_site;
    BombBarRecords bars;
    WeaponRecords weapon;
    std::vector<Saucer> saucers;
    FlierRecords fliers;
    std::vector<FallingBomb> falling_bombs;
    FallingPiece dropped;
    RunningBombRecords running_bombs;
    PatrolRecords patrol;
    HailRecords hail;
    std::vector<Mover> movers;
    BonusBoxRecords bonus_box;
    RobotRecords robots;
    HuntRecords hunt;
    FoeRecords foes;
    std::optional<CloneTrail> clones;
    friend bool operator==(const Hazards&, const Hazards&) = default;
};

}  // namespace zipfoot
