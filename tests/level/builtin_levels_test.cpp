/*
 * Checks the built-in level table against the tower rows and pins FIRST SHIFT and the bonus round
 * at each stage: the entry, its definition, the compiled level and the terrain map built from it.
 * first_shift_entry caches the table for the tests. every_bomb_defused makes one HideBomb edit per
 * bomb, so that build_terrain gives the map with every bomb removed together with the terrain
 * changes those bombs carry. terrain_picture paints each cell value in a level colour for the
 * saved pictures, and expect_standing checks that bombs and the start sit on walkway cells.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "level/terrain.h"
#include "level/towers/tower_rows.h"
#include "support/levels.h"
#include "support/picture.h"
#include "vic/font.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

// The table is built on the first call and kept in a function-local static, so the returned
// reference stays valid in every test; at(0) throws if the table is empty.
const LevelEntry& first_shift_entry() {
    static const std::vector<LevelEntry> table = builtin_levels();
    return table.at(0);
}

// Indices run from 0 to bombs.size() minus 1, one edit per bomb, so an empty bomb list gives no
// edits and the unchanged terrain.
std::vector<TerrainEdit> every_bomb_defused(const CompiledLevel& level) {
    std::vector<TerrainEdit> edits;
    for (std::uint32_t i = 0; i < level.def.bombs.size(); ++i) edits.push_back(HideBomb{i});
    return edits;
}

// The terrain in the level's colours: walkways and up-ropes in the first,
// ladders and down-ropes in the second, bombs in the bomb colour.
Vic terrain_picture(const CompiledLevel& level, const TerrainMap& map, const Font& font) {
    Vic vic(font);
    vic.clear(level.colors[2], level.background);
    // Indexed by the cell value: 0 is the background, 1 the first colour, 2 the second and 3 the
    // bomb colour, so the map's cells are expected to be 0 to 3.
    const std::uint8_t colours[4] = {level.background, level.colors[0], level.colors[1],
                                     level.bomb_colour};
    for (int y = 0; y < TERRAIN_HEIGHT; ++y) {
        for (int x = 0; x < TERRAIN_WIDTH; ++x) vic.pixel(x, y) = colours[map.cell(x, y)];
    }
    return vic;
}

TEST(BuiltinLevels, TheTableHoldsTheLevelsThatExistInOrder) {
    const std::vector<LevelEntry> table = builtin_levels();
    // One entry per tower row, the towers in order.
    std::vector<std::string_view> names;
    // Copper, steel and glass rows in that order give the expected names; the table must match
    // them both in count and in position.
    for (const auto tower : {copper_tower_rows, steel_tower_rows, glass_tower_rows}) {
        for (const TowerRow& row : tower()) names.push_back(row.name);
    }
    ASSERT_EQ(table.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(table[i].name, names[i]);
    EXPECT_EQ(table[0].name, "FIRST SHIFT");
    for (const LevelEntry& entry : table) {
        EXPECT_NE(entry.source.builtin(), nullptr) << entry.name;
        EXPECT_EQ(entry.colors[0], 5);
        EXPECT_EQ(entry.colors[1], 6);
    }
    // Every entry is a stage of its own but CRAWL SPACE's later screens.
    std::size_t joined = 0;
    // value_or(0) treats an absent link and a zero link alike, so only a nonzero link joins an
    // entry to another stage; for example 10 entries with 2 joined must give 8 stages.
    for (const LevelEntry& entry : table) joined += entry.stage_link.value_or(0) != 0 ? 1 : 0;
    EXPECT_EQ(stages(table).size(), table.size() - joined);
    // Every call gives the same constant definitions.
    EXPECT_EQ(builtin_levels()[0].source.builtin(), table[0].source.builtin());
}

TEST(BuiltinLevels, FirstShiftEntry) {
    const LevelEntry& entry = first_shift_entry();
    EXPECT_EQ(entry.darts, 1);
    EXPECT_EQ(entry.blocks, 0);
    EXPECT_EQ(entry.colors, (std::array<std::uint8_t, 3>{5, 6, 9}));
    EXPECT_FALSE(entry.bonus.has_value());
    EXPECT_FALSE(entry.stage_link.has_value());
    EXPECT_EQ(starting_bonus(entry, 0, false), 2000u);

    const LevelDef& def = *entry.def();
    EXPECT_EQ(def.start, (Point{16, 176}));
    // The counts are indexed by the kind cast to int: 16 + 7 + 2 + 0 = 25 equals pieces.size(), so
    // FIRST SHIFT has no piece of any other kind.
    int counts[PIECE_KIND_COUNT] = {};
    for (const Piece& piece : def.pieces) ++counts[static_cast<int>(piece.kind)];
    EXPECT_EQ(counts[static_cast<int>(PieceKind::Walkway)], 16);
    EXPECT_EQ(counts[static_cast<int>(PieceKind::Ladder)], 7);
    EXPECT_EQ(counts[static_cast<int>(PieceKind::UpRope)], 2);
    EXPECT_EQ(counts[static_cast<int>(PieceKind::DownRope)], 0);
    EXPECT_EQ(def.pieces.size(), 25u);
    // The fields read as kind, x, y, step x, step y and unit count: unit i of this slope is at (80
    // + 8i, 142 - 2i), so its seventh unit is at (128, 130), as pinned in FirstShiftTerrain.
    EXPECT_EQ(def.pieces[2], (Piece{PieceKind::Walkway, 80, 142, 8, -2, 7}));
    EXPECT_EQ(def.pieces[21], (Piece{PieceKind::Ladder, 264, 8, 0, 8, 12}));
    EXPECT_EQ(def.pieces[24], (Piece{PieceKind::UpRope, 240, 22, 0, 8, 2}));

    ASSERT_EQ(def.bombs.size(), 12u);
    int with_changes = 0;
    for (const BombDef& bomb : def.bombs) {
        EXPECT_TRUE(std::holds_alternative<bomb::Plain>(bomb.kind));
        with_changes += bomb.changes.empty() ? 0 : 1;
    }
    EXPECT_EQ(with_changes, 4);
    EXPECT_EQ(def.bombs[9].changes,
              (std::vector<Piece>{{PieceKind::NoWalkway, 224, 60, 8, -2, 2}}));
    // Nothing beyond walkways, ladders, ropes and bombs.
    LevelDef bare{.pieces = def.pieces, .bombs = def.bombs, .start = def.start};
    EXPECT_EQ(def, bare);
}

TEST(BuiltinLevels, FirstShiftCompiles) {
    const CompiledLevel level = testing::compiled_entry(first_shift_entry());
    EXPECT_EQ(level.name, "FIRST SHIFT");
    // The compiled start differs from the definition's (16, 176): compiling moves it 4 right and
    // 12 up.
    EXPECT_EQ(level.start_pos, (Point{20, 164}));
    EXPECT_EQ(level.hidden, std::vector<bool>(12, false));
    EXPECT_EQ(level.ladder_columns, (std::vector<std::int32_t>{20, 36, 52, 140, 268, 292}));
    EXPECT_TRUE(level.slide_columns.empty());
    EXPECT_EQ(level.background, 0);
    EXPECT_EQ(level.bomb_colour, 8);
    EXPECT_EQ(level.uprope_colour, 5);
    EXPECT_EQ(level.downrope_colour, 6);
    EXPECT_EQ(level.darts, 1);
}

// Every bomb and the start stand on a walkway: the row below a bomb, or the
// start's own row, holds walkway cells under them.
void expect_standing(const CompiledLevel& level, const TerrainMap& map) {
    // Any one Surface cell among the eight from x rightwards on row y counts as standing.
    auto on_walkway = [&map](std::int32_t x, std::int32_t y) {
        for (int c = 0; c < 8; ++c) {
            if (map.cell_or_empty(x + c, y) == terrain::Surface) return true;
        }
        return false;
    };
    for (const BombDef& bomb : level.def.bombs) {
        // The row checked for a bomb is bomb.y + 6, the row below the bomb; the start is checked
        // on its own row.
        EXPECT_TRUE(on_walkway(bomb.x, bomb.y + 6))
            << level.name << " bomb " << bomb.x << ", " << bomb.y;
    }
    EXPECT_TRUE(on_walkway(level.def.start.x, level.def.start.y)) << level.name;
}

TEST(BuiltinLevels, FirstShiftTerrain) {
    const CompiledLevel level = testing::compiled_entry(first_shift_entry());
    // No edits: the terrain as the level starts.
    const TerrainMap map = build_terrain(level, {});
    Font font;
    testing::save_picture("first_shift_terrain", terrain_picture(level, map, font));
    expect_standing(level, map);

    struct Pin {
        int x, y;
        std::uint8_t value;
    };
    // Pins sit on both sides of each edge, so a shape that is one pixel too long or too short
    // fails; x 7 and 312 being empty bound the floor to x 8 to 311.
    const Pin pins[] = {
        // The floor from x 8 to 311, with its pattern's holes.
        {7, 176, 0},
        {8, 176, 1},
        {311, 176, 1},
        {312, 176, 0},
        {8, 178, 1},
        {10, 178, 0},
        {8, 181, 1},
        {8, 182, 0},
        // The slope down from (80, 142) to (128, 130), then the walkway at 128.
        {80, 142, 1},
        {88, 140, 1},
        {88, 146, 0},
        {128, 130, 1},
        {136, 128, 1},
        {183, 128, 1},
        // The ladder at x 48 from 136 to 175: rails, a rung, and the walkway
        // at 144 showing between its rails.
        {48, 136, 2},
        {51, 136, 2},
        {52, 138, 0},
        {52, 140, 2},
        {60, 140, 2},
        {63, 175, 2},
        {52, 144, 1},
        {48, 144, 2},
        // The tall ladder at x 264 from 8 to 103.
        {264, 8, 2},
        {279, 103, 2},
        {264, 104, 1},
        // The up-rope at (30, 62): two zig-zag units.
        {30, 62, 1},
        {32, 62, 0},
        {32, 64, 1},
        {30, 77, 0},
        {32, 77, 1},
        {30, 78, 0},
        // Bombs: a ring, its middle empty.
        {114, 170, 3},
        {112, 170, 0},
        {112, 172, 3},
        {116, 172, 0},
        {248, 10, 0},
        {250, 10, 3},
        // Open air.
        {160, 40, 0},
        {0, 0, 0},
        {319, 183, 0},
    };
    for (const Pin& pin : pins) {
        // Each failure names the coordinates that differ.
        EXPECT_EQ(map.cell(pin.x, pin.y), pin.value) << "(" << pin.x << ", " << pin.y << ")";
    }
}

TEST(BuiltinLevels, FirstShiftWithEveryBombDefused) {
    const CompiledLevel level = testing::compiled_entry(first_shift_entry());
    const TerrainMap before = build_terrain(level, {});
    const TerrainMap after = build_terrain(level, every_bomb_defused(level));
    Font font;
    testing::save_picture("first_shift_defused", terrain_picture(level, after, font));
    for (const BombDef& bomb : level.def.bombs) {
        // A point two pixels into the top row of each bomb must be empty once that bomb is hidden.
        EXPECT_EQ(after.cell(bomb.x + 2, bomb.y), 0);
    }
    // Two ladder units at (48, 152) are gone, the rest of that ladder stays.
    EXPECT_EQ(before.cell(48, 152), 2);
    // Ladder units are 8 rows tall, so the two units at 152 cover rows 152 to 167 and columns 48
    // to 63; rows 151 and 168 belong to the units that stay.
    EXPECT_EQ(after.cell(48, 152), 0);
    EXPECT_EQ(after.cell(63, 167), 0);
    EXPECT_EQ(after.cell(48, 168), 2);
    EXPECT_EQ(after.cell(48, 151), 2);
    // So are two units of the slope down from (160, 88), and two rising to (224, 60).
    EXPECT_EQ(before.cell(168, 90), 1);
    // Slope units are 8 wide: the units at x 160 and 168 go, and the one at 176 stays; bomb 9's
    // change {224, 60, 8, -2, 2} removes the units at 224 and 232, leaving 240.
    EXPECT_EQ(after.cell(168, 90), 0);
    EXPECT_EQ(after.cell(176, 92), 1);
    EXPECT_EQ(after.cell(224, 60), 0);
    EXPECT_EQ(after.cell(232, 58), 0);
    EXPECT_EQ(after.cell(240, 56), 1);
}

TEST(BuiltinLevels, BonusRound) {
    const LevelEntry& entry = bonus_round_entry();
    EXPECT_EQ(entry.name, "TOPPING OUT (BONUS ROUND)");
    EXPECT_EQ(entry.darts, 4);
    EXPECT_EQ(entry.colors, (std::array<std::uint8_t, 3>{5, 6, 5}));
    // Repeated calls give the same object, so the reference is stable.
    EXPECT_EQ(&bonus_round_entry(), &entry);

    const CompiledLevel level = testing::compiled_entry(entry);
    const LevelDef& def = level.def;
    EXPECT_EQ(def.start, (Point{64, 176}));
    std::vector<Piece> ropes;
    int walkways = 0, ladders = 0;
    for (const Piece& piece : def.pieces) {
        // Each comparison adds 1 when true and 0 when false.
        walkways += piece.kind == PieceKind::Walkway;
        ladders += piece.kind == PieceKind::Ladder;
        if (piece.kind == PieceKind::UpRope || piece.kind == PieceKind::DownRope) {
            ropes.push_back(piece);
        }
    }
    EXPECT_EQ(walkways, 8);
    EXPECT_EQ(ladders, 8);
    EXPECT_EQ(ropes, (std::vector<Piece>{{PieceKind::DownRope, 192, 86, 0, 8, 6},
                                         {PieceKind::UpRope, 224, 102, 0, 8, 4}}));
    // The single slide column matches the x of the down-rope at 192; FIRST SHIFT has no down-rope
    // and no slide columns.
    EXPECT_EQ(level.slide_columns, std::vector<std::int32_t>{192});

    ASSERT_EQ(def.bombs.size(), 8u);
    const Point bonus_places[] = {{304, 10}, {8, 130}, {304, 90}, {304, 170}};
    const Point plain_places[] = {{240, 50}, {224, 170}, {32, 90}, {128, 130}};
    const TerrainMap before = build_terrain(level, {});
    // The first four bombs are Bonus bombs worth 500 with no changes; the last four are Plain, and
    // each takes away a walkway gap.
    for (std::uint32_t i = 0; i < 8; ++i) {
        const BombDef& bomb = def.bombs[i];
        if (i < 4) {
            EXPECT_EQ((Point{bomb.x, bomb.y}), bonus_places[i]);
            EXPECT_EQ(bomb.kind, BombKind{bomb::Bonus{500}});
            EXPECT_TRUE(bomb.changes.empty());
            continue;
        }
        EXPECT_EQ((Point{bomb.x, bomb.y}), plain_places[i - 4]);
        EXPECT_EQ(bomb.kind, BombKind{bomb::Plain{}});
        // Each takes away one or two units of a walkway that is there.
        ASSERT_EQ(bomb.changes.size(), 1u);
        const Piece& gap = bomb.changes[0];
        EXPECT_EQ(gap.kind, PieceKind::NoWalkway);
        EXPECT_TRUE(gap.count == 1 || gap.count == 2);
        // Only bomb i is hidden, so each gap is checked on its own; unit u of the gap is at x
        // gap.x + 8u on row gap.y.
        const TerrainMap after = build_terrain(level, std::vector<TerrainEdit>{HideBomb{i}});
        for (int u = 0; u < gap.count; ++u) {
            EXPECT_EQ(before.cell(gap.x + 8 * u, gap.y), 1) << "bomb " << i;
            EXPECT_EQ(after.cell(gap.x + 8 * u, gap.y), 0) << "bomb " << i;
        }
    }
    // Run on the terrain before any bomb is hidden, when every walkway is still in place.
    expect_standing(level, before);

    // Its own link holds only the bomb-sprite settings of its points display.
    ASSERT_TRUE(def.bonus_round.has_value());
    // The link has no round and no box path; only its bomb_sprites settings are filled, and the
    // level sets no bomb_sprites of its own.
    EXPECT_EQ(def.bonus_round->round, nullptr);
    EXPECT_TRUE(def.bonus_round->box_path.empty());
    EXPECT_EQ(def.bonus_round->bomb_sprites.points_frames, 122);
    EXPECT_EQ(def.bonus_round->bomb_sprites.shown(), 0u);
    EXPECT_FALSE(def.bomb_sprites.has_value());

    Font font;
    // The bonus round is saved twice under these names, as it starts and with every bomb defused.
    testing::save_picture("bonus_round_terrain", terrain_picture(level, before, font));
    testing::save_picture(
        "bonus_round_defused",
        terrain_picture(level, build_terrain(level, every_bomb_defused(level)), font));
}

}  // namespace
}  // namespace zipfoot
