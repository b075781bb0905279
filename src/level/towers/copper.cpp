// The copper tower's levels as constant data, one definition per level, and
// their rows of the level table.
#include "level/level_table.h"
#include "level/towers/tower_rows.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using path_op::Wait;
using path_op::Walk;

// Robot walk directions.
constexpr std::uint8_t Right = 1;
// Walk steps take a count and one of these directions. The values follow the four-way numbering
// the gunman path spells out (0 up, 1 right, 2 down, 3 left), which is why Left is 3 and not 2.
constexpr std::uint8_t Left = 3;

// clang-format off

const LevelDef& first_shift() {
    // def is a function-local static, so its initialiser runs once, on the first call, and C++
    // makes that first run thread-safe. Each piece row is a run of count tiles from (x, y),
    // stepping by (dx, dy), and y grows towards the floor at 176. For example, {Walkway, 80, 142,
    // 8, -2, 7} lays tiles at x 80 to 128 while y rises from 142 to 130. A bomb's changes use the
    // same six columns: NoLadder at (48, 152) with two rungs takes out y 152 and 160 of the
    // five-rung ladder at (48, 136), which runs from 136 to 168.
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 144,  8,  0,  9},
            {Walkway,  80, 142,  8, -2,  7},
            {Walkway, 136, 128,  8,  0,  6},
            {Walkway, 208, 136,  8,  0, 13},
            {Walkway,   8,  96,  8,  0,  7},
            {Walkway, 104,  86,  8,  0,  7},
            {Walkway, 160,  88,  8,  2,  8},
            {Walkway, 224, 104,  8,  0, 11},
            {Walkway,   8,  56,  8,  0,  8},
            {Walkway,  72,  58,  8,  2,  6},
            {Walkway, 120,  70,  8,  0,  9},
            {Walkway, 192,  68,  8, -2,  6},
            {Walkway, 240,  56,  8,  0,  9},
            {Walkway,  24,  24,  8,  0,  9},
            {Walkway, 216,  16,  8,  0,  9},
            {Ladder,   48, 136,  0,  8,  5},
            {Ladder,  264, 128,  0,  8,  6},
            {Ladder,  288,  96,  0,  8,  5},
            {Ladder,  136,  62,  0,  8,  3},
            {Ladder,   32,  16,  0,  8,  5},
            {Ladder,  264,   8,  0,  8, 12},
            {Ladder,   16,  88,  0,  8,  7},
            {UpRope,   30,  62,  0,  8,  2},
            {UpRope,  240,  22,  0,  8,  2},
        },
        .bombs = {
            // x    y   changes
            {112, 170},
            {224, 170},
            { 32, 138, {{NoLadder,   48, 152, 0,  8, 2}}},
            {160, 122},
            {232, 130, {{NoLadder,  288, 112, 0,  8, 2}}},
            {248,  98},
            {112,  80, {{NoWalkway, 160,  88, 8,  2, 2}}},
            { 48,  90},
            {168,  64},
            {296,  50, {{NoWalkway, 224,  60, 8, -2, 2}}},
            { 72,  18},
            {248,  10},
        },
        .start = {16, 176},
    };
    // Every caller gets the same object, which lives until the program ends. The change on the
    // bomb at (296, 50) strikes tiles 4 and 5 of the slope that starts at (192, 68): 192 + 4*8 =
    // 224 and 68 - 4*2 = 60, which are that slope's last two tiles.
    return def;
}

// Two robots shuttle along the long lines, one trip for every bomb defused.
const LevelDef& assembly_line() {
    // Each bomb here sits 6 above the walkway it rests on: 170 on the floor at 176, 130 on the
    // girder at 136, and 50 on the one at 56. Robots sit 10 above, at 126 and 46. Each robot path
    // runs wait, walk, wait, walk back, with equal counts in opposite directions, so every cycle
    // ends where the robot began. The second robot's first walk goes Left, so the two set off in
    // opposite directions.
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,  48, 136,  8,  0, 28},
            {Walkway,   8,  96,  8,  0, 12},
            {Walkway, 120,  96,  8,  0, 10},
            {Walkway, 216,  96,  8,  0, 12},
            {Walkway,  48,  56,  8,  0, 28},
            {Walkway,   8,  16,  8,  0,  7},
            {Walkway,  64,  18,  8,  2,  3},
            {Walkway,  88,  24,  8,  0, 18},
            {Walkway, 232,  22,  8, -2,  3},
            {Walkway, 256,  16,  8,  0,  7},
            {Ladder,   56, 128,  0,  8,  6},
            {Ladder,  248, 128,  0,  8,  6},
            {Ladder,   72,  88,  0,  8,  6},
            {Ladder,  152,  88,  0,  8,  6},
            {Ladder,  224,  88,  0,  8,  6},
            {Ladder,   48,  48,  0,  8,  6},
            {Ladder,  224,  48,  0,  8,  6},
            {Ladder,  152,  16,  0,  8,  5},
        },
        .bombs = {
            // x    y
            { 24, 170},
            {296, 170},
            {104, 130},
            {200, 130},
            { 16,  90},
            {176,  90},
            {296,  90},
            { 72,  50},
            {264,  50},
            { 16,  10},
            {192,  18},
            {296,  10},
        },
        .start = {88, 176},
        .robots = {
            // x    y   path: wait at one end, then a trip to the other         colour start
            // The cyan one rests between the bombs of its girder, never on one.
            {120, 126, {{Wait, 0, 0}, {Walk, 14, Right}, {Wait, 0, 0}, {Walk, 14, Left}}, 3, 0},
            {200,  46, {{Wait, 0, 0}, {Walk, 22, Left}, {Wait, 0, 0}, {Walk, 22, Right}}, 7, 0},
        },
    };
    return def;
}

// Drop hammers fall from the roof; two ropes drop the hero to the middle.
const LevelDef& drop_forge() {
    // The down-ropes hang from the girder ends. 128 is the last tile of the left girder at 96 (8 +
    // 15*8), and 188 falls inside the first tile of the right one, at 184. Six segments from y 86
    // end at 126, just above the middle girder at 136, whose tiles span x 120 to 192, so both
    // ropes come down onto it.
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 136,  8,  0, 12},
            {Walkway,  120, 136,  8,  0, 10},
            {Walkway,  216, 136,  8,  0, 12},
            {Walkway,    8,  96,  8,  0, 16},
            {Walkway,  184,  96,  8,  0, 16},
            {Walkway,   56,  56,  8,  0, 26},
            {Walkway,    8,  16,  8,  0, 10},
            {Walkway,  232,  16,  8,  0, 10},
            {Walkway,  120,  24,  8,  0, 10},
            {Ladder,    40, 128,  0,  8,  6},
            {Ladder,   280, 128,  0,  8,  6},
            {Ladder,   152, 128,  0,  8,  6},
            {Ladder,    72,  88,  0,  8,  6},
            {Ladder,   232,  88,  0,  8,  6},
            {Ladder,   104,  48,  0,  8,  6},
            {Ladder,   200,  48,  0,  8,  6},
            {Ladder,    64,   8,  0,  8,  6},
            {Ladder,   240,   8,  0,  8,  6},
            {Ladder,   152,  16,  0,  8,  5},
            {DownRope, 128,  86,  0,  8,  6},
            {DownRope, 188,  86,  0,  8,  6},
        },
        .bombs = {
            // x    y
            { 24, 170},
            { 88, 170},
            {296, 170},
            { 16, 130},
            {176, 130},
            {296, 130},
            { 16,  90},
            {296,  90},
            {128,  50},
            { 16,  10},
            {296,  10},
            {184,  18},
        },
        .start = {224, 176},
        .falling_bombs = FallingBombs{.count = 3, .colour = 2},
    };
    // Apart from falling_bombs, each of the twelve placed bombs sits 6 above a walkway: 170 on the
    // floor, 130 on the girders at 136, 90 at 96, 50 at 56, and 10 and 18 on the roof pieces at 16
    // and 24. For example, (184, 18) rests on the roof piece at (120, 24), whose tiles span 120 to
    // 192.
    return def;
}

// Darts trip the hero rather than kill him; up-ropes lift him to the roof,
// and the hump in the middle is a jump down and a jump back.
const LevelDef& trip_hammer() {
    // The hump is the short walkway at (128, 64), with tiles from x 128 to 184. It sits 8 below
    // the girders at 56, which end at 112 and start again at 200. The bomb at (176, 58) is the
    // only one on it. Each up-rope has two segments, at y 22 and 30, under the roof pieces at 16,
    // which cover x 40 and x 276.
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 16},
            {Walkway, 184, 136,  8,  0, 16},
            {Walkway,  48,  96,  8,  0, 28},
            {Walkway,   8,  56,  8,  0, 14},
            {Walkway, 200,  56,  8,  0, 14},
            {Walkway, 128,  64,  8,  0,  8},
            {Walkway,   8,  16,  8,  0, 19},
            {Walkway, 168,  16,  8,  0, 18},
            {Ladder,   24, 128,  0,  8,  6},
            {Ladder,  288, 128,  0,  8,  6},
            {Ladder,   64,  88,  0,  8,  6},
            {Ladder,  248,  88,  0,  8,  6},
            {Ladder,   96,  48,  0,  8,  6},
            {Ladder,  208,  48,  0,  8,  6},
            {Ladder,  232,   8,  0,  8,  6},
            {UpRope,   40,  22,  0,  8,  2},
            {UpRope,  276,  22,  0,  8,  2},
        },
        .bombs = {
            // x    y
            { 56, 170},
            {120, 170},
            {200, 170},
            {264, 170},
            { 16, 130},
            {112, 130},
            {200, 130},
            {272, 130},
            {120,  90},
            {200,  90},
            { 16,  50},
            {296,  50},
            {176,  58},
            { 16,  10},
            { 88,  10},
            {296,  10},
        },
        .start = {152, 176},
    };
    return def;
}

// A night shift among mounds and broken planks; bats wake as bombs go.
const LevelDef& graveyard_shift() {
    // The broken planks are single-tile walkways. On the roof row at y 24 they sit 16 apart from x
    // 72 to 152, leaving an 8-wide gap after each 8-wide tile. The row at 104 has lone tiles at
    // 64, 128 and 224. The hero starts at (176, 104), on the girder that runs from 144 to 208. The
    // three flier places are at y 30, 6 below the roof row, at x 72, 176 and 280.
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 136,  8,  0, 12},
            {Walkway,  104, 134,  8, -2,  3},
            {Walkway,  128, 128,  8,  0,  8},
            {Walkway,  192, 130,  8,  2,  3},
            {Walkway,  216, 136,  8,  0, 12},
            {Walkway,    8, 104,  8,  0,  6},
            {Walkway,   64, 104,  8,  0,  1},
            {Walkway,   80, 104,  8,  0,  5},
            {Walkway,  128, 104,  8,  0,  1},
            {Walkway,  144, 104,  8,  0,  9},
            {Walkway,  224, 104,  8,  0,  1},
            {Walkway,  240, 104,  8,  0,  9},
            {Walkway,    8,  64,  8,  0,  8},
            {Walkway,   72,  62,  8, -2,  3},
            {Walkway,   96,  56,  8,  0, 16},
            {Walkway,  224,  58,  8,  2,  3},
            {Walkway,  248,  64,  8,  0,  8},
            {Walkway,   16,  24,  8,  0,  6},
            {Walkway,   72,  24,  8,  0,  1},
            {Walkway,   88,  24,  8,  0,  1},
            {Walkway,  104,  24,  8,  0,  1},
            {Walkway,  120,  24,  8,  0,  1},
            {Walkway,  136,  24,  8,  0,  1},
            {Walkway,  152,  24,  8,  0,  1},
            {Walkway,  168,  24,  8,  0,  6},
            {Walkway,  232,  24,  8,  0, 10},
            {Ladder,    24, 128,  0,  8,  6},
            {Ladder,   288, 128,  0,  8,  6},
            {Ladder,    40,  96,  0,  8,  5},
            {Ladder,  264,  96,  0,  8,  5},
            {Ladder,  184,  96,  0,  8,  4},
            {Ladder,   24,  56,  0,  8,  6},
            {Ladder,  280,  56,  0,  8,  6},
            {Ladder,  160,  48,  0,  8,  7},
            {Ladder,   48,  16,  0,  8,  6},
            {Ladder,  256,  16,  0,  8,  6},
            {DownRope, 212, 14,  0,  8,  5},
        },
        .bombs = {
            // x    y
            { 56, 170},
            {248, 170},
            { 88, 130},
            {136, 122},
            {232, 130},
            { 16,  98},
            { 64,  98},
            {296,  98},
            { 16,  58},
            {112,  50},
            {296,  58},
            { 24,  18},
            {104,  18},
            {296,  18},
        },
        .start = {176, 104},
        .fliers = Fliers{
            .places = {{72, 30}, {176, 30}, {280, 30}},
            .set = {.colour = 12, .state = flier::Hanging{.wake_every = 3}},
        },
    };
    return def;
}

// No jumping: the jump key fires the rivet gun at the saucers. One bomb, on
// the far side of the girders.
const LevelDef& rivet_gun() {
    // The one bomb is at (16, 10) on the left roof, which spans x 8 to 112. The hero starts on the
    // right roof, which spans 184 to 304. The ladders give this way across: down at 288, 184, 264
    // and 232 to the floor, along the floor, then up at 120 to the girder at 136. From there, the
    // eleven rungs at x 40, running from 48 to 128, lead to the girder at 56, and the ladder at 88
    // leads up to the roof.
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8,  16,  8,  0, 14},
            {Walkway, 184,  16,  8,  0, 16},
            {Walkway,   8,  56,  8,  0, 18},
            {Walkway, 168,  56,  8,  0, 18},
            {Walkway,   8,  96,  8,  0, 14},
            {Walkway, 136,  96,  8,  0, 22},
            {Walkway,   8, 136,  8,  0, 22},
            {Walkway, 200, 136,  8,  0, 14},
            {Ladder,  288,   8,  0,  8,  6},
            {Ladder,  184,  48,  0,  8,  6},
            {Ladder,  264,  88,  0,  8,  6},
            {Ladder,  232, 128,  0,  8,  6},
            {Ladder,  120, 128,  0,  8,  6},
            {Ladder,   40,  48,  0,  8, 11},
            {Ladder,   88,   8,  0,  8,  6},
        },
        .bombs = {
            // x    y
            { 16,  10},
        },
        .start = {216, 16},
        .weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8},
        .saucers = SaucerSet{.points = 25, .count = 4, .colour = 7},
    };
    return def;
}

// Every piece the lower bombs give is a rung of the ladder up to the roof,
// carried to the top of the shaft one at a time.
const LevelDef& hod_carrier() {
    // The eight GivesPiece bombs match the build site's count of 8. Its rungs go from y 72 up to
    // 16 in steps of -8 (72 - 7*8 = 16), above the ladder at (152, 80), which already joins the
    // girder at 128 to the one at 80. The hero's spot for building is (156, 70). The goal of 12
    // equals the sixteen bombs less the four that carry a Bonus kind.
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 152,  8,  0,  5},
            {Walkway,    8, 128,  8,  0, 13},
            {Walkway,  120, 128,  8,  0, 10},
            {Walkway,  208, 128,  8,  0, 13},
            {Walkway,    8,  80,  8,  0, 11},
            {Walkway,  104,  80,  8,  0, 12},
            {Walkway,  208,  80,  8,  0, 13},
            {Walkway,    8,  48,  8,  0,  6},
            {Walkway,  264,  48,  8,  0,  6},
            {Walkway,   96,  24,  8,  0, 16},
            {Ladder,    40, 120,  0,  8,  7},
            {Ladder,   264, 120,  0,  8,  7},
            {Ladder,   136, 120,  0,  8,  7},
            {Ladder,    72,  72,  0,  8,  7},
            {Ladder,   232,  72,  0,  8,  7},
            {Ladder,   152,  80,  0,  8,  6},
            {Ladder,    24,  40,  0,  8,  5},
            {Ladder,   288,  40,  0,  8,  5},
            {DownRope, 124,  70,  0,  8,  7},
            {DownRope, 188,  70,  0,  8,  7},
        },
        .bombs = {
            // x    y   changes kind
            { 24, 170, {}, bomb::GivesPiece{}},
            { 96, 170, {}, bomb::GivesPiece{}},
            {216, 170, {}, bomb::GivesPiece{}},
            {296, 170, {}, bomb::GivesPiece{}},
            { 16, 146, {}, bomb::GivesPiece{}},
            { 16, 122, {}, bomb::GivesPiece{}},
            {296, 122, {}, bomb::GivesPiece{}},
            { 16,  74, {}, bomb::GivesPiece{}},
            { 16,  42},
            {304,  42},
            {120,  18},
            {192,  18},
            {104,  18, {}, bomb::Bonus{500}},
            {136,  18, {}, bomb::Bonus{500}},
            {176,  18, {}, bomb::Bonus{500}},
            {208,  18, {}, bomb::Bonus{500}},
        },
        .start = {152, 176},
        .goal = 12,
        .build_site = BuildSite{
            .hero = {156, 70}, .first = {152, 72}, .step = {0, -8}, .count = 8, .kind = Ladder},
    };
    return def;
}

// Bombs on the jib and on the hooks bring out four more on the arms; most
// move a piece of the crane.
const LevelDef& tower_crane() {
    // The first four bombs add the arm bombs through Bomb changes of count 1, at positions that
    // are also listed further down. Their Ladder changes of 13 rungs, at x 64 and 240, span y 24
    // to 120. The arm bomb at (8, 42) sits 6 above the arm walkway at 48. It removes one rung at
    // (24, 40), the top rung of the eleven-rung ladder at 24, which runs from 40 to 120.
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway, 104,  80,  8,  0, 14},
            {Walkway,  88,  16,  8,  0, 18},
            {Walkway,   8,  48,  8,  0,  6},
            {Walkway, 272,  48,  8,  0,  5},
            {Walkway,  56,  32,  8,  0,  4},
            {Walkway, 232,  32,  8,  0,  4},
            {Walkway,   8, 128,  8,  0, 12},
            {Walkway, 216, 128,  8,  0, 12},
            {Ladder,  152,  72,  0,  8, 13},
            {Ladder,  136,   8,  0,  8,  9},
            {Ladder,   40, 120,  0,  8,  7},
            {Ladder,  264, 120,  0,  8,  7},
            {Ladder,   24,  40,  0,  8, 11},
            {Ladder,  280,  40,  0,  8, 11},
            {Ladder,   48,  24,  0,  8,  3},
        },
        .bombs = {
            // x    y   changes
            {192,  10, {{Bomb,        8,  42, 0, 0,  1}}},
            {120,  10, {{Bomb,      304,  42, 0, 0,  1}}},
            {120, 156, {{Bomb,       80,  26, 0, 0,  1},
                        {Ladder,     64,  24, 0, 8, 13}}},
            {192, 156, {{Bomb,      256,  26, 0, 0,  1},
                        {Ladder,    240,  24, 0, 8, 13}}},
            {  8,  42, {{NoLadder,   24,  40, 0, 8,  1}}},
            {304,  42, {{NoLadder,  280,  40, 0, 8,  1}}},
            { 80,  26},
            {256,  26},
            { 96,  10, {{Walkway,    64,  16, 8, 0,  3}}},
            {224,  10, {{Walkway,   232,  16, 8, 0,  3}}},
            {112,  74, {{Walkway,    72,  80, 8, 0,  4}}},
            {200,  74, {{Walkway,   216,  80, 8, 0,  4}}},
            { 88, 122, {{Ladder,     88,  72, 0, 8,  7}}},
            {224, 122, {{Ladder,    216,  72, 0, 8,  7}}},
            { 24, 170},
            {296, 170, {{Ladder,    296, 120, 0, 8,  7}}},
        },
        .start = {144, 80},
    };
    return def;
}

// Each row holds the level's accessor rather than a LevelDef, so a level's data is built only when
// its accessor is first called. Of the eight rows, only RIVET GUN has a bonus value (0) and uses
// WEAPON_LEVEL_COLOUR, and HOD CARRIER uses SPECIAL_LEVEL_COLOUR. No row sets a stage link.
constexpr TowerRow COPPER_ROWS[] = {
    // name             definition        darts blocks colour                bonus         stage link
    {"FIRST SHIFT",     first_shift,      1,    0,     TOWER_COLOURS[0],     std::nullopt, std::nullopt},
    {"ASSEMBLY LINE",   assembly_line,    0,    0,     TOWER_COLOURS[0],     std::nullopt, std::nullopt},
    {"DROP FORGE",      drop_forge,       0,    0,     TOWER_COLOURS[0],     std::nullopt, std::nullopt},
    {"TRIP HAMMER",     trip_hammer,      4,    1,     TOWER_COLOURS[0],     std::nullopt, std::nullopt},
    {"GRAVEYARD SHIFT", graveyard_shift,  0,    0,     TOWER_COLOURS[0],     std::nullopt, std::nullopt},
    {"RIVET GUN",       rivet_gun,        0,    0,     WEAPON_LEVEL_COLOUR,  0,            std::nullopt},
    {"HOD CARRIER",     hod_carrier,      1,    0,     SPECIAL_LEVEL_COLOUR, std::nullopt, std::nullopt},
    {"TOWER CRANE",     tower_crane,      2,    0,     TOWER_COLOURS[0],     std::nullopt, std::nullopt},
};

// clang-format on

}  // namespace

// The span views the file-local constexpr array, so it stays valid for the whole program. Its size
// of 8 comes from the array itself, and callers see the rows only as const.
std::span<const TowerRow> copper_tower_rows() {
    return COPPER_ROWS;
}

}  // namespace zipfoot
