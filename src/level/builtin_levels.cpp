// The built-in levels as constant data, one definition per level, and the
// table that lists them.
#include "level/level_table.h"

#include <iterator>
#include <string>
#include <string_view>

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

// TOPPING OUT's bonus round: four bonus bombs to collect, and four plain ones
// that each open a gap in a walkway.
const LevelDef& topping_out_bonus_round() {
    static const LevelDef def{
        .pieces = {
            // kind      x    y   dx  dy  count
            {Walkway,    8, 176,  8,  0, 38},
            {Walkway,    8, 136,  8,  0, 18},
            {Walkway,  184, 136,  8,  0, 16},
            {Walkway,    8,  96,  8,  0, 12},
            {Walkway,  168,  96,  8,  0, 18},
            {Walkway,   40,  56,  8,  0, 10},
            {Walkway,  200,  56,  8,  0, 10},
            {Walkway,  248,  16,  8,  0,  8},
            {Ladder,    40, 128,  0,  8,  6},
            {Ladder,   104, 128,  0,  8,  6},
            {Ladder,   272, 128,  0,  8,  6},
            {Ladder,    64,  88,  0,  8,  6},
            {Ladder,   288,  88,  0,  8,  6},
            {Ladder,    88,  48,  0,  8,  6},
            {Ladder,   256,  48,  0,  8,  6},
            {Ladder,   256,   8,  0,  8,  5},
            {DownRope, 192,  86,  0,  8,  6},
            {UpRope,   224, 102,  0,  8,  4},
        },
        .bombs = {
            // x    y   changes                                  kind
            {304,  10, {},                                        bomb::Bonus{500}},
            {  8, 130, {},                                        bomb::Bonus{500}},
            {304,  90, {},                                        bomb::Bonus{500}},
            {304, 170, {},                                        bomb::Bonus{500}},
            {240,  50, {{NoWalkway, 216,  56, 8, 0, 1}}},
            {224, 170, {{NoWalkway, 152, 176, 8, 0, 2}}},
            { 32,  90, {{NoWalkway,  48,  96, 8, 0, 1}}},
            {128, 130, {{NoWalkway, 136, 136, 8, 0, 2}}},
        },
        .start = {64, 176},
        .bonus_round = BonusRoundLink{
            .bomb_sprites = {
                .points_slot = 7,
                .points_frames = 122,
            },
        },
    };
    return def;
}

// clang-format on

// One row per screen, in table order; the third colour marks the tower.
struct Row {
    std::string_view name;
    const LevelDef& (*def)();
    std::uint8_t darts;
    std::uint8_t blocks;
    std::uint8_t colour;
    std::optional<std::uint32_t> bonus;
    std::optional<std::uint32_t> stage_link;
};

// clang-format off
constexpr Row TABLE[] = {
    // name          definition    darts blocks colour             bonus         stage link
    {"FIRST SHIFT",  first_shift,  1,    0,     TOWER_COLOURS[0],  std::nullopt, std::nullopt},
};

constexpr Row BONUS_ROUND =
    {"TOPPING OUT (BONUS ROUND)", topping_out_bonus_round, 4, 0, SPECIAL_LEVEL_COLOUR,
     std::nullopt, std::nullopt};
// clang-format on

LevelEntry entry_of(const Row& row) {
    LevelEntry entry;
    entry.name = std::string(row.name);
    entry.source.value = LevelSource::BuiltIn{&row.def()};
    entry.bonus = row.bonus;
    entry.stage_link = row.stage_link;
    entry.blocks = row.blocks;
    entry.darts = row.darts;
    entry.colors = {BUILTIN_UPROPE_COLOUR, BUILTIN_DOWNROPE_COLOUR, row.colour};
    return entry;
}

}  // namespace

std::vector<LevelEntry> builtin_levels() {
    std::vector<LevelEntry> entries;
    entries.reserve(std::size(TABLE));
    for (const Row& row : TABLE) entries.push_back(entry_of(row));
    return entries;
}

const LevelEntry& bonus_round_entry() {
    static const LevelEntry entry = entry_of(BONUS_ROUND);
    return entry;
}

}  // namespace zipfoot
