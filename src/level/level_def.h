// The level definition: pieces, bombs and the optional groups of hazards and
// extras one level or another uses. Definitions never change once made.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace zipfoot {

struct LevelEntry;

// Play-area pixels: x 0-319 to the right, y 0-183 downwards.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

inline constexpr std::int32_t PLAY_WIDTH = 320;
inline constexpr std::int32_t PLAY_HEIGHT = 184;

// The four kinds whose names begin with No, and Burn, erase.
enum class PieceKind : std::uint8_t {
    Walkway,
    Ladder,
    UpRope,
    DownRope,
    Bomb,
    NoWalkway,
    NoLadder,
    NoDownRope,
    Burn,
    Treasure,
    NoTreasure,
};

inline constexpr std::uint8_t PIECE_KIND_COUNT = 11;

// The kind's name as the code spells it ("NoLadder"), for messages.
std::string_view piece_kind_name(PieceKind kind);

// A run of identical units: unit i has its top-left at (x + i·dx, y + i·dy).
struct Piece {
    PieceKind kind = PieceKind::Walkway;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint8_t count = 1;
    std::uint8_t picture = 0;  // which of the eight treasures a Treasure piece shows
    friend bool operator==(const Piece&, const Piece&) = default;
};

namespace bomb {
struct Plain {
    friend bool operator==(const Plain&, const Plain&) = default;
};
// Defusing it hands the hero a piece to carry to the build site.
struct GivesPiece {
    friend bool operator==(const GivesPiece&, const GivesPiece&) = default;
};
// Drawn like any bomb; an extra worth its points.
struct Bonus {
    std::uint32_t points = 0;
    friend bool operator==(const Bonus&, const Bonus&) = default;
};
// Defusing it lets a walkway piece fall from the point.
struct DropsPiece {
    Point from{};
    friend bool operator==(const DropsPiece&, const DropsPiece&) = default;
};
// Not drawn: it stands for the treasure its NoTreasure changes take away,
// and touching that treasure defuses it.
struct Prize {
    std::uint32_t points = 0;
    friend bool operator==(const Prize&, const Prize&) = default;
};
}  // namespace bomb

using BombKind =
    std::variant<bomb::Plain, bomb::GivesPiece, bomb::Bonus, bomb::DropsPiece, bomb::Prize>;

struct BombDef {
    std::int32_t x = 0;  // top-left of the bomb's 8 by 6 picture
    std::int32_t y = 0;
    // Drawn or erased in order when the bomb is defused. A Bomb piece reveals
    // the hidden bomb at its place.
    std::vector<Piece> changes{};
    BombKind kind{};
    friend bool operator==(const BombDef&, const BombDef&) = default;
};

namespace flier {
// Bats hang until woken; one more wakes every wake_every defused bombs.
struct Hanging {
    std::uint8_t wake_every = 3;
    friend bool operator==(const Hanging&, const Hanging&) = default;
};
// Birds fly from the start.
struct Roosting {
    friend bool operator==(const Roosting&, const Roosting&) = default;
};
}  // namespace flier

using FlierState = std::variant<flier::Hanging, flier::Roosting>;

struct FlierSet {
    std::uint8_t colour = 0;
    FlierState state{};
    friend bool operator==(const FlierSet&, const FlierSet&) = default;
};

// Bats or birds at their places.
struct Fliers {
    std::vector<Point> places{};
    FlierSet set{};
    friend bool operator==(const Fliers&, const Fliers&) = default;
};

struct FallingBombs {
    std::uint8_t count = 0;  // 1-7
    std::uint8_t colour = 0;
    friend bool operator==(const FallingBombs&, const FallingBombs&) = default;
};

struct BurningFloors {
    Point burn_offset{};   // the burn point, from the hero's position
    Point flame_offset{};  // the flame, from the hero's position
    std::array<std::uint8_t, 5> flame_colours{};
    PieceKind burn_kind = PieceKind::Burn;  // the mark bitten out of the floor
    std::uint8_t burn_picture = 0;          // its treasure picture, for a Treasure mark
    friend bool operator==(const BurningFloors&, const BurningFloors&) = default;
};

// Floors that burn exactly like HOT WORK's; custom levels use these.
BurningFloors hot_work_burning();

// A custom level's bats: one more wakes every this many defused bombs.
inline constexpr std::uint8_t CUSTOM_BAT_WAKE_EVERY = 3;

// A three-byte step of a robot's path.
struct PathStep {
    std::uint8_t op = 0;
    std::uint8_t a = 0;
    std::uint8_t b = 0;
    friend bool operator==(const PathStep&, const PathStep&) = default;
};

namespace path_op {
enum : std::uint8_t {
    Wait = 0,        // stand; passed over when the family releases waits
    Walk = 1,        // a walk of a steps in direction b
    Branch = 2,      // continue at step b when the family's condition value is a
    DragonJump = 3,  // continue at step a, for a dragon above the hero's row
    Jump = 4,        // continue at step a
};
}  // namespace path_op

// Walk directions 0-11 (the first four are up, right, down, left).
inline constexpr std::uint8_t WALK_DIRECTIONS = 12;

struct RobotDef {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<PathStep> path{};
    std::uint8_t colour = 0;
    std::uint8_t start_step = 0;
    friend bool operator==(const RobotDef&, const RobotDef&) = default;
};

struct PatrolDef {
    Point point{};           // divides the play area into the hero's quadrants
    std::uint8_t clock = 0;  // frames between patrol steps
    friend bool operator==(const PatrolDef&, const PatrolDef&) = default;
};

// Hunt directions: 0 up, 1 right, 2 down, 3 left.
struct HuntNode {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::array<std::uint8_t, 4> lengths{};  // walk steps each way; 0 = no way
    friend bool operator==(const HuntNode&, const HuntNode&) = default;
};

// A way that defusing a bomb opens.
struct HuntWay {
    std::uint8_t bomb = 0;
    std::uint8_t node = 0;
    std::uint8_t direction = 0;
    std::uint8_t length = 0;
    friend bool operator==(const HuntWay&, const HuntWay&) = default;
};

// Empty lists mean the level has no hunt.
struct HuntGraph {
    std::vector<HuntNode> nodes{};
    std::vector<HuntWay> ways{};
    bool empty() const { return nodes.empty() && ways.empty(); }
    friend bool operator==(const HuntGraph&, const HuntGraph&) = default;
};

struct BarrelDef {
    std::uint8_t carrying_look = 0;
    std::uint8_t throwing_look = 0;
    friend bool operator==(const BarrelDef&, const BarrelDef&) = default;
};

struct MoverLeg {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::int32_t steps = 0;
    friend bool operator==(const MoverLeg&, const MoverLeg&) = default;
};

struct MoverDef {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t colour = 0;
    std::uint8_t start_leg = 0;  // path kind only
    friend bool operator==(const MoverDef&, const MoverDef&) = default;
};

// Every mover follows the same loop of legs.
struct MoverPath {
    std::vector<MoverLeg> legs{};
    friend bool operator==(const MoverPath&, const MoverPath&) = default;
};

// The movers move together and turn at the lines: the last mover's x
// against turn_x, the first mover's y against turn_y.
struct MoverBounce {
    Point step{};
    std::array<std::int32_t, 2> turn_x{};
    std::array<std::int32_t, 2> turn_y{};
    friend bool operator==(const MoverBounce&, const MoverBounce&) = default;
};

struct MoverSet {
    std::variant<MoverPath, MoverBounce> motion{};
    std::vector<MoverDef> movers{};
    std::uint8_t climbable = 0;  // the hero can catch the last mover's column from a jump
    std::uint8_t carries = 0;    // a rider is carried sideways
    std::uint8_t platform = 0;   // the look: 0 platform, 1 ladder platform, 2 slab
    std::uint8_t colour = 0;     // the platforms' colour
    friend bool operator==(const MoverSet&, const MoverSet&) = default;
};

// A run of walkway lowered by 2 pixels when the stair is built.
struct StairDef {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t count = 0;
    friend bool operator==(const StairDef&, const StairDef&) = default;
};

enum class FoeKind : std::uint8_t { Gunmen, Dragons };

struct FoeSet {
    FoeKind kind = FoeKind::Dragons;
    Point restart{};                          // where a foe that is hit starts again
    std::uint8_t restart_step = 0;            // and the path step it reads next
    std::uint32_t points = 0;                 // per hit
    std::uint8_t stair_every = 0;             // dragons: hits per stair
    std::array<Point, 4> reference_points{};  // gunmen
    friend bool operator==(const FoeSet&, const FoeSet&) = default;
};

// The hero's gun or spear; the jump key fires it.
struct WeaponDef {
    Point step{};  // pixels per step of a shot sideways and up or down
    std::uint8_t bullets = 0;
    std::uint8_t cooldown = 0;  // frames after a shot before the next
    std::uint8_t kind = 0;      // 1 on the gunmen level's gun
    friend bool operator==(const WeaponDef&, const WeaponDef&) = default;
};

struct SaucerSet {
    std::optional<std::uint32_t> points{};  // per saucer shot down
    std::uint8_t count = 0;
    std::uint8_t colour = 0;
    friend bool operator==(const SaucerSet&, const SaucerSet&) = default;
};

struct SparkSet {
    std::uint8_t count = 0;
    std::uint8_t step_every = 0;  // frames
    std::uint8_t freeze = 0;      // steps the hero stands frozen
    friend bool operator==(const SparkSet&, const SparkSet&) = default;
};

struct RunningBombs {
    std::uint8_t count = 0;    // bombs in play, and the catches that win
    std::uint8_t runners = 0;  // bombs that may run at once
    std::uint8_t colour = 0;
    friend bool operator==(const RunningBombs&, const RunningBombs&) = default;
};

// Where carried pieces go: piece n at first + n·step, the hero standing at
// hero + n·step to put it down.
struct BuildSite {
    Point hero{};
    Point first{};
    Point step{};
    std::uint8_t count = 0;
    PieceKind kind = PieceKind::Ladder;
    friend bool operator==(const BuildSite&, const BuildSite&) = default;
};

// The 21-bit masks of one bomb-sprite picture: bit i is row i of the left
// and of the right bar.
struct BarMasks {
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    friend bool operator==(const BarMasks&, const BarMasks&) = default;
};

// The rows of a bomb sprite's bars that grow while the hero stands in a
// rectangle, and shrink again when he leaves it.
struct BarDoor {
    std::uint8_t sprite = 0;
    std::int32_t x_from = 0;  // hero x − 4, both ends included
    std::int32_t x_to = 0;
    std::int32_t y_from = 0;  // hero y + 2 at least this
    std::uint8_t first_row = 0;
    std::uint8_t last_row = 0;
    friend bool operator==(const BarDoor&, const BarDoor&) = default;
};

// A bar row that swings between two rows, some ticks a row.
struct BarSwing {
    std::uint8_t sprite = 0;
    std::uint8_t low_row = 0;
    std::uint8_t high_row = 0;
    std::uint8_t ticks_per_row = 1;
    friend bool operator==(const BarSwing&, const BarSwing&) = default;
};

// Rows of a bomb sprite set or cleared one per tick after a bomb is defused.
struct BarRowChange {
    std::uint8_t bomb = 0;
    std::uint8_t sprite = 0;
    bool set = true;
    std::uint8_t from_row = 0;
    std::uint8_t to_row = 0;
    friend bool operator==(const BarRowChange&, const BarRowChange&) = default;
};

// Bombs drawn as sprites, and the points display of a level that has them
// (or of the bonus round).
struct BombSpriteSet {
    std::vector<Point> places{};   // bitmap positions of the sprites
    std::vector<BarMasks> bars{};  // one picture per pair of masks
    std::uint8_t colour = 0;
    std::uint8_t points_slot = 6;      // the sprite slot of the points sign
    std::uint8_t points_frames = 121;  // how long the points display runs
    Point points_offset{-4, 2};        // where it shows, from the hero's position
    std::optional<BarDoor> door{};
    std::optional<BarSwing> swing{};
    std::vector<BarRowChange> row_changes{};
    // The sprites drawn: the smaller of the two lists.
    std::size_t shown() const { return places.size() < bars.size() ? places.size() : bars.size(); }
    friend bool operator==(const BombSpriteSet&, const BombSpriteSet&) = default;
};

// The level that follows as a bonus round, and the circling box that leads
// into it. The bonus round's own link holds only its bomb-sprite settings.
struct BonusRoundLink {
    const LevelEntry* round = nullptr;
    std::vector<MoverLeg> box_path{};
    Point box_start{};
    std::uint8_t box_slot = 7;
    std::uint8_t threshold = 0;  // the box can be taken once at most this many bombs are left
    BombSpriteSet bomb_sprites{};
    friend bool operator==(const BonusRoundLink&, const BonusRoundLink&) = default;
};

struct LevelDef {
    std::vector<Piece> pieces{};  // drawn in order
    std::vector<BombDef> bombs{};
    Point start{};  // on the walkway under the hero's feet
    std::optional<Fliers> fliers{};
    std::optional<FallingBombs> falling_bombs{};
    std::optional<std::uint8_t> hail{};
    std::optional<BurningFloors> burning{};
    bool dark = false;
    bool vanishing = false;
    std::optional<std::uint8_t> goal{};  // won after this many defused bombs instead of all
    std::vector<RobotDef> robots{};
    std::optional<PatrolDef> patrol{};
    HuntGraph hunt_graph{};
    std::optional<BarrelDef> barrels{};
    std::optional<MoverSet> movers{};
    std::vector<StairDef> stairs{};
    std::optional<FoeSet> foes{};
    std::optional<WeaponDef> weapon{};
    std::vector<std::int32_t> spear_arc{};  // when present the weapon is a spear
    std::optional<SaucerSet> saucers{};
    std::optional<SparkSet> sparks{};
    std::optional<std::uint8_t> clones{};
    std::optional<RunningBombs> running_bombs{};
    std::optional<BuildSite> build_site{};
    std::optional<BonusRoundLink> bonus_round{};
    std::optional<BombSpriteSet> bomb_sprites{};
    std::vector<Point> slide_columns{};  // one per down-rope, where the hero slides
    std::optional<std::vector<std::uint8_t>> zone_codes{};  // one per bomb
    friend bool operator==(const LevelDef&, const LevelDef&) = default;
};

// The rule that drives a level's robots, which follows from its groups.
enum class RobotFamily : std::uint8_t { Plain, Patrol, Barrels, Dragons, Gunmen, Hunting };
RobotFamily robot_family(const LevelDef& def);

}  // namespace zipfoot
