// The copper tower's levels: their copper_table rows, their extras and how they are
// drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "play/play_state.h"
#include "prover/prover.h"
#include "render/play_screen.h"
#include "support/levels.h"
#include "support/picture.h"
#include "vic/font.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

using enum PieceKind;

struct CopperRow {
    const char* name;
    std::uint8_t darts;
    std::uint8_t blocks;
    std::uint8_t colour;
    std::optional<std::uint32_t> bonus;
    std::array<int, 4> pieces;  // walkways, ladders, up-ropes, down-ropes
    std::size_t bombs;          // hidden ones included
    std::size_t hidden;
    Point start;
};

// The copper tower as the level copper_table gives it.
// clang-format off
const CopperRow COPPER_ROWS[] = {
    // name             darts blocks c   bonus         W   L   U  D   bombs hidden start
    {"FIRST SHIFT",     1,    0,     9,  std::nullopt, {16,  7, 2, 0}, 12, 0, { 16, 176}},
    {"ASSEMBLY LINE",   0,    0,     9,  std::nullopt, {11,  8, 0, 0}, 12, 0, { 88, 176}},
    {"DROP FORGE",      0,    0,     9,  std::nullopt, {10, 10, 0, 2}, 12, 0, {224, 176}},
    {"TRIP HAMMER",     4,    1,     9,  std::nullopt, { 9,  7, 2, 0}, 16, 0, {152, 176}},
    {"GRAVEYARD SHIFT", 0,    0,     9,  std::nullopt, {27, 10, 0, 1}, 14, 0, {176, 104}},
    {"RIVET GUN",       0,    0,     11, 0u,           { 9,  7, 0, 0},  1, 0, {216,  16}},
    {"HOD CARRIER",     1,    0,     5,  std::nullopt, {11,  8, 0, 2}, 16, 0, {152, 176}},
    {"TOWER CRANE",     2,    0,     9,  std::nullopt, { 9,  7, 0, 0}, 16, 4, {144,  80}},
};
// clang-format on

const std::vector<LevelEntry>& copper_table() {
    static const std::vector<LevelEntry> entries = builtin_levels();
    return entries;
}

const LevelEntry& entry_named(const std::string& name) {
    for (const LevelEntry& entry : copper_table()) {
        if (entry.name == name) return entry;
    }
    ADD_FAILURE() << "no entry " << name;
    return copper_table().front();
}

TEST(CopperTower, TheFirstEightEntriesAreTheCopperTowerInTableOrder) {
    ASSERT_GE(copper_table().size(), std::size(COPPER_ROWS));
    for (std::size_t i = 0; i < std::size(COPPER_ROWS); ++i)
        EXPECT_EQ(copper_table()[i].name, COPPER_ROWS[i].name);
    // Every one of them is a stage of its own, and the tower gives its bonus.
    const std::vector<StageRange> ranges = stages(copper_table());
    for (std::size_t i = 0; i < std::size(COPPER_ROWS); ++i) {
        EXPECT_EQ(ranges.at(i), (StageRange{i, i + 1}));
        EXPECT_EQ(starting_bonus(copper_table()[i], i, false), COPPER_ROWS[i].bonus.value_or(2000u))
            << COPPER_ROWS[i].name;
    }
}

TEST(CopperTower, EveryEntryCompilesWithItsRowsValues) {
    for (const CopperRow& row : COPPER_ROWS) {
        SCOPED_TRACE(row.name);
        const LevelEntry& entry = entry_named(row.name);
        EXPECT_EQ(entry.darts, row.darts);
        EXPECT_EQ(entry.blocks, row.blocks);
        EXPECT_EQ(entry.colors, (std::array<std::uint8_t, 3>{5, 6, row.colour}));
        EXPECT_EQ(entry.bonus, row.bonus);
        EXPECT_FALSE(entry.stage_link.has_value());

        const CompiledLevel level = testing::compiled_entry(entry);
        const LevelDef& def = level.def;
        std::array<int, 4> pieces{};
        for (const Piece& piece : def.pieces) {
            ASSERT_LE(static_cast<int>(piece.kind), static_cast<int>(DownRope));
            ++pieces[static_cast<std::size_t>(piece.kind)];
        }
        EXPECT_EQ(pieces, row.pieces);
        EXPECT_EQ(def.bombs.size(), row.bombs);
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(level.hidden.begin(), level.hidden.end(), true)),
            row.hidden);
        EXPECT_EQ(def.start, row.start);
    }
}

// Walkway tops on multiples of 8 and slopes of 2 pixels a unit; ladders and
// ropes hang straight; the floor runs from x 8 for 38 units. (FIRST SHIFT,
// the model the others follow, has walkways between the rows of 8.)
TEST(CopperTower, PiecesFollowTheDrawingRules) {
    for (const CopperRow& row : std::span(COPPER_ROWS).subspan(1)) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = testing::compiled_entry(entry_named(row.name));
        const std::vector<Piece>& pieces = level.def.pieces;
        EXPECT_EQ(pieces.front(), (Piece{Walkway, 8, 176, 8, 0, 38}));
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(::testing::Message()
                         << piece_kind_name(piece.kind) << " at " << piece.x << ", " << piece.y);
            if (piece.kind == Walkway) {
                EXPECT_EQ(piece.dx, 8);
                EXPECT_TRUE(piece.dy == 0 || piece.dy == 2 || piece.dy == -2);
                if (piece.dy == 0) {
                    EXPECT_EQ(piece.y % 8, 0);
                }
                EXPECT_LE(piece.x + 8 * piece.count, PLAY_WIDTH);
            } else {
                EXPECT_EQ(piece.dx, 0);
                EXPECT_EQ(piece.dy, 8);
            }
        }
    }
}

// A ladder ends on the walkway below it: the row under its last unit is
// walkway between its rails.
TEST(CopperTower, EveryLadderStandsOnAWalkway) {
    for (const CopperRow& row : COPPER_ROWS) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = testing::compiled_entry(entry_named(row.name));
        const TerrainMap map = build_terrain(level, {});
        for (const Piece& piece : level.def.pieces) {
            if (piece.kind != Ladder) continue;
            const std::int32_t below = piece.y + 8 * piece.count;
            EXPECT_EQ(map.cell_or_empty(piece.x + 6, below), terrain::Surface)
                << "ladder at " << piece.x << ", " << piece.y;
        }
    }
}

// A bomb stands on a walkway (y − 6) unless it is one of the few that float
// where a jump reaches them.
TEST(CopperTower, BombsStandOnWalkwaysOrFloatOnPurpose) {
    const Point floating[] = {{120, 156}, {192, 156}};  // TOWER CRANE's hooks
    for (const CopperRow& row : COPPER_ROWS) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = testing::compiled_entry(entry_named(row.name));
        const TerrainMap map = build_terrain(level, {});
        for (const BombDef& bomb : level.def.bombs) {
            const Point place{bomb.x, bomb.y};
            if (std::find(std::begin(floating), std::end(floating), place) != std::end(floating))
                continue;
            int under = 0;
            for (int c = 0; c < 8; ++c) under += map.cell_or_empty(bomb.x + c, bomb.y + 6) == 1;
            EXPECT_GT(under, 0) << "bomb at " << bomb.x << ", " << bomb.y;
        }
    }
}

const LevelDef& copper_def(const char* name) {
    return *entry_named(name).def();
}

TEST(CopperTower, EachLevelHasTheExtrasOfItsRow) {
    // ASSEMBLY LINE: two plain robots on paths, colours 3 and 7.
    const LevelDef& line = copper_def("ASSEMBLY LINE");
    ASSERT_EQ(line.robots.size(), 2u);
    EXPECT_EQ(line.robots[0].colour, 3);
    EXPECT_EQ(line.robots[1].colour, 7);
    EXPECT_EQ(robot_family(line), RobotFamily::Plain);

    const LevelDef& forge = copper_def("DROP FORGE");
    EXPECT_EQ(forge.falling_bombs, (FallingBombs{.count = 3, .colour = 2}));

    const LevelDef& graveyard = copper_def("GRAVEYARD SHIFT");
    ASSERT_TRUE(graveyard.fliers.has_value());
    EXPECT_EQ(graveyard.fliers->places.size(), 3u);
    EXPECT_EQ(graveyard.fliers->set,
              (FlierSet{.colour = 12, .state = flier::Hanging{.wake_every = 3}}));

    const LevelDef& gun = copper_def("RIVET GUN");
    EXPECT_EQ(gun.weapon, (WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8}));
    EXPECT_EQ(gun.saucers, (SaucerSet{.points = 25, .count = 4, .colour = 7}));
    EXPECT_TRUE(gun.spear_arc.empty());

    const LevelDef& hod = copper_def("HOD CARRIER");
    EXPECT_EQ(hod.goal, std::optional<std::uint8_t>{12});
    EXPECT_EQ(
        hod.build_site,
        (BuildSite{
            .hero = {156, 70}, .first = {152, 72}, .step = {0, -8}, .count = 8, .kind = Ladder}));
    int gives = 0, bonus = 0;
    for (const BombDef& bomb : hod.bombs) {
        gives += std::holds_alternative<bomb::GivesPiece>(bomb.kind);
        if (const auto* b = std::get_if<bomb::Bonus>(&bomb.kind)) {
            EXPECT_EQ(b->points, 500u);
            ++bonus;
        }
    }
    EXPECT_EQ(gives, 8);
    EXPECT_EQ(bonus, 4);

    // TOWER CRANE: each hidden bomb comes out when its own bomb is defused,
    // and 13 bombs change pieces. The hidden bombs on the arms stand beside
    // the ladder heads there, not on them.
    const LevelDef& crane = copper_def("TOWER CRANE");
    const std::pair<Point, Point> reveals[] = {{{192, 10}, {8, 42}},
                                               {{120, 10}, {304, 42}},
                                               {{120, 156}, {80, 26}},
                                               {{192, 156}, {256, 26}}};
    for (const auto& [by, hidden] : reveals) {
        const auto it = std::find_if(crane.bombs.begin(), crane.bombs.end(), [&](const BombDef& b) {
            return Point{b.x, b.y} == by;
        });
        ASSERT_NE(it, crane.bombs.end());
        EXPECT_NE(std::find(it->changes.begin(), it->changes.end(),
                            Piece{Bomb, hidden.x, hidden.y, 0, 0, 1}),
                  it->changes.end())
            << by.x << ", " << by.y;
    }
    EXPECT_EQ(std::count_if(crane.bombs.begin(), crane.bombs.end(),
                            [](const BombDef& b) { return !b.changes.empty(); }),
              13);
}

// The prover clears every level of the copper_table (tests/prover). Here: what the
// copper tower's extras take away from it.

// A few orders are enough to see which bombs a level keeps out of reach.
constexpr ProverLimits FEW_ORDERS{.worlds = 40};

// HOD CARRIER plays around its build site: with nothing to build, the roof's
// six bombs stay out of reach and the goal of 12 can't be met.
TEST(CopperTowerProof, HodCarriersRoofNeedsTheBuiltLadder) {
    CompiledLevel level = testing::compiled_entry(entry_named("HOD CARRIER"));
    level.def.build_site.reset();
    for (BombDef& bomb : level.def.bombs) {
        if (std::holds_alternative<bomb::GivesPiece>(bomb.kind)) bomb.kind = bomb::Plain{};
    }
    const Proof proof = prove(proof_level(std::move(level)), FEW_ORDERS);
    EXPECT_FALSE(proof.cleared);
    EXPECT_EQ(proof.unreached, (std::vector<std::uint32_t>{10, 11, 12, 13, 14, 15}));
}

// TOWER CRANE's four hidden bombs come only from their reveals: without
// them, those four and no others stay out of reach.
TEST(CopperTowerProof, TowerCranesHiddenBombsComeOnlyFromTheirReveals) {
    CompiledLevel level = testing::compiled_entry(entry_named("TOWER CRANE"));
    for (BombDef& bomb : level.def.bombs) {
        std::erase_if(bomb.changes, [](const Piece& piece) { return piece.kind == Bomb; });
    }
    const Proof proof = prove(proof_level(std::move(level)), FEW_ORDERS);
    EXPECT_FALSE(proof.cleared);
    EXPECT_EQ(proof.unreached, (std::vector<std::uint32_t>{4, 5, 6, 7}));
}

// ---------------------------------------------------------------------------

TEST(CopperTowerPictures, EachLevelAtItsStartAndWithEveryBombDefused) {
    const Font font;
    for (std::size_t i = 0; i < std::size(COPPER_ROWS); ++i) {
        const CompiledLevel level = testing::compiled_entry(entry_named(COPPER_ROWS[i].name));
        std::uint64_t rng = 3;
        PlayState state = start_play(level, {}, nullptr, rng);
        const StatusValues status{.lives = 5,
                                  .stage = static_cast<std::uint32_t>(i + 1),
                                  .speed = 30,
                                  .score = 0,
                                  .player = 1,
                                  .bonus = COPPER_ROWS[i].bonus.value_or(2000)};
        Vic vic(font);
        draw_play_screen(vic, state, {.status = status});
        std::string file = COPPER_ROWS[i].name;
        std::replace(file.begin(), file.end(), ' ', '_');
        std::transform(file.begin(), file.end(), file.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        testing::save_picture("copper_" + file, vic);

        std::vector<TerrainEdit> edits;
        for (std::uint32_t b = 0; b < level.def.bombs.size(); ++b) edits.push_back(HideBomb{b});
        rebuild_terrain(state, edits);
        std::fill(state.defused.begin(), state.defused.end(), std::uint8_t{1});
        Vic after(font);
        draw_play_screen(after, state, {.status = status});
        testing::save_picture("copper_" + file + "_defused", after);
    }
}

}  // namespace
}  // namespace zipfoot
