// The glass tower's levels as constant data, one definition per level, and
// their rows of the level table.
#include "level/level_table.h"
#include "level/towers/tower_rows.h"

namespace zipfoot {
namespace {

using enum PieceKind;

// clang-format off

// Two towers of ladders either side of an open middle where a stack of three
// ladder platforms bounces; the floor's bombs show the hidden ones.
const LevelDef& cherry_picker() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 12},
            {Walkway, 200, 136,  8,  0, 14},
            {Walkway, 104, 136,  8,  0,  6},
            {Walkway,   8,  96,  8,  0,  8},
            {Walkway, 232,  96,  8,  0, 10},
            {Walkway,   8,  56,  8,  0,  8},
            {Walkway, 232,  56,  8,  0, 10},
            {Walkway,   8,  16,  8,  0,  7},
            {Walkway, 240,  16,  8,  0,  9},
            {Ladder,   24, 128,  0,  8,  6},
            {Ladder,  280, 128,  0,  8,  6},
            {Ladder,   40,  88,  0,  8,  6},
            {Ladder,  264,  88,  0,  8,  6},
            {Ladder,   16,  48,  0,  8,  6},
            {Ladder,  296,  48,  0,  8,  6},
            {Ladder,   48,   8,  0,  8,  6},
            {Ladder,  256,   8,  0,  8,  6},
        },
        .bombs = {
            // x    y   changes
            { 96, 170, {{Bomb,  16,  10, 0, 0, 1}}},
            {208, 170, {{Bomb, 296,  10, 0, 0, 1}}},
            { 72, 130},
            {224, 130},
            { 56,  90, {{Bomb, 304, 130, 0, 0, 1}}},
            {248,  90, {{Bomb,  64,  36, 0, 0, 1}}},
            { 32,  50},
            {272,  50},
            {144, 130},
            { 80, 116},
            { 16,  10},
            {296,  10},
            {304, 130},
            { 64,  36},
        },
        .start = {152, 176},
        .movers = MoverSet{
            .motion = MoverBounce{.step = {-4, -1}, .turn_x = {96, 208}, .turn_y = {24, 84}},
            .movers = {{152, 84, 6}, {152, 102, 6}, {152, 120, 6}},
            .climbable = 1,
            .carries = 1,
            .platform = 1,
            .colour = 6,
        },
    };
    return def;
}

// Ladders get cut behind the hero: the way from the start down to the floor
// goes with the first bomb beside it, and new ladders open the sides.
const LevelDef& bolt_cutter() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,   96, 112,  8,  0, 12},
            {Walkway,    8, 144,  8,  0,  9},
            {Walkway,  240, 144,  8,  0,  9},
            {Walkway,    8,  80,  8,  0,  9},
            {Walkway,  240,  80,  8,  0,  9},
            {Walkway,  104,  48,  8,  0, 14},
            {Walkway,    8,  16,  8,  0,  8},
            {Walkway,  248,  48,  8,  0,  8},
            {Ladder,   168, 104,  0,  8,  9},
            {Ladder,    40,  72,  0,  8,  9},
            {Ladder,   264,  72,  0,  8,  9},
            {Ladder,   112,  40,  0,  8,  9},
            {UpRope,    56,  22,  0,  8,  7},
            {DownRope, 292,  40,  0,  8,  4},
        },
        .bombs = {
            // x    y   changes
            {184, 106, {{NoLadder, 168, 136, 0, 8, 5}}},
            { 24, 170},
            {120, 170, {{Ladder,    40, 136, 0, 8, 5}}},
            {296, 170},
            { 64, 138, {{NoLadder,  40,  88, 0, 8, 4}}},
            { 16,  74},
            { 32,  10, {{Ladder,    24,   8, 0, 8, 9}}},
            {136,  42},
            {256,  42},
            {296,  74, {{Ladder,   264, 136, 0, 8, 5}}},
            {248, 138, {{NoLadder, 264,  88, 0, 8, 4}}},
            {200,  42, {{NoLadder, 112,  56, 0, 8, 3}}},
            {144,  28},
            {104, 106, {{Walkway,  192, 112, 8, 0, 3}}},
        },
        .start = {128, 112},
    };
    return def;
}

// Short forms to jump between; defusing bombs sets new forms out and strips
// old ones, so the order the bombs go in matters.
const LevelDef& jump_form() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,  128,  88,  8,  0,  6},
            {Walkway,    8, 144,  8,  0,  8},
            {Walkway,  256, 144,  8,  0,  7},
            {Walkway,    8, 104,  8,  0,  6},
            {Walkway,  264, 120,  8,  0,  6},
            {Walkway,   40,  64,  8,  0,  8},
            {Walkway,  216,  88,  8,  0,  6},
            {Walkway,  104,  24,  8,  0, 14},
            {Ladder,   160,  80,  0,  8, 12},
            {Ladder,    16, 136,  0,  8,  5},
            {Ladder,   272, 136,  0,  8,  5},
            {Ladder,    32,  96,  0,  8,  6},
            {Ladder,   288, 112,  0,  8,  4},
            {Ladder,   128,  16,  0,  8,  9},
            {UpRope,    48,  70,  0,  8,  4},
            {DownRope, 260,  80,  0,  8,  4},
        },
        .bombs = {
            // x    y   changes
            {144,  82},
            { 48, 170, {{Walkway,    72, 144, 8, 0, 2}}},
            {224, 170, {{NoLadder,  272, 152, 0, 8, 3}}},
            {120, 170, {{Walkway,   176,  88, 8, 0, 2}}},
            { 48, 138, {{Walkway,    56, 104, 8, 0, 2}}},
            {264, 138, {{NoWalkway, 256, 144, 8, 0, 1}}},
            { 16,  98, {{Walkway,     8,  64, 8, 0, 4}}},
            {272, 114},
            { 80,  58, {{Walkway,   104,  64, 8, 0, 2}}},
            {232,  82, {{NoWalkway, 216,  88, 8, 0, 2}}},
            {176,  18, {{Walkway,   216,  24, 8, 0, 4}}},
            {200,   4},
            {112,  18},
        },
        .start = {152, 88},
    };
    return def;
}

// Long girders and many ladders to dodge along while three sparks hunt the
// hero's row and column.
const LevelDef& cold_chisel() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 144,  8,  0, 11},
            {Walkway, 112, 144,  8,  0,  8},
            {Walkway, 192, 144,  8,  0, 15},
            {Walkway,  56, 112,  8,  0, 26},
            {Walkway,   8,  80,  8,  0, 12},
            {Walkway, 128,  80,  8,  0,  8},
            {Walkway, 216,  80,  8,  0, 12},
            {Walkway,   8,  16,  8,  0, 10},
            {Walkway, 112,  16,  8,  0, 12},
            {Walkway, 240,  16,  8,  0,  9},
            {Ladder,   32, 136,  0,  8,  5},
            {Ladder,  272, 136,  0,  8,  5},
            {Ladder,   80, 104,  0,  8,  5},
            {Ladder,  224, 104,  0,  8,  5},
            {Ladder,   64,  72,  0,  8,  5},
            {Ladder,  240,  72,  0,  8,  5},
            {Ladder,  136,  72,  0,  8,  5},
            {Ladder,   24,   8,  0,  8,  9},
            {Ladder,  288,   8,  0,  8,  9},
            {Ladder,  168,   8,  0,  8,  9},
        },
        .bombs = {
            // x    y
            { 16, 170},
            {200, 170},
            {296, 170},
            { 48, 138},
            {144, 138},
            {256, 138},
            { 96, 106},
            {192, 106},
            { 40,  74},
            {280,  74},
            {184,  74},
            { 56,  10},
            {264,  10},
            {136,  10},
        },
        .start = {152, 176},
        .sparks = SparkSet{.count = 3, .step_every = 3, .freeze = 80},
    };
    return def;
}

// Six floors of one long girder each, joined by ladders at alternate ends:
// the route snakes, and every defusal adds a clone that walks it behind.
const LevelDef& tag_line() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 144,  8,  0, 38},
            {Walkway,   8, 112,  8,  0, 38},
            {Walkway,   8,  80,  8,  0, 38},
            {Walkway,   8,  48,  8,  0, 38},
            {Walkway,   8,  16,  8,  0, 38},
            {Ladder,  288, 136,  0,  8,  5},
            {Ladder,   16, 104,  0,  8,  5},
            {Ladder,  152, 104,  0,  8,  5},
            {Ladder,  288,  72,  0,  8,  5},
            {Ladder,   16,  40,  0,  8,  5},
            {Ladder,  152,  40,  0,  8,  5},
            {Ladder,  288,   8,  0,  8,  5},
        },
        .bombs = {
            // x    y
            { 40, 170},
            {232, 170},
            { 64, 138},
            {200, 138},
            {264, 138},
            { 88, 106},
            {240, 106},
            { 40,  74},
            {200,  74},
            {112,  42},
            {264,  42},
            { 48,  10},
            {160,  10},
        },
        .start = {120, 176},
        .clones = 7,
    };
    return def;
}

// Platforms hung on chains: up-ropes lift the hero, down-ropes let him down,
// and only three ladders.
const LevelDef& chain_fall() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 136,  8,  0, 10},
            {Walkway,  232, 136,  8,  0, 10},
            {Walkway,  112, 120,  8,  0,  8},
            {Walkway,  176,  80,  8,  0, 12},
            {Walkway,    8,  80,  8,  0, 10},
            {Walkway,  264,  48,  8,  0,  6},
            {Walkway,   96,  24,  8,  0, 10},
            {Walkway,    8,  16,  8,  0,  8},
            {Ladder,     8, 128,  0,  8,  6},
            {Ladder,    16,   8,  0,  8,  9},
            {Ladder,   296, 128,  0,  8,  6},
            {UpRope,   120, 126,  0,  8,  6},
            {UpRope,   176,  86,  0,  8,  4},
            {UpRope,   236,  86,  0,  8,  6},
            {UpRope,    56,  86,  0,  8,  6},
            {UpRope,   100,  30,  0,  8, 18},
            {UpRope,   268,  54,  0,  8,  3},
            {DownRope, 164, 112,  0,  8,  7},
            {DownRope, 244,  72,  0,  8,  7},
            {DownRope,  76,  72,  0,  8,  7},
            {DownRope, 140,  16,  0,  8, 12},
            {DownRope, 300,  40,  0,  8, 11},
            {DownRope,  52,   8,  0,  8,  8},
        },
        .bombs = {
            // x    y
            { 40, 170},
            {160, 170},
            {256, 170},
            { 32, 130},
            { 88, 130},
            {256, 130},
            {272, 130},
            {136, 114},
            {216,  74},
            {192,  74},
            { 40,  74},
            { 64,  74},
            {288,  42},
            {112,  18},
            {168,  18},
            { 40,  10},
        },
        .start = {204, 80},
    };
    return def;
}

// CRAWL SPACE, three screens in the dark. The first: low girders a ladder
// apart, from the floor to the roof.
const LevelDef& crawl_space_a() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 152,  8,  0, 14},
            {Walkway, 184, 152,  8,  0, 16},
            {Walkway,  64, 128,  8,  0, 24},
            {Walkway,   8, 104,  8,  0, 12},
            {Walkway, 200, 104,  8,  0, 14},
            {Walkway,  88,  80,  8,  0, 18},
            {Walkway,   8,  56,  8,  0, 10},
            {Walkway, 232,  56,  8,  0, 10},
            {Walkway,  96,  32,  8,  0, 16},
            {Walkway,  16,  32,  8,  0,  8},
            {Ladder,   40, 144,  0,  8,  4},
            {Ladder,   96, 120,  0,  8,  4},
            {Ladder,  208, 120,  0,  8,  4},
            {Ladder,   72,  96,  0,  8,  4},
            {Ladder,  240,  96,  0,  8,  4},
            {Ladder,   88,  72,  0,  8,  4},
            {Ladder,  216,  72,  0,  8,  4},
            {Ladder,   24,  48,  0,  8,  7},
            {Ladder,  288,  48,  0,  8,  7},
            {Ladder,  160,  24,  0,  8,  7},
        },
        .bombs = {
            // x    y
            {264, 170},
            { 16, 146},
            {296, 146},
            {160, 122},
            { 40,  98},
            {136,  74},
            { 56,  50},
            {304,  50},
            {192,  26},
            { 32,  26},
        },
        .start = {152, 176},
        .dark = true,
    };
    return def;
}

// The second screen: a lattice of short girders, with ropes down through it.
const LevelDef& crawl_space_b() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 152,  8,  0, 10},
            {Walkway,  120, 152,  8,  0, 10},
            {Walkway,  232, 152,  8,  0, 10},
            {Walkway,   48, 128,  8,  0, 12},
            {Walkway,  176, 128,  8,  0, 12},
            {Walkway,    8, 104,  8,  0,  8},
            {Walkway,  104, 104,  8,  0, 14},
            {Walkway,  248, 104,  8,  0,  8},
            {Walkway,   40,  80,  8,  0, 10},
            {Walkway,  168,  80,  8,  0, 12},
            {Walkway,    8,  56,  8,  0, 12},
            {Walkway,  200,  56,  8,  0, 14},
            {Walkway,   88,  32,  8,  0, 18},
            {Walkway,    8,  32,  8,  0,  6},
            {Ladder,    48, 144,  0,  8,  4},
            {Ladder,   264, 144,  0,  8,  4},
            {Ladder,    64, 120,  0,  8,  4},
            {Ladder,   240, 120,  0,  8,  4},
            {Ladder,   120,  96,  0,  8,  4},
            {Ladder,    56,  72,  0,  8,  4},
            {Ladder,   192,  72,  0,  8,  4},
            {Ladder,    72,  48,  0,  8,  4},
            {Ladder,   208,  24,  0,  8,  7},
            {UpRope,   296,  62,  0,  8,  5},
            {DownRope,  20,  48,  0,  8,  6},
            {DownRope, 140,  24,  0,  8, 15},
            {DownRope, 228,  48,  0,  8,  9},
        },
        .bombs = {
            // x    y
            { 24, 170},
            {160, 146},
            {296, 146},
            { 96, 122},
            {200, 122},
            { 40,  98},
            {272,  98},
            { 40,  50},
            {256,  50},
            {168,  26},
            { 24,  26},
        },
        .start = {232, 176},
        .dark = true,
    };
    return def;
}

// The third screen: single girders to jump between, ropes up and down.
const LevelDef& crawl_space_c() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 152,  8,  0,  8},
            {Walkway,  104, 152,  8,  0,  8},
            {Walkway,  200, 152,  8,  0,  6},
            {Walkway,   40, 128,  8,  0,  8},
            {Walkway,  144, 128,  8,  0,  8},
            {Walkway,  248, 128,  8,  0,  8},
            {Walkway,    8, 104,  8,  0,  6},
            {Walkway,   96, 104,  8,  0,  8},
            {Walkway,  200, 104,  8,  0,  8},
            {Walkway,   40,  80,  8,  0, 10},
            {Walkway,  160,  80,  8,  0, 10},
            {Walkway,    8,  56,  8,  0,  8},
            {Walkway,  120,  56,  8,  0, 12},
            {Walkway,  104,  32,  8,  0, 10},
            {Ladder,    24, 144,  0,  8,  4},
            {Ladder,   216, 144,  0,  8,  4},
            {Ladder,    48, 120,  0,  8,  4},
            {Ladder,   280, 120,  0,  8,  7},
            {Ladder,   248,  96,  0,  8,  4},
            {Ladder,   176,  72,  0,  8,  7},
            {UpRope,   148, 110,  0,  8,  2},
            {UpRope,    32,  62,  0,  8,  5},
            {UpRope,   200,  62,  0,  8,  2},
            {DownRope,  92,  72,  0,  8,  6},
            {DownRope, 116,  96,  0,  8,  6},
            {DownRope,  44,  48,  0,  8,  6},
            {DownRope, 140,  24,  0,  8,  3},
        },
        .bombs = {
            // x    y
            { 40, 170},
            {136, 146},
            {232, 146},
            { 72, 122},
            {200, 122},
            {296, 122},
            { 16,  98},
            {232,  98},
            { 64,  74},
            {224,  74},
            { 56,  50},
            {168,  26},
        },
        .start = {264, 176},
        .dark = true,
    };
    return def;
}

// Two gunmen patrol the girders, climbing towards the hero's quarter of the
// screen; the hero has one bullet at a time and no jump.
using namespace path_steps;

// Directions: 0 up, 1 right, 2 down, 3 left. Quarters: 0 above left,
// 1 above right, 2 below left, 3 below right. The gunmen's rows: 126 on the
// girder at 136, 86 on the ones at 96, 46 on the one at 56; their columns
// 40, 152 and 264.
const std::vector<PathStep>& gunman_path() {
    static const std::vector<PathStep> path = {
        walk(28, 1),     //  0 row 126: 40 to 152
        branch(0, 14),   //  1 hero above: climb in the middle
        branch(1, 14),   //  2
        walk(28, 1),     //  3 row 126: 152 to 264
        branch(2, 20),   //  4 hero below and left: back along the row
        walk(20, 0),     //  5 at 264 up to row 86
        branch(3, 22),   //  6 hero below and right: down again
        branch(2, 35),   //  7 hero below and left: along row 86
        walk(20, 0),     //  8 at 264 up to row 46
        walk(28, 3),     //  9 row 46: 264 to 152
        branch(2, 24),   // 10 hero below: down in the middle
        branch(3, 24),   // 11
        walk(28, 3),     // 12 row 46: 152 to 40
        jump(28),        // 13
        walk(20, 0),     // 14 at 152 up to row 86
        branch(2, 26),   // 15 hero below: down again
        branch(3, 26),   // 16
        walk(20, 0),     // 17 at 152 up to row 46
        branch(0, 12),   // 18 hero above and left: on to the left
        jump(30),        // 19 else to the right
        walk(28, 3),     // 20 row 126: 264 to 152
        jump(1),         // 21
        walk(20, 2),     // 22 at 264 down to row 126
        jump(20),        // 23
        walk(40, 2),     // 24 at 152 down to row 126
        jump(1),         // 25
        walk(20, 2),     // 26 at 152 down to row 126
        jump(1),         // 27
        walk(40, 2),     // 28 at 40 down to row 126
        jump(0),         // 29
        walk(28, 1),     // 30 row 46: 152 to 264
        branch(2, 33),   // 31 hero below and left: down here
        jump(9),         // 32 else back along row 46
        walk(40, 2),     // 33 at 264 down to row 126
        jump(20),        // 34
        walk(20, 3),     // 35 row 86: 264 to 184
        walk(20, 1),     // 36 row 86: 184 to 264
        branch(3, 22),   // 37 hero below and right: down
        branch(2, 35),   // 38 hero below and left: along row 86 again
        jump(8),         // 39 else up to row 46
        walk(27, 3),     // 40 in from the right: 372 to 264 on row 126
        jump(5),         // 41
        walk(35, 3),     // 42 in from further right: 404 to 264
        jump(20),        // 43
    };
    return path;
}

const LevelDef& shot_firer() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 38},
            {Walkway,   8,  96,  8,  0, 18},
            {Walkway, 168,  96,  8,  0, 18},
            {Walkway,   8,  56,  8,  0, 38},
            {Walkway, 104,  16,  8,  0, 14},
            {Walkway, 240,  16,  8,  0,  9},
            {Ladder,  128,   8,  0,  8,  6},
            {Ladder,  272,   8,  0,  8,  6},
            {Ladder,   24,  48,  0,  8,  6},
            {Ladder,  288,  48,  0,  8,  6},
            {Ladder,  120,  88,  0,  8,  6},
            {Ladder,  184,  88,  0,  8,  6},
            {Ladder,   40, 128,  0,  8,  6},
            {Ladder,  264, 128,  0,  8,  6},
        },
        .bombs = {{152, 170}},
        .start = {152, 16},
        .robots = {
            // x    y   path           colour start step
            {372, 126, gunman_path(), 12,    40},
            {404, 126, gunman_path(), 12,    42},
        },
        .foes = FoeSet{
            .kind = FoeKind::Gunmen,
            .restart = {372, 126},
            .restart_step = 40,
            .points = 100,
            .reference_points = {{{80, 36}, {152, 76}, {232, 116}, {152, 76}}},
        },
        .weapon = WeaponDef{.step = {6, 3}, .bullets = 1, .cooldown = 0, .kind = 1},
    };
    return def;
}

// Three robots hunt along the girders and ladders; bombs open new ways for
// them up the middle ladder and across the gap, where they lay planks.
const LevelDef& straw_boss() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 38},
            {Walkway,   8,  96,  8,  0, 18},
            {Walkway, 168,  96,  8,  0, 18},
            {Walkway,   8,  56,  8,  0, 38},
            {Walkway,   8,  16,  8,  0, 12},
            {Walkway, 216,  16,  8,  0, 12},
            {Walkway, 128,  16,  8,  0,  8},
            {Ladder,   24, 128,  0,  8,  6},
            {Ladder,  152, 128,  0,  8,  6},
            {Ladder,  280, 128,  0,  8,  6},
            {Ladder,   56,  88,  0,  8,  6},
            {Ladder,  248,  88,  0,  8,  6},
            {Ladder,   24,  48,  0,  8,  6},
            {Ladder,  120,  48,  0,  8,  6},
            {Ladder,  200,  48,  0,  8,  6},
            {Ladder,  280,  48,  0,  8,  6},
            {Ladder,   72,   8,  0,  8,  6},
            {Ladder,  232,   8,  0,  8,  6},
            {UpRope,  160,  22,  0,  8,  4},
            {UpRope,   88,  62,  0,  8,  4},
            {UpRope,  200, 142,  0,  8,  4},
        },
        .bombs = {
            // x    y
            { 48, 170},
            {104, 170},
            {208, 170},
            {304, 170},
            {104, 130, {{Walkway, 152, 96, 8, 0, 2}}},
            {200, 130},
            {296, 130},
            { 40,  90, {{Walkway, 152, 96, 8, 0, 2}}},
            { 96,  90},
            {224,  90},
            {296,  90},
            { 48,  50},
            {144,  50},
            {256,  50},
            { 24,  10},
            { 88,  10},
            {296,  10},
            {176,  10},
        },
        .start = {152, 176},
        .robots = {
            // x   y  path colour
            { 72,  6, {},  7},
            {232,  6, {},  7},
            { 24, 46, {},  7},
        },
        .hunt_graph = {
            .nodes = {
                // x    y    up right down left
                { 24, 166, {20, 32,  0,  0}},  //  0 the floor
                {152, 166, { 0, 32,  0, 32}},  //  1
                {280, 166, {20,  0,  0, 32}},  //  2
                { 24, 126, { 0,  8, 20,  0}},  //  3 the girder at 136
                { 56, 126, {20, 24,  0,  8}},  //  4
                {152, 126, { 0, 24,  0, 24}},  //  5
                {248, 126, {20,  8,  0, 24}},  //  6
                {280, 126, { 0,  0, 20,  8}},  //  7
                { 24,  86, {20,  8,  0,  0}},  //  8 the girders at 96
                { 56,  86, { 0, 16, 20,  8}},  //  9
                {120,  86, {20,  0,  0, 16}},  // 10
                {200,  86, {20, 12,  0,  0}},  // 11
                {248,  86, { 0,  8, 20, 12}},  // 12
                {280,  86, {20,  0,  0,  8}},  // 13
                { 24,  46, { 0, 12, 20,  0}},  // 14 the girder at 56
                { 72,  46, {20, 12,  0, 12}},  // 15
                {120,  46, { 0,  0, 20, 12}},  // 16
                {200,  46, { 0,  8, 20,  0}},  // 17
                {232,  46, {20, 12,  0,  8}},  // 18
                {280,  46, { 0,  0, 20, 12}},  // 19
                { 72,   6, { 0,  0, 20,  0}},  // 20 the roof
                {232,   6, { 0,  0, 20,  0}},  // 21
            },
            .ways = {
                // bomb node direction length
                { 0,    1,   0,       20},  // up the middle ladder
                { 1,    5,   2,       20},  // and down it
                { 4,   10,   1,       20},  // across the gap between the girders at 96
                { 7,   11,   3,       20},
                {10,   16,   1,       20},  // along the girder at 56
                {12,   17,   3,       20},
            },
        },
    };
    return def;
}

// Panels of curtain wall that vanish and come back with every defusal; they
// bear the hero even while they can't be seen.
const LevelDef& curtain_wall() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 144,  8,  0,  6},
            {Walkway,   96, 144,  8,  0,  6},
            {Walkway,  184, 144,  8,  0,  6},
            {Walkway,   40, 112,  8,  0,  6},
            {Walkway,  128, 112,  8,  0,  6},
            {Walkway,  216, 112,  8,  0,  6},
            {Walkway,    8,  80,  8,  0,  6},
            {Walkway,   96,  80,  8,  0,  6},
            {Walkway,  184,  80,  8,  0,  6},
            {Walkway,  272,  80,  8,  0,  5},
            {Walkway,   40,  48,  8,  0,  6},
            {Walkway,  128,  48,  8,  0,  6},
            {Walkway,  216,  48,  8,  0,  6},
            {Walkway,  104,  16,  8,  0, 14},
            {Ladder,   200, 136,  0,  8,  5},
            {Ladder,    40, 104,  0,  8,  5},
            {Ladder,   216,  72,  0,  8,  5},
            {Ladder,    40,  40,  0,  8,  5},
            {Ladder,   136,   8,  0,  8,  5},
            {UpRope,   112, 150,  0,  8,  3},
            {DownRope, 164,   8,  0,  8,  4},
            {DownRope, 292,  72,  0,  8, 12},
        },
        .bombs = {
            // x    y
            {152, 170},
            {232, 170},
            { 24, 138},
            {120, 138},
            {216, 138},
            { 64, 106},
            {152, 106},
            {240, 106},
            { 24,  74},
            {120,  74},
            {192,  74},
            {296,  74},
            { 64,  42},
            {160,  42},
            {240,  42},
            {184,  10},
        },
        .start = {272, 176},
        .vanishing = true,
    };
    return def;
}

// A hoist slab drops down the shaft on the left, over and over, into the pit
// below it; girders on the right, and a short stack on the left reached over
// the shaft.
const LevelDef& buck_hoist() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,  104, 176,  8,  0, 26},
            {Walkway,  104, 136,  8,  0, 26},
            {Walkway,  104,  96,  8,  0, 18},
            {Walkway,  120,  56,  8,  0, 24},
            {Walkway,  184,  16,  8,  0, 16},
            {Walkway,    8,  96,  8,  0,  8},
            {Walkway,    8,  56,  8,  0,  8},
            {Walkway,    8,  16,  8,  0,  8},
            {Walkway,  104,  16,  8,  0,  6},
            {Ladder,   296, 128,  0,  8,  6},
            {Ladder,   104,  88,  0,  8,  6},
            {Ladder,   224,  48,  0,  8,  6},
            {Ladder,   288,   8,  0,  8,  6},
            {UpRope,   136,  22,  0,  8,  9},
            {DownRope,  20,   8,  0,  8,  5},
            {DownRope,  28,  48,  0,  8,  5},
        },
        .bombs = {
            // x    y
            {120, 170},
            {160, 170},
            {248, 170},
            {200, 130},
            {272, 130},
            {160,  90},
            {200,  90},
            {152,  50},
            {256,  50},
            {208,  10},
            { 16,  90},
            { 32,  50},
            { 32,  10},
            {104,  10},
        },
        .start = {232, 16},
        .movers = MoverSet{
            .motion = MoverPath{{{0, 1, 226}, {0, 30, 1}}},
            .movers = {{72, -50, 7, 0}},
            .climbable = 0,
            .carries = 0,
            .platform = 2,
            .colour = 7,
        },
    };
    return def;
}

// The last stage: the box circles until only four bombs are left, and then
// takes the hero into the bonus round.
const LevelDef& topping_out() {
    static const LevelDef def{
        .pieces = {
            // kind     x    y   dx  dy  count
            {Walkway,   8, 176,  8,  0, 38},
            {Walkway,   8, 136,  8,  0, 13},
            {Walkway, 128, 136,  8,  0,  3},
            {Walkway, 168, 136,  8,  0, 18},
            {Walkway,  56,  96,  8,  0, 26},
            {Walkway,   8,  96,  8,  0,  4},
            {Walkway,   8,  56,  8,  0, 12},
            {Walkway, 200,  56,  8,  0, 14},
            {Walkway, 104,  16,  8,  0, 12},
            {Walkway,   8,  16,  8,  0,  8},
            {Walkway, 232,  16,  8,  0, 10},
            {Ladder,   24, 128,  0,  8,  6},
            {Ladder,  280, 128,  0,  8,  6},
            {Ladder,   88,  88,  0,  8,  6},
            {Ladder,  232,  88,  0,  8,  6},
            {Ladder,   72,  48,  0,  8,  6},
            {Ladder,  216,  48,  0,  8,  6},
            {Ladder,   40,   8,  0,  8,  6},
            {Ladder,  264,   8,  0,  8,  6},
        },
        .bombs = {
            // x    y
            {176,  10},
            { 16,  10},
            {296,  10},
            { 24,  50},
            {288,  50},
            {136,  90},
            { 16,  90},
            { 56, 130},
            {136, 130},
            {200, 130},
            {120, 170},
            {200, 170},
        },
        .start = {136, 16},
        .bonus_round = BonusRoundLink{
            .round = &bonus_round_entry(),
            .box_path = {{4, 0, 20}, {0, 2, 40}, {4, 0, 24}, {0, 2, 20},
                         {-4, 0, 48}, {0, -2, 40}, {4, 0, 4}, {0, -2, 20}},
            .box_start = {56, 46},
            .box_slot = 7,
            .threshold = 4,
        },
    };
    return def;
}

constexpr TowerRow GLASS_ROWS[] = {
    // name            definition     darts blocks colour             bonus         stage link
    {"CHERRY PICKER",  cherry_picker, 1,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"BOLT CUTTER",    bolt_cutter,   2,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"JUMP FORM",      jump_form,     4,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"COLD CHISEL",    cold_chisel,   2,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"TAG LINE",       tag_line,      0,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"CHAIN FALL",     chain_fall,    4,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"CRAWL SPACE A",  crawl_space_a, 0,    0,     TOWER_COLOURS[2],  std::nullopt, 0},
    {"CRAWL SPACE B",  crawl_space_b, 0,    0,     TOWER_COLOURS[2],  std::nullopt, 3},
    {"CRAWL SPACE C",  crawl_space_c, 0,    0,     TOWER_COLOURS[2],  std::nullopt, 5},
    {"SHOT FIRER",     shot_firer,    0,    0,     WEAPON_LEVEL_COLOUR, 0,          std::nullopt},
    {"STRAW BOSS",     straw_boss,    0,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"CURTAIN WALL",   curtain_wall,  2,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"BUCK HOIST",     buck_hoist,    4,    0,     TOWER_COLOURS[2],  std::nullopt, std::nullopt},
    {"TOPPING OUT",    topping_out,   2,    0,     SPECIAL_LEVEL_COLOUR, std::nullopt, std::nullopt},
};

// clang-format on

}  // namespace

std::span<const TowerRow> glass_tower_rows() {
    return GLASS_ROWS;
}

}  // namespace zipfoot
