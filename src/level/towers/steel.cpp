// The steel tower's levels as constant data, one definition per level, and
// their rows of the level table.
#include "level/level_table.h"
#include "level/towers/tower_rows.h"

namespace zipfoot {
namespace {

using enum PieceKind;

using namespace path_steps;

// Walk directions of a path.
constexpr std::uint8_t UP = 0;
constexpr std::uint8_t RIGHT = 1;
constexpr std::uint8_t DOWN = 2;
constexpr std::uint8_t LEFT = 3;

// A bomb standing on the walkway unit it sends down when it is defused: the
// unit goes, and falls from just under where it was.
BombDef drops_own_unit(std::int32_t x, std::int32_t y) {
    return {x, y, {{NoWalkway, x, y + 6}}, bomb::DropsPiece{.from = {x, y + 12}}};
}

// clang-format off

// Scaffold decks over a floor: each bomb's unit of deck falls when it is
// defused, leaving a hole to jump and raising a kerb on every deck below.
const LevelDef& hard_hat() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 14},
            {Walkway, 144, 136,  8,  0,  3},
            {Walkway, 184, 136,  8,  0, 16},
            {Walkway,  48,  96,  8,  0, 28},
            {Walkway,   8,  56,  8,  0, 12},
            {Walkway, 136,  56,  8,  0,  6},
            {Walkway, 216,  56,  8,  0, 12},
            {Walkway,   8,  16,  8,  0,  6},
            {Walkway, 264,  16,  8,  0,  6},
            {Ladder,   96, 128,  0,  8,  6},
            {Ladder,  200, 128,  0,  8,  6},
            {Ladder,   56,  88,  0,  8,  6},
            {Ladder,  256,  88,  0,  8,  6},
            {Ladder,   80,  48,  0,  8,  6},
            {Ladder,  232,  48,  0,  8,  6},
            {Ladder,   24,   8,  0,  8,  6},
            {Ladder,  288,   8,  0,  8,  6},
        },
        .bombs = {
            drops_own_unit( 16, 130),
            drops_own_unit(112, 130),
            drops_own_unit(152, 130),
            drops_own_unit(280, 130),
            drops_own_unit(304, 130),
            drops_own_unit( 48,  90),
            drops_own_unit(128,  90),
            drops_own_unit(184,  90),
            drops_own_unit(248,  90),
            drops_own_unit( 40,  50),
            drops_own_unit(160,  50),
            drops_own_unit(216,  50),
            drops_own_unit(  8,  10),
            drops_own_unit(272,  10),
        },
        .start = {152, 176},
    };
    return def;
}

// Girders joined by ladders and sloping ramps; every jump bites a hole out of
// the floor it leaves, so the ramps and ladders are the safe way round and
// the two up-ropes are caught only by jumping.
const LevelDef& hot_work() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 12},
            {Walkway, 104, 134,  8, -2,  8},
            {Walkway, 168, 120,  8,  0, 18},
            {Walkway,   8,  80,  8,  0, 16},
            {Walkway, 136,  82,  8,  2,  8},
            {Walkway, 200,  96,  8,  0, 14},
            {Walkway,  40,  40,  8,  0, 14},
            {Walkway, 152,  42,  8,  2,  7},
            {Walkway, 208,  56,  8,  0, 13},
            {Walkway,   8,  16,  8,  0,  6},
            {Ladder,   24, 128,  0,  8,  6},
            {Ladder,  280, 112,  0,  8,  8},
            {Ladder,   88,  72,  0,  8,  8},
            {Ladder,  248,  88,  0,  8,  4},
            {Ladder,   56,  32,  0,  8,  6},
            {Ladder,  288,  48,  0,  8,  6},
            {Ladder,   40,   8,  0,  8,  4},
            {UpRope,  120,  46,  0,  8,  3},
            {UpRope,  152, 128,  0,  8,  4},
        },
        .bombs = {
            // x    y
            {104, 170},
            {232, 170},
            {  8, 130},
            {136, 120},
            {200, 114},
            {304, 114},
            { 16,  74},
            {128,  74},
            {184,  88},
            {232,  90},
            {104,  34},
            {232,  50},
            {304,  50},
            { 16,  10},
        },
        .start = {156, 176},
        .burning = hot_work_burning(),
    };
    return def;
}

// A mill frame of ladders; twelve of the eighteen bomb places hold a bomb at
// a time, and four bombs roll from place to place to be caught.
const LevelDef& rolling_mill() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 128,  8,  0, 14},
            {Walkway, 200, 128,  8,  0, 14},
            {Walkway,  64,  80,  8,  0, 24},
            {Walkway, 272,  80,  8,  0,  5},
            {Walkway,   8,  32,  8,  0, 12},
            {Walkway, 120,  24,  8,  0, 10},
            {Walkway, 216,  32,  8,  0, 12},
            {Ladder,   40, 120,  0,  8,  7},
            {Ladder,  152,  72,  0,  8, 13},
            {Ladder,  272, 120,  0,  8,  7},
            {Ladder,   80,  72,  0,  8,  7},
            {Ladder,  232,  72,  0,  8,  7},
            {Ladder,   80,  24,  0,  8,  7},
            {Ladder,  232,  24,  0,  8,  7},
            {Ladder,  168,  16,  0,  8,  8},
            {Ladder,  288,  72,  0,  8,  7},
            {Ladder,   16,  24,  0,  8, 13},
            {Ladder,  288,  24,  0,  8,  7},
        },
        .bombs = {
            // the bomb places
            { 24, 170}, { 96, 170}, {208, 170}, {296, 170},
            { 56, 122}, {112, 122}, {208, 122}, {264, 122},
            { 72,  74}, {120,  74}, {200,  74}, {248,  74}, {304,  74},
            { 48,  26}, {136,  18}, {184,  18}, {256,  26}, {304,  26},
        },
        .start = {152, 80},
        .running_bombs = RunningBombs{.count = 12, .runners = 4, .colour = 8},
    };
    return def;
}

// The patrol's beat: a ring of the beam at y 88, the floor and the two side
// ladders. Robots go round it clockwise, and at each corner turn back
// towards the quarter of the screen the hero is in.
//   corners: A (24, 78) top left, B (280, 78) top right,
//            C (280, 166) bottom right, D (24, 166) bottom left
const std::vector<PathStep> WALKING_BEAM_BEAT = {
    branch(2, 25),                                     //  0 A: hero bottom left, down to D
    walk(22, RIGHT), walk(21, RIGHT), walk(21, RIGHT), //  1 A to B
    branch(0, 21),                                     //  4 B: hero top left, back to A
    walk(15, DOWN), walk(15, DOWN), walk(14, DOWN),    //  5 B to C
    branch(1, 17),                                     //  8 C: hero top right, up to B
    walk(22, LEFT), walk(21, LEFT), walk(21, LEFT),    //  9 C to D
    branch(3, 29),                                     // 12 D: hero bottom right, on to C
    walk(15, UP), walk(15, UP), walk(14, UP),          // 13 D to A
    jump(0),                                           // 16
    walk(15, UP), walk(15, UP), walk(14, UP),          // 17 C to B
    jump(4),                                           // 20
    walk(22, LEFT), walk(21, LEFT), walk(21, LEFT),    // 21 B to A
    jump(0),                                           // 24
    walk(15, DOWN), walk(15, DOWN), walk(14, DOWN),    // 25 A to D
    jump(12),                                          // 28
    walk(22, RIGHT), walk(21, RIGHT), walk(21, RIGHT), // 29 D to C
    jump(8),                                           // 32
};

const LevelDef& walking_beam() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8,  88,  8,  0, 38},
            {Walkway,  96,  48,  8,  0, 16},
            {Walkway,   8,  40,  8,  0,  8},
            {Walkway, 248,  40,  8,  0,  8},
            {Walkway,  56, 136,  8,  0, 12},
            {Walkway, 176, 136,  8,  0, 12},
            {Walkway, 120,  16,  8,  0, 10},
            {Walkway, 128, 112,  8,  0,  8},
            {Ladder,   24,  80,  0,  8, 12},
            {Ladder,  280,  80,  0,  8, 12},
            {Ladder,  104,  40,  0,  8,  6},
            {Ladder,  200,  40,  0,  8,  6},
            {Ladder,   40,  32,  0,  8,  7},
            {Ladder,  264,  32,  0,  8,  7},
            {Ladder,  144,   8,  0,  8,  5},
            {Ladder,   72, 128,  0,  8,  6},
            {Ladder,  232, 128,  0,  8,  6},
            {Ladder,  120,  80,  0,  8,  7},
            {Ladder,  160, 104,  0,  8,  9},
        },
        .bombs = {
            // x    y
            {104, 170},
            {152, 170},
            {200, 170},
            {296, 170},
            {  8,  82},
            {160,  82},
            {304,  82},
            { 96,  42},
            {216,  42},
            {  8,  34},
            {304,  34},
            { 56, 130},
            {144, 130},
            {264, 130},
            {184,  10},
            {184, 106},
        },
        .start = {152, 48},
        .robots = {
            // x    y   path               colour start step
            { 24,  78, WALKING_BEAM_BEAT,  3,      0},
            {192, 166, WALKING_BEAM_BEAT,  4,     10},
            {280,  78, WALKING_BEAM_BEAT,  7,     20},
            { 24, 166, WALKING_BEAM_BEAT, 13,     29},
        },
        .patrol = PatrolDef{.point = {160, 94}, .clock = 4},
    };
    return def;
}

// Four bombs high on open girders under a shower of hail; the decks below
// are the shelter between them.
const LevelDef& spark_shower() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 14},
            {Walkway, 200, 136,  8,  0, 14},
            {Walkway, 104, 104,  8,  0, 14},
            {Walkway,   8,  72,  8,  0, 10},
            {Walkway, 232,  72,  8,  0, 10},
            {Walkway, 120,  40,  8,  0, 10},
            {Walkway,   8,  24,  8,  0,  6},
            {Walkway, 264,  24,  8,  0,  6},
            {Walkway, 128, 144,  8,  0,  8},
            {Ladder,   40, 128,  0,  8,  6},
            {Ladder,  264, 128,  0,  8,  6},
            {Ladder,  104,  96,  0,  8,  5},
            {Ladder,  208,  96,  0,  8,  5},
            {Ladder,   64,  64,  0,  8,  9},
            {Ladder,  248,  64,  0,  8,  9},
            {Ladder,   24,  16,  0,  8,  7},
            {Ladder,  288,  16,  0,  8,  7},
            {UpRope,  152,  46,  0,  8,  6},
            {DownRope, 180, 40,  0,  8,  8},
        },
        .bombs = {
            // x    y
            {  8,  18},
            {304,  18},
            {136,  34},
            {184, 138},
        },
        .start = {144, 176},
        .hail = 4,
    };
    return def;
}

// The lance's floor has three humps, steps on it too high to climb down
// alive. Every fourth dragon speared lowers one row of a hump, the nearest
// hump first, until the floor is level and the way to the bomb is open.
const LevelDef& thermic_lance() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0,  9},
            {Walkway,  56, 168,  8,  0,  3},
            {Walkway,  80, 176,  8,  0,  8},
            {Walkway, 120, 168,  8,  0,  3},
            {Walkway, 144, 176,  8,  0,  8},
            {Walkway, 184, 168,  8,  0,  3},
            {Walkway, 208, 176,  8,  0, 13},
            {Walkway,   8, 112,  8,  0, 38},
            {Walkway,   8,  16,  8,  0, 14},
            {Walkway, 120,  18,  8,  2,  7},
            {Walkway, 176,  32,  8,  0, 17},
            {Walkway, 200,  72,  8,  0, 14},
            {Walkway, 232, 144,  8,  0, 10},
            {Walkway,   8, 144,  8,  0,  5},
            {Ladder,  288,  24,  0,  8,  6},
            {Ladder,  216,  64,  0,  8,  6},
            {Ladder,  288, 104,  0,  8,  9},
            {Ladder,  248, 136,  0,  8,  5},
            {UpRope,  304, 112,  0,  8,  8},
            {UpRope,  200,  32,  0,  8,  5},
        },
        .bombs = {
            // x    y
            { 16, 170},
        },
        .start = {16, 16},
        .robots = {
            // x    y   path                                   colour start step
            {-24, 102, {walk(40, RIGHT), walk(40, LEFT)},      5,      0},
            {136, 102, {walk(40, RIGHT), walk(40, LEFT)},     13,      1},
        },
        .stairs = {
            // x    y   units: the nearest hump, the middle one, the far one
            {184, 168, 3}, {184, 170, 3}, {184, 172, 3}, {184, 174, 3},
            {120, 168, 3}, {120, 170, 3}, {120, 172, 3}, {120, 174, 3},
            { 56, 168, 3}, { 56, 170, 3}, { 56, 172, 3}, { 56, 174, 3},
        },
        .foes = FoeSet{.kind = FoeKind::Dragons,
                       .restart = {-24, 102},
                       .restart_step = 0,
                       .points = 50,
                       .stair_every = 4},
        .weapon = WeaponDef{.step = {6, 0}, .bullets = 1, .cooldown = 0},
        .spear_arc = {-2, 0, -2, 0, -2, 0, 0, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 2, 2, 2, 2, 2},
    };
    return def;
}

// Four treasures in the crib behind its bars; the ten bombs around it are the
// goal, and each treasure is worth 500 more.
const LevelDef& tool_crib() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count picture
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 30},
            {Walkway,  56,  96,  8,  0, 32},
            {Walkway,   8,  56,  8,  0, 30},
            {Walkway, 136,  16,  8,  0, 22},
            {Walkway, 264, 136,  8,  0,  6},
            {Walkway,   8,  96,  8,  0,  4},
            {Walkway, 264,  56,  8,  0,  6},
            {Walkway,   8,  16,  8,  0, 10},
            {Walkway,  88,  18,  8,  2,  3},
            {Walkway, 112,  22,  8, -2,  3},
            {Walkway, 176, 152,  8,  0,  6},
            {Walkway,  24, 152,  8,  0,  5},
            {Ladder,  224, 128,  0,  8,  6},
            {Ladder,   64,  88,  0,  8,  6},
            {Ladder,  232,  48,  0,  8,  6},
            {Ladder,   40,   8,  0,  8,  6},
            {Ladder,  200,   8,  0,  8,  6},
            {Ladder,  280,  88,  0,  8,  6},
            {Treasure, 104, 128, 0,  0,  1,    4},
            {Treasure, 104,  88, 0,  0,  1,    5},
            {Treasure, 104,  48, 0,  0,  1,    6},
            {Treasure, 104, 168, 0,  0,  1,    7},
        },
        .bombs = {
            // x    y   changes                                   kind
            {200, 146},
            {296, 170},
            {  8, 130},
            {184, 130},
            {296,  90},
            {160,  90},
            {304,  50},
            {168,  50},
            {304, 130},
            {  8,  90},
            {112, 130, {{NoTreasure, 104, 128, 0, 0, 1}},       bomb::Prize{500}},
            {112,  90, {{NoTreasure, 104,  88, 0, 0, 1}},       bomb::Prize{500}},
            {112,  50, {{NoTreasure, 104,  48, 0, 0, 1}},       bomb::Prize{500}},
            {112, 170, {{NoTreasure, 104, 168, 0, 0, 1}},       bomb::Prize{500}},
        },
        .start = {184, 16},
        .goal = 10,
        .bomb_sprites = BombSpriteSet{
            .places = {{104, 32}, {104, 72}, {104, 112}, {104, 152}},
            .bars = {{0x1FFFFF, 0x1FFFFF},
                     {0x1FF00F, 0x1FFFFF},
                     {0x1FFFFF, 0x1FF00F},
                     {0x000003, 0x000003}},
            .colour = 3,
            .points_slot = 6,
            .points_frames = 122,
            // Inside the play area even for the treasure on the floor.
            .points_offset = {-4, -2},
            // The crib's door shuts behind a hero on the floor in front of it.
            .door = BarDoor{.sprite = 3, .x_from = 56, .x_to = 199, .y_from = 152,
                            .first_row = 2, .last_row = 11},
            .swing = BarSwing{.sprite = 0, .low_row = 3, .high_row = 11, .ticks_per_row = 3},
            // Taking a treasure opens the bars beside the next one down.
            .row_changes = {{.bomb = 12, .sprite = 1, .set = false, .from_row = 4, .to_row = 12},
                            {.bomb = 11, .sprite = 2, .set = false, .from_row = 4, .to_row = 12}},
        },
    };
    return def;
}

// Two skips ride a loop through the shafts between the stacks: down the left
// shaft, across the bottom, up the right one and back across the top.
const LevelDef& skip_hoist() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 10},
            {Walkway,   8,  96,  8,  0, 10},
            {Walkway,   8,  56,  8,  0, 10},
            {Walkway,   8,  16,  8,  0, 10},
            {Walkway, 248, 136,  8,  0,  8},
            {Walkway, 248,  96,  8,  0,  8},
            {Walkway, 248,  56,  8,  0,  8},
            {Walkway, 248,  16,  8,  0,  8},
            {Walkway, 120, 112,  8,  0, 12},
            {Walkway, 120,  24,  8,  0, 12},
            {Ladder,   24, 128,  0,  8,  6},
            {Ladder,   56,  88,  0,  8,  6},
            {Ladder,   24,  48,  0,  8,  6},
            {Ladder,   56,   8,  0,  8,  6},
            {Ladder,  288, 128,  0,  8,  6},
            {Ladder,  256,  88,  0,  8,  6},
            {Ladder,  288,  48,  0,  8,  6},
        },
        .bombs = {
            // x    y
            { 16, 170},
            {152, 170},
            {272, 170},
            { 72, 130},
            {248, 130},
            {  8,  90},
            {304,  90},
            { 72,  50},
            {248,  50},
            {  8,  10},
            {304,  10},
            {120, 106},
            {208, 106},
            {160,  18},
        },
        .start = {152, 112},
        .movers = MoverSet{
            .motion = MoverPath{{
                // dx  dy  steps
                { 0,  1, 96},
                { 2,  0, 64},
                { 0, -1, 96},
                {-2,  0, 64},
            }},
            .movers = {
                // x    y  colour start leg
                { 88,  40, 7,     0},
                {216, 136, 7,     2},
            },
            .climbable = 0,
            .carries = 0,
            .platform = 0,
            .colour = 4,
        },
    };
    return def;
}

// A yard of short girders with birds about; the two floor bombs at the middle
// and the right pry loose the two hidden ones on the top girders.
const LevelDef& crowbar() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 144,  8,  0,  8},
            {Walkway, 104, 144,  8,  0, 12},
            {Walkway, 240, 144,  8,  0,  9},
            {Walkway,   8, 112,  8,  0,  7},
            {Walkway,  96, 112,  8,  0, 10},
            {Walkway, 176, 114,  8,  2,  3},
            {Walkway, 200, 120,  8,  0, 14},
            {Walkway,   8,  80,  8,  0, 10},
            {Walkway, 120,  80,  8,  0, 10},
            {Walkway, 240,  80,  8,  0,  9},
            {Walkway,  24,  48,  8,  0,  8},
            {Walkway, 120,  48,  8,  0, 12},
            {Walkway, 224,  48,  8,  0, 11},
            {Walkway,  88,  16,  8,  0,  7},
            {Walkway, 152,  16,  8,  0,  8},
            {Walkway, 232,  16,  8,  0,  8},
            {Ladder,   40, 136,  0,  8,  5},
            {Ladder,  272, 136,  0,  8,  5},
            {Ladder,   24, 104,  0,  8,  5},
            {Ladder,  152, 104,  0,  8,  5},
            {Ladder,   48,  72,  0,  8,  5},
            {Ladder,  128,  72,  0,  8,  5},
            {Ladder,  288,  72,  0,  8,  6},
            {Ladder,  176,  40,  0,  8,  5},
            {Ladder,  200,   8,  0,  8,  5},
        },
        .bombs = {
            // x    y   changes
            {152, 170, {{Bomb, 88, 10}}},
            {304, 170, {{Bomb, 288, 10}}},
            {  8, 138},
            {104, 138},
            {304, 138},
            {  8, 106},
            {304, 114},
            {  8,  74},
            { 24,  42},
            {304,  42},
            { 88,  10},
            {288,  10},
        },
        .start = {24, 176},
        .fliers = Fliers{.places = {{296, 134}, {152, 102}, {232, 70}},
                         .set = {.colour = 5, .state = flier::Roosting{}}},
    };
    return def;
}

// Dock decks stacked like crates, with two robots rolling barrels along the
// floor and the ship's deck.
const LevelDef& loading_dock() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 144,  8,  0,  6},
            {Walkway,  80, 144,  8,  0,  6},
            {Walkway, 152, 144,  8,  0,  4},
            {Walkway, 208, 144,  8,  0,  6},
            {Walkway, 280, 144,  8,  0,  4},
            {Walkway,   8, 112,  8,  0, 10},
            {Walkway,  96, 112,  8,  0,  5},
            {Walkway, 160, 112,  8,  0,  6},
            {Walkway, 232, 112,  8,  0, 10},
            {Walkway,   8,  80,  8,  0,  5},
            {Walkway,  72,  80,  8,  0,  6},
            {Walkway, 200,  80,  8,  0,  5},
            {Walkway, 264,  80,  8,  0,  6},
            {Walkway, 112,  56,  8,  0, 11},
            {Walkway,   8,  24,  8,  0,  6},
            {Walkway,  88,  24,  8,  0,  5},
            {Walkway, 176,  24,  8,  0,  5},
            {Walkway, 248,  24,  8,  0,  8},
            {Walkway, 200,  58,  8,  2,  4},
            {Walkway, 232,  64,  8,  0,  4},
            {Walkway,  48,  56,  8,  0,  6},
            {Walkway, 112, 160,  8,  0,  2},
            {Walkway, 208, 160,  8,  0,  2},
            {Walkway, 264, 160,  8,  0,  2},
            {Ladder,   24, 136,  0,  8,  5},
            {Ladder,  288, 136,  0,  8,  5},
            {Ladder,  104, 104,  0,  8,  5},
            {Ladder,  240, 104,  0,  8,  5},
            {Ladder,  168,  48,  0,  8,  8},
            {Ladder,   24,  72,  0,  8,  5},
            {Ladder,  288,  16,  0,  8,  8},
            {UpRope,   80,  86,  0,  8,  3},
            {UpRope,  120,  30,  0,  8,  3},
            {UpRope,  192,  30,  0,  8,  3},
            {DownRope, 204, 80,  0,  8,  4},
        },
        .bombs = {
            // x    y
            { 64, 170},
            {240, 170},
            {  8, 138},
            {120, 138},
            {176, 138},
            {304, 138},
            {  8, 106},
            {256,  58},
            {304, 106},
            {  8,  74},
            {112,  74},
            {304,  74},
            {  8,  18},
            {304,  18},
        },
        .start = {152, 56},
        .robots = {
            // x    y   path                                    colour start step
            { 16, 166, {walk(70, RIGHT), walk(70, LEFT)},      9,      0},
            {232, 102, {walk(18, RIGHT), walk(18, LEFT)},     10,      0},
        },
        .barrels = BarrelDef{.carrying_look = 0, .throwing_look = 1},
    };
    return def;
}

constexpr std::uint8_t STEEL = TOWER_COLOURS[1];

constexpr TowerRow STEEL_ROWS[] = {
    // name             definition      darts blocks colour                bonus         stage link
    {"HARD HAT",        hard_hat,       1,    0,     STEEL,                std::nullopt, std::nullopt},
    {"HOT WORK",        hot_work,       2,    0,     STEEL,                std::nullopt, std::nullopt},
    {"ROLLING MILL",    rolling_mill,   2,    0,     STEEL,                std::nullopt, std::nullopt},
    {"WALKING BEAM",    walking_beam,   0,    0,     STEEL,                std::nullopt, std::nullopt},
    {"SPARK SHOWER",    spark_shower,   0,    0,     STEEL,                std::nullopt, std::nullopt},
    {"THERMIC LANCE",   thermic_lance,  0,    0,     WEAPON_LEVEL_COLOUR,  0u,           std::nullopt},
    {"TOOL CRIB",       tool_crib,      0,    0,     SPECIAL_LEVEL_COLOUR, std::nullopt, std::nullopt},
    {"SKIP HOIST",      skip_hoist,     2,    0,     STEEL,                std::nullopt, std::nullopt},
    {"CROWBAR",         crowbar,        0,    0,     STEEL,                std::nullopt, std::nullopt},
    {"LOADING DOCK",    loading_dock,   2,    0,     STEEL,                std::nullopt, std::nullopt},
};

// clang-format on

}  // namespace

std::span<const TowerRow> steel_tower_rows() {
    return STEEL_ROWS;
}

}  // namespace zipfoot
