// The built-in level table, made from the towers' rows, and TOPPING OUT's
// bonus round.
#include "level/level_table.h"
#include "level/towers/tower_rows.h"

#include <iterator>
#include <string>
#include <string_view>

namespace zipfoot {
namespace {

using enum PieceKind;

// clang-format off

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
                // Upright beside the hero, and inside the play area even for
                // the bomb on the floor.
                .points_offset = {-4, -2},
            },
        },
    };
    return def;
}

// clang-format on

// clang-format off
constexpr TowerRow BONUS_ROUND =
    {"TOPPING OUT (BONUS ROUND)", topping_out_bonus_round, 4, 0, SPECIAL_LEVEL_COLOUR,
     std::nullopt, std::nullopt};
// clang-format on

LevelEntry entry_of(const TowerRow& row) {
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
    for (const auto tower : {copper_tower_rows, steel_tower_rows, glass_tower_rows}) {
        for (const TowerRow& row : tower()) entries.push_back(entry_of(row));
    }
    return entries;
}

const LevelEntry& bonus_round_entry() {
    static const LevelEntry entry = entry_of(BONUS_ROUND);
    return entry;
}

}  // namespace zipfoot
