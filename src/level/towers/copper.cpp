// The copper tower's levels as constant data, one definition per level, and
// their rows of the level table.
#include "level/level_table.h"
#include "level/towers/tower_rows.h"

namespace zipfoot {
namespace {

using enum PieceKind;

// clang-format off

const LevelDef& first_shift() {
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
    return def;
}

constexpr TowerRow ROWS[] = {
    // name          definition    darts blocks colour             bonus         stage link
    {"FIRST SHIFT",  first_shift,  1,    0,     TOWER_COLOURS[0],  std::nullopt, std::nullopt},
};

// clang-format on

}  // namespace

std::span<const TowerRow> copper_tower_rows() {
    return ROWS;
}

}  // namespace zipfoot
