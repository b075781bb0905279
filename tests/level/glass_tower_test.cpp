// The glass tower's stages: their rows as the glass_table gives them and their
// extras. That each can be cleared is the glass_table's proof.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "level/terrain.h"
#include "level/towers/tower_rows.h"
#include "play/hero.h"
#include "play/play_state.h"
#include "render/play_screen.h"
#include "support/levels.h"
#include "support/picture.h"
#include "vic/font.h"

namespace zipfoot {
namespace {

// One expected row per glass-tower level, listed in the order the glass_table holds them.
// RowsMatchTheTable compares it field by field with the LevelEntry and its uncompiled LevelDef. An
// empty bonus or stage_link means the entry must carry none.
struct GlassRow {
    const char* name;
    std::uint8_t darts;
    std::uint8_t colour;
    std::optional<std::uint32_t> bonus;
    // Only the three CRAWL SPACE screens set it here (0, 3 and 5), and the test compares it with
    // entry.stage_link exactly as given.
    std::optional<std::uint32_t> stage_link;
    // The test fills these counts by indexing with the integer value of piece.kind, so their order
    // must follow PieceKind's order.
    std::array<int, 4> pieces;  // walkways, ladders, up-ropes, down-ropes
    std::size_t bombs;          // hidden ones included
    Point start;
};

// clang-format off
const GlassRow GLASS_ROWS[] = {
    {"CHERRY PICKER", 1,  2, {}, {}, {10,  8, 0, 0}, 14, {152, 176}},
    {"BOLT CUTTER",   2,  2, {}, {}, { 9,  4, 1, 1}, 14, {128, 112}},
    {"JUMP FORM",     4,  2, {}, {}, { 9,  6, 1, 1}, 13, {152,  88}},
    {"COLD CHISEL",   2,  2, {}, {}, {11, 10, 0, 0}, 14, {152, 176}},
    {"TAG LINE",      0,  2, {}, {}, { 6,  7, 0, 0}, 13, {120, 176}},
    {"CHAIN FALL",    4,  2, {}, {}, { 9,  3, 6, 6}, 16, {204,  80}},
    {"CRAWL SPACE A", 0,  2, {}, 0,  {11, 10, 0, 0}, 10, {152, 176}},
    {"CRAWL SPACE B", 0,  2, {}, 3,  {15,  9, 1, 3}, 11, {232, 176}},
    {"CRAWL SPACE C", 0,  2, {}, 5,  {15,  6, 3, 4}, 12, {264, 176}},
    {"SHOT FIRER",    0, 11, 0,  {}, { 7,  8, 0, 0},  1, {152,  16}},
    {"STRAW BOSS",    0,  2, {}, {}, { 8, 11, 3, 0}, 18, {152, 176}},
    {"CURTAIN WALL",  2,  2, {}, {}, {15,  5, 1, 2}, 16, {272, 176}},
    {"BUCK HOIST",    4,  2, {}, {}, { 9,  4, 1, 2}, 14, {232,  16}},
    {"TOPPING OUT",   2,  5, {}, {}, {11,  8, 0, 0}, 12, {136,  16}},
};
// clang-format on

const std::vector<LevelEntry>& glass_table() {
    // A function-local static, so builtin_levels() runs once, on the first call. Every test then
    // shares the same vector, which keeps the references handed out by glass_def valid for the
    // whole run.
    static const std::vector<LevelEntry> entries = builtin_levels();
    return entries;
}

// The glass tower's entries as the glass_table holds them.
std::vector<LevelEntry> glass_entries() {
    // The result keeps the glass_table's order, not GLASS_ROWS' order. RowsMatchTheTable pairs
    // entries[i] with GLASS_ROWS[i], so it passes only if the table lists the levels in GLASS_ROWS
    // order. A name that appears twice in the table is copied twice, which the size check then
    // catches.
    std::vector<LevelEntry> entries;
    for (const LevelEntry& entry : glass_table()) {
        for (const GlassRow& row : GLASS_ROWS) {
            if (entry.name == row.name) entries.push_back(entry);
        }
    }
    return entries;
}

// Three sources must agree: the names from glass_tower_rows(), the entries picked out of the
// glass_table and the values written in GLASS_ROWS.
TEST(GlassTower, RowsMatchTheTable) {
    const std::span<const TowerRow> rows = glass_tower_rows();
    ASSERT_EQ(rows.size(), std::size(GLASS_ROWS));
    const std::vector<LevelEntry> entries = glass_entries();
    ASSERT_EQ(entries.size(), std::size(GLASS_ROWS));
    for (std::size_t i = 0; i < std::size(GLASS_ROWS); ++i) {
        const GlassRow& want = GLASS_ROWS[i];
        const LevelEntry& entry = entries[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(rows[i].name, want.name);
        EXPECT_EQ(entry.name, want.name);
        EXPECT_EQ(entry.darts, want.darts);
        // No glass level has blocks, so GlassRow has no field for them.
        EXPECT_EQ(entry.blocks, 0);
        // The first two colours are fixed at 5 and 6. Only the third changes, for example 11 on
        // SHOT FIRER and 5 on TOPPING OUT.
        EXPECT_EQ(entry.colors, (std::array<std::uint8_t, 3>{5, 6, want.colour}));
        EXPECT_EQ(entry.bonus, want.bonus);
        EXPECT_EQ(entry.stage_link, want.stage_link);
        // The definition is read straight from the entry, without compiling. Compiling is checked
        // in the next test.
        const LevelDef& def = *entry.def();
        std::array<int, 4> counts{};
        for (const Piece& piece : def.pieces) {
            const auto kind = static_cast<std::size_t>(piece.kind);
            // An ASSERT ends the test at the first kind outside the four counted ones, so counts
            // is never indexed past its end.
            ASSERT_LT(kind, counts.size()) << "only walkways, ladders and ropes are built";
            ++counts[kind];
        }
        EXPECT_EQ(counts, want.pieces);
        EXPECT_EQ(def.bombs.size(), want.bombs);
        EXPECT_EQ(def.start, want.start);
    }
}

TEST(GlassTower, EveryEntryCompilesAndTheTowerHoldsTwelveStages) {
    for (const LevelEntry& entry : glass_entries()) {
        SCOPED_TRACE(entry.name);
        const CompiledLevel level = testing::compiled_entry(entry);
        EXPECT_EQ(level.name, entry.name);
    }
    // The three screens of CRAWL SPACE make one stage.
    const std::vector<StageRange> all = stages(glass_table());
    std::size_t glass_stages = 0;
    for (const StageRange& range : all) {
        // Counts only ranges that start within the last 14 entries of the table, which requires
        // the glass tower's entries to sit at the table's end.
        if (range.first >= glass_table().size() - std::size(GLASS_ROWS)) ++glass_stages;
    }
    EXPECT_EQ(glass_stages, 12u);
}

// Returns the definition of the first entry with that name. On a miss it records a non-fatal
// failure and returns a static default LevelDef, so the caller's later checks still run against an
// empty definition.
const LevelDef& glass_def(const char* name) {
    for (const LevelEntry& entry : glass_table()) {
        if (entry.name == name) return *entry.def();
    }
    ADD_FAILURE() << name << " is not in the glass_table";
    static const LevelDef none;
    return none;
}

// Counts the bombs whose changes list is non-empty, that is, bombs whose defusal alters pieces.
std::size_t bombs_with_changes(const LevelDef& def) {
    return static_cast<std::size_t>(std::count_if(
        def.bombs.begin(), def.bombs.end(), [](const BombDef& b) { return !b.changes.empty(); }));
}

// Nine of the fourteen levels are checked. The changing count comes from the raw definition, while
// the hidden count comes from the compiled level's hidden flags.
TEST(GlassTower, BombChangesAndHiddenBombs) {
    struct Case {
        const char* name;
        std::size_t changing;  // bombs whose defusal changes pieces
        std::size_t hidden;
    };
    const Case cases[] = {
        {"CHERRY PICKER", 4, 4}, {"BOLT CUTTER", 8, 0}, {"JUMP FORM", 9, 0},
        {"COLD CHISEL", 0, 0},   {"TAG LINE", 0, 0},    {"CHAIN FALL", 0, 0},
        {"SHOT FIRER", 0, 0},    {"STRAW BOSS", 2, 0},  {"TOPPING OUT", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelDef& def = glass_def(c.name);
        EXPECT_EQ(bombs_with_changes(def), c.changing);
        // Compiles each entry with the case's name. If none matches, the hidden count goes
        // unchecked, and glass_def has already reported the miss.
        for (const LevelEntry& entry : glass_table()) {
            if (entry.name != c.name) continue;
            const CompiledLevel level = testing::compiled_entry(entry);
            EXPECT_EQ(static_cast<std::size_t>(
                          std::count(level.hidden.begin(), level.hidden.end(), true)),
                      c.hidden);
        }
        // In these levels every bomb must be of the plain kind, with no bonus or piece-giving
        // bombs.
        for (const BombDef& bomb : def.bombs) {
            EXPECT_TRUE(std::holds_alternative<bomb::Plain>(bomb.kind));
        }
    }
}

TEST(GlassTower, EachLevelHasItsExtrasAndNoOthers) {
    // Which groups a level has: movers, sparks, clones, dark, vanishing,
    // robots, hunt graph, foes, weapon, bonus round.
    struct Case {
        const char* name;
        // The flags follow the same order as the has array built below, and the two arrays must
        // match exactly.
        std::array<bool, 10> groups;
    };
    const Case cases[] = {
        // name            movers sparks clones dark   vanish robots hunt   foes   weapon bonus
        {"CHERRY PICKER", {true, false, false, false, false, false, false, false, false, false}},
        {"BOLT CUTTER", {false, false, false, false, false, false, false, false, false, false}},
        {"JUMP FORM", {false, false, false, false, false, false, false, false, false, false}},
        {"COLD CHISEL", {false, true, false, false, false, false, false, false, false, false}},
        {"TAG LINE", {false, false, true, false, false, false, false, false, false, false}},
        {"CHAIN FALL", {false, false, false, false, false, false, false, false, false, false}},
        {"CRAWL SPACE A", {false, false, false, true, false, false, false, false, false, false}},
        {"CRAWL SPACE B", {false, false, false, true, false, false, false, false, false, false}},
        {"CRAWL SPACE C", {false, false, false, true, false, false, false, false, false, false}},
        {"SHOT FIRER", {false, false, false, false, false, true, false, true, true, false}},
        {"STRAW BOSS", {false, false, false, false, false, true, true, false, false, false}},
        {"CURTAIN WALL", {false, false, false, false, true, false, false, false, false, false}},
        {"BUCK HOIST", {true, false, false, false, false, false, false, false, false, false}},
        {"TOPPING OUT", {false, false, false, false, false, false, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelDef& def = glass_def(c.name);
        // Each group counts as present when its optional is set, its flag is true or its list is
        // non-empty.
        const std::array<bool, 10> has = {def.movers.has_value(),  def.sparks.has_value(),
                                          def.clones.has_value(),  def.dark,
                                          def.vanishing,           !def.robots.empty(),
                                          !def.hunt_graph.empty(), def.foes.has_value(),
                                          def.weapon.has_value(),  def.bonus_round.has_value()};
        EXPECT_EQ(has, c.groups);
        // Every extra used only by other towers must be absent on every glass level, each tested
        // through its conversion to bool.
        EXPECT_FALSE(def.fliers || def.falling_bombs || def.hail || def.burning || def.goal ||
                     def.patrol || def.barrels || !def.stairs.empty() || !def.spear_arc.empty() ||
                     def.saucers || def.running_bombs || def.build_site || def.bomb_sprites);
    }
}

TEST(GlassTower, ExtrasTakeTheTablesValues) {
    const LevelDef& cherry = glass_def("CHERRY PICKER");
    ASSERT_TRUE(cherry.movers.has_value());
    EXPECT_EQ(cherry.movers->motion,
              (std::variant<MoverPath, MoverBounce>{MoverBounce{{-4, -1}, {96, 208}, {24, 84}}}));
    ASSERT_EQ(cherry.movers->movers.size(), 3u);
    // The three movers stand at x 152, 18 pixels apart: y is 84, 102 and 120.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cherry.movers->movers[i].x, 152);
        EXPECT_EQ(cherry.movers->movers[i].y, 84 + 18 * static_cast<int>(i));
    }
    // The four settings are packed into one array so that a single comparison checks them
    // together.
    EXPECT_EQ((std::array<int, 4>{cherry.movers->climbable, cherry.movers->carries,
                                  cherry.movers->platform, cherry.movers->colour}),
              (std::array<int, 4>{1, 1, 1, 6}));

    EXPECT_EQ(glass_def("COLD CHISEL").sparks, (SparkSet{3, 3, 80}));
    EXPECT_EQ(glass_def("TAG LINE").clones, 7);

    const LevelDef& shot = glass_def("SHOT FIRER");
    ASSERT_EQ(shot.robots.size(), 2u);
    // The two gunmen start at steps 40 and 42, two steps apart.
    EXPECT_EQ(shot.robots[0].start_step, 40);
    EXPECT_EQ(shot.robots[1].start_step, 42);
    for (const RobotDef& gunman : shot.robots) EXPECT_EQ(gunman.colour, 12);
    ASSERT_TRUE(shot.foes.has_value());
    EXPECT_EQ(shot.foes->kind, FoeKind::Gunmen);
    EXPECT_EQ(shot.foes->restart, (Point{372, 126}));
    EXPECT_EQ(shot.foes->restart_step, 40);
    EXPECT_EQ(shot.foes->points, 100u);
    EXPECT_EQ(shot.foes->reference_points,
              (std::array<Point, 4>{{{80, 36}, {152, 76}, {232, 116}, {152, 76}}}));
    ASSERT_TRUE(shot.weapon.has_value());
    EXPECT_EQ(shot.weapon->step, (Point{6, 3}));
    EXPECT_EQ(shot.weapon->bullets, 1);
    EXPECT_EQ(shot.weapon->kind, 1);

    const LevelDef& straw = glass_def("STRAW BOSS");
    EXPECT_EQ(straw.hunt_graph.nodes.size(), 22u);
    EXPECT_EQ(straw.hunt_graph.ways.size(), 6u);
    ASSERT_EQ(straw.robots.size(), 3u);
    for (const RobotDef& robot : straw.robots) {
        EXPECT_EQ(robot.colour, 7);
        EXPECT_TRUE(robot.path.empty());
    }

    const LevelDef& hoist = glass_def("BUCK HOIST");
    ASSERT_TRUE(hoist.movers.has_value());
    EXPECT_EQ(hoist.movers->motion,
              (std::variant<MoverPath, MoverBounce>{MoverPath{{{0, 1, 226}, {0, 30, 1}}}}));
    ASSERT_EQ(hoist.movers->movers.size(), 1u);
    // MoverDef is compared whole, with all four fields at once.
    EXPECT_EQ(hoist.movers->movers[0], (MoverDef{72, -50, 7, 0}));
    EXPECT_EQ((std::array<int, 4>{hoist.movers->climbable, hoist.movers->carries,
                                  hoist.movers->platform, hoist.movers->colour}),
              (std::array<int, 4>{0, 0, 2, 7}));

    const LevelDef& top = glass_def("TOPPING OUT");
    ASSERT_TRUE(top.bonus_round.has_value());
    EXPECT_EQ(top.bonus_round->round, &bonus_round_entry());
    // Each leg is dx, dy and a number of steps. The box moves dx and dy pixels on each step.
    EXPECT_EQ(top.bonus_round->box_path, (std::vector<MoverLeg>{{4, 0, 20},
                                                                {0, 2, 40},
                                                                {4, 0, 24},
                                                                {0, 2, 20},
                                                                {-4, 0, 48},
                                                                {0, -2, 40},
                                                                {4, 0, 4},
                                                                {0, -2, 20}}));
    EXPECT_EQ(top.bonus_round->box_start, (Point{56, 46}));
    EXPECT_EQ(top.bonus_round->box_slot, 7);
    EXPECT_EQ(top.bonus_round->threshold, 4);
    // The box's loop closes.
    Point at{};
    for (const MoverLeg& leg : top.bonus_round->box_path) {
        at.x += leg.dx * leg.steps;
        at.y += leg.dy * leg.steps;
    }
    EXPECT_EQ(at, (Point{0, 0}));
}

// Each level at its start, as the play screen draws it.
TEST(GlassTowerPictures, EachLevelAtItsStart) {
    // One font serves every picture, and each level draws on a fresh Vic.
    const Font font;
    for (const LevelEntry& entry : glass_entries()) {
        const CompiledLevel level = testing::compiled_entry(entry);
        // Every entry starts from the same rng value, 11, and start_play receives it by reference.
        std::uint64_t rng = 11;
        PlayState state = start_play(level, {}, nullptr, rng);
        Vic vic(font);
        // Every level uses the same status values, 3 lives and stage 1, so the status line is
        // identical across the glass pictures.
        draw_play_screen(vic, state, {.status = {.lives = 3, .stage = 1, .speed = 30}});
        // The picture's name is built from the level's name: spaces become underscores and letters
        // become lower case. For example, CRAWL SPACE A is saved as glass_crawl_space_a.
        std::string name = "glass_" + entry.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        testing::save_picture(name, vic);
    }
}

}  // namespace
}  // namespace zipfoot
