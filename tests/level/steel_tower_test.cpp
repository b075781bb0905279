// The steel tower's ten levels: their rows of the steel_table, the groups each
// plays around, and what only some of them ask of the hero's routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "level/terrain.h"
#include "level/towers/tower_rows.h"
#include "play/hero.h"
#include "play/play_state.h"
#include "play/robots.h"
#include "prover/prover.h"
#include "render/play_screen.h"
#include "support/levels.h"
#include "support/picture.h"
#include "vic/font.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

using enum PieceKind;

struct SteelRow {
    std::string_view name;
    std::uint8_t darts;
    std::uint8_t colour;
    std::optional<std::uint32_t> bonus;
    int walkways, ladders, up_ropes, down_ropes;
    std::size_t bombs;
    std::size_t hidden;
    Point start;
};

// clang-format off
constexpr SteelRow STEEL_ROWS[] = {
    // name            darts colour bonus         W   L  U  D  bombs hidden start
    {"HARD HAT",       1,     6,    std::nullopt, 10,  8, 0, 0, 14,   0,     {152, 176}},
    {"HOT WORK",       2,     6,    std::nullopt, 11,  7, 2, 0, 14,   0,     {156, 176}},
    {"ROLLING MILL",   2,     6,    std::nullopt,  8, 11, 0, 0, 18,   0,     {152,  80}},
    {"WALKING BEAM",   0,     6,    std::nullopt,  9, 11, 0, 0, 16,   0,     {152,  48}},
    {"SPARK SHOWER",   0,     6,    std::nullopt, 10,  8, 1, 1,  4,   0,     {144, 176}},
    {"THERMIC LANCE",  0,    11,    0u,           14,  4, 2, 0,  1,   0,     { 16,  16}},
    {"TOOL CRIB",      0,     5,    std::nullopt, 13,  6, 0, 0, 14,   0,     {184,  16}},
    {"SKIP HOIST",     2,     6,    std::nullopt, 11,  7, 0, 0, 14,   0,     {152, 112}},
    {"CROWBAR",        0,     6,    std::nullopt, 17,  9, 0, 0, 12,   2,     { 24, 176}},
    {"LOADING DOCK",   2,     6,    std::nullopt, 25,  7, 3, 1, 14,   0,     {152,  56}},
};
// clang-format on

constexpr std::size_t FIRST_STEEL_STAGE = 8;

const std::vector<LevelEntry>& steel_table() {
    static const std::vector<LevelEntry> entries = builtin_levels();
    return entries;
}

// The steel tower's entries follow the copper tower's in the steel_table.
const LevelEntry& steel_entry(std::size_t i) {
    return steel_table().at(copper_tower_rows().size() + i);
}

const CompiledLevel& steel_level(std::size_t i) {
    static std::vector<CompiledLevel> levels = [] {
        std::vector<CompiledLevel> all;
        for (std::size_t k = 0; k < std::size(STEEL_ROWS); ++k)
            all.push_back(testing::compiled_entry(steel_entry(k)));
        return all;
    }();
    return levels.at(i);
}

std::size_t index_of(std::string_view name) {
    for (std::size_t i = 0; i < std::size(STEEL_ROWS); ++i) {
        if (STEEL_ROWS[i].name == name) return i;
    }
    ADD_FAILURE() << "no steel level " << name;
    return 0;
}

int count_of(const LevelDef& def, PieceKind kind) {
    return static_cast<int>(std::count_if(def.pieces.begin(), def.pieces.end(),
                                          [kind](const Piece& p) { return p.kind == kind; }));
}

TEST(SteelTower, EveryEntryCompilesWithItsRowOfTheTable) {
    ASSERT_EQ(steel_tower_rows().size(), std::size(STEEL_ROWS));
    for (std::size_t i = 0; i < std::size(STEEL_ROWS); ++i) {
        const SteelRow& row = STEEL_ROWS[i];
        SCOPED_TRACE(std::string(row.name));
        const LevelEntry& entry = steel_entry(i);
        EXPECT_EQ(entry.name, row.name);
        EXPECT_EQ(entry.darts, row.darts);
        EXPECT_EQ(entry.blocks, 0);
        EXPECT_EQ(entry.colors, (std::array<std::uint8_t, 3>{5, 6, row.colour}));
        EXPECT_EQ(entry.bonus, row.bonus);
        EXPECT_FALSE(entry.stage_link.has_value());
        EXPECT_EQ(starting_bonus(entry, FIRST_STEEL_STAGE + i, false), row.bonus.value_or(3000));

        const CompiledLevel& level = steel_level(i);
        const LevelDef& def = level.def;
        EXPECT_EQ(level.name, row.name);
        EXPECT_EQ(count_of(def, Walkway), row.walkways);
        EXPECT_EQ(count_of(def, Ladder), row.ladders);
        EXPECT_EQ(count_of(def, UpRope), row.up_ropes);
        EXPECT_EQ(count_of(def, DownRope), row.down_ropes);
        EXPECT_EQ(def.bombs.size(), row.bombs);
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(level.hidden.begin(), level.hidden.end(), true)),
            row.hidden);
        EXPECT_EQ(def.start, row.start);
    }
    // Each is a stage of its own, right after the copper tower's stages.
    const std::vector<StageRange> all = stages(steel_table());
    const std::size_t copper_stages =
        stages(std::span(steel_table()).first(copper_tower_rows().size())).size();
    for (std::size_t i = 0; i < std::size(STEEL_ROWS); ++i) {
        const std::size_t entry = copper_tower_rows().size() + i;
        EXPECT_EQ(stage_of_entry(all, entry), copper_stages + i);
        EXPECT_EQ(all.at(copper_stages + i), (StageRange{entry, entry + 1}));
    }
}

TEST(SteelTower, HardHatDropsAWalkwayUnitForEveryBomb) {
    const LevelDef& def = steel_level(index_of("HARD HAT")).def;
    for (const BombDef& bomb : def.bombs) {
        SCOPED_TRACE(::testing::Message() << "bomb at " << bomb.x << ", " << bomb.y);
        const auto* drops = std::get_if<bomb::DropsPiece>(&bomb.kind);
        ASSERT_NE(drops, nullptr);
        // The bomb's own unit of walkway goes, and falls from just under it.
        ASSERT_EQ(bomb.changes.size(), 1u);
        EXPECT_EQ(bomb.changes[0], (Piece{NoWalkway, bomb.x, bomb.y + 6}));
        EXPECT_EQ(drops->from, (Point{bomb.x, bomb.y + 12}));
    }
}

TEST(SteelTower, TheGroupsOfEachRow) {
    const LevelDef& hot = steel_level(index_of("HOT WORK")).def;
    EXPECT_EQ(hot.burning, hot_work_burning());

    const LevelDef& mill = steel_level(index_of("ROLLING MILL")).def;
    EXPECT_EQ(mill.running_bombs, (RunningBombs{.count = 12, .runners = 4, .colour = 8}));
    for (const BombDef& place : mill.bombs) {
        EXPECT_EQ(place.x % 4, 0);
        EXPECT_EQ(place.y % 2, 0);
    }

    const LevelDef& beam = steel_level(index_of("WALKING BEAM")).def;
    EXPECT_EQ(beam.patrol, (PatrolDef{.point = {160, 94}, .clock = 4}));
    ASSERT_EQ(beam.robots.size(), 4u);
    std::vector<std::uint8_t> starts;
    for (const RobotDef& robot : beam.robots) {
        EXPECT_EQ(robot.path, beam.robots[0].path);  // one path for all four
        starts.push_back(robot.start_step);
    }
    EXPECT_EQ(starts, (std::vector<std::uint8_t>{0, 10, 20, 29}));

    EXPECT_EQ(steel_level(index_of("SPARK SHOWER")).def.hail, 4);

    const LevelDef& lance = steel_level(index_of("THERMIC LANCE")).def;
    EXPECT_EQ(lance.robots.size(), 2u);
    ASSERT_TRUE(lance.foes.has_value());
    EXPECT_EQ(lance.foes->kind, FoeKind::Dragons);
    EXPECT_EQ(lance.foes->restart, (Point{-24, 102}));
    EXPECT_EQ(lance.foes->restart_step, 0);
    EXPECT_EQ(lance.foes->points, 50u);
    EXPECT_EQ(lance.foes->stair_every, 4);
    EXPECT_EQ(lance.stairs.size(), 12u);
    ASSERT_TRUE(lance.weapon.has_value());
    EXPECT_EQ(lance.weapon->step.x, 6);
    EXPECT_EQ(lance.spear_arc, (std::vector<std::int32_t>{-2, 0, -2, 0, -2, 0, 0, 0, 2, 0, 2,
                                                          0,  2, 0,  2, 0,  2, 2, 2, 2, 2, 2}));

    const LevelDef& crib = steel_level(index_of("TOOL CRIB")).def;
    EXPECT_EQ(crib.goal, 10);
    EXPECT_TRUE(crib.bomb_sprites.has_value());
    std::vector<std::uint8_t> pictures;
    for (const Piece& piece : crib.pieces) {
        if (piece.kind == Treasure) pictures.push_back(piece.picture);
    }
    EXPECT_EQ(pictures, (std::vector<std::uint8_t>{4, 5, 6, 7}));
    int prizes = 0;
    for (const BombDef& bomb : crib.bombs) {
        if (const auto* prize = std::get_if<bomb::Prize>(&bomb.kind)) {
            ++prizes;
            EXPECT_EQ(prize->points, 500u);
        }
    }
    EXPECT_EQ(prizes, 4);

    const LevelDef& hoist = steel_level(index_of("SKIP HOIST")).def;
    ASSERT_TRUE(hoist.movers.has_value());
    EXPECT_EQ(hoist.movers->movers.size(), 2u);
    EXPECT_EQ(std::get<MoverPath>(hoist.movers->motion).legs,
              (std::vector<MoverLeg>{{0, 1, 96}, {2, 0, 64}, {0, -1, 96}, {-2, 0, 64}}));
    EXPECT_EQ(hoist.movers->climbable, 0);
    EXPECT_EQ(hoist.movers->carries, 0);
    EXPECT_EQ(hoist.movers->platform, 0);
    EXPECT_EQ(hoist.movers->colour, 4);

    const LevelDef& crowbar = steel_level(index_of("CROWBAR")).def;
    ASSERT_TRUE(crowbar.fliers.has_value());
    EXPECT_EQ(crowbar.fliers->places.size(), 3u);
    EXPECT_EQ(crowbar.fliers->set.colour, 5);
    EXPECT_TRUE(std::holds_alternative<flier::Roosting>(crowbar.fliers->set.state));

    const LevelDef& dock = steel_level(index_of("LOADING DOCK")).def;
    EXPECT_EQ(dock.robots.size(), 2u);
    EXPECT_TRUE(dock.barrels.has_value());
    EXPECT_EQ(robot_family(dock), RobotFamily::Barrels);
}

// Where a robot of a level may be: inside one of its lanes (boxes of play
// positions, both ends included).
struct Lane {
    std::int32_t x0, y0, x1, y1;
};

bool on_lanes(const Robot& robot, const std::vector<Lane>& lanes) {
    return std::any_of(lanes.begin(), lanes.end(), [&](const Lane& l) {
        return robot.x >= l.x0 && robot.x <= l.x1 && robot.y >= l.y0 && robot.y <= l.y1;
    });
}

// The robots keep to their beats whatever the hero does: the patrol to its
// ring of beam, floor and side ladders with the hero in each quarter, the
// dragons and barrel robots to their walkways; and every one of them moves.
TEST(SteelTower, RobotsKeepToTheirBeats) {
    struct Beat {
        std::string_view level;
        std::vector<Lane> lanes;
        std::vector<RobotOrders> orders;  // one run per entry
    };
    const std::vector<Lane> ring = {
        {24, 78, 280, 78}, {24, 166, 280, 166}, {24, 78, 24, 166}, {280, 78, 280, 166}};
    const std::vector<Beat> beats = {
        {"WALKING BEAM",
         ring,
         {{.condition = 0}, {.condition = 1}, {.condition = 2}, {.condition = 3}}},
        {"THERMIC LANCE", {{-24, 102, 136, 102}}, {{.dragon_row = 152}}},
        {"LOADING DOCK", {{16, 166, 296, 166}, {232, 102, 304, 102}}, {{}}},
    };
    for (const Beat& beat : beats) {
        SCOPED_TRACE(std::string(beat.level));
        const LevelDef& def = steel_level(index_of(beat.level)).def;
        for (const RobotOrders& orders : beat.orders) {
            SCOPED_TRACE(::testing::Message() << "condition " << int(orders.condition));
            std::vector<Robot> robots = robots_at_start(def);
            std::vector<Robot> at_start = robots;
            std::vector<bool> moved(robots.size(), false);
            for (int update = 0; update < 2000; ++update) {
                for (std::size_t r = 0; r < robots.size(); ++r) {
                    step_robot(robots[r], def.robots[r].path, orders);
                    ASSERT_TRUE(on_lanes(robots[r], beat.lanes))
                        << "robot " << r << " at " << robots[r].x << ", " << robots[r].y
                        << " after " << update << " updates";
                    moved[r] =
                        moved[r] || robots[r].x != at_start[r].x || robots[r].y != at_start[r].y;
                }
            }
            EXPECT_EQ(std::count(moved.begin(), moved.end(), true),
                      static_cast<long>(robots.size()));
        }
    }
}

// The patrol turns back towards the hero: with him in a quarter, the robots
// spend most of their time on the two sides of the ring at that quarter's
// corner.
TEST(SteelTower, ThePatrolHauntsTheHerosQuarter) {
    const LevelDef& def = steel_level(index_of("WALKING BEAM")).def;
    struct Corner {
        std::uint8_t quadrant;
        std::int32_t x, y;
    };
    for (const Corner c :
         {Corner{0, 24, 78}, Corner{1, 280, 78}, Corner{2, 24, 166}, Corner{3, 280, 166}}) {
        SCOPED_TRACE(::testing::Message() << "quadrant " << int(c.quadrant));
        std::vector<Robot> robots = robots_at_start(def);
        int near = 0;
        int all = 0;
        for (int update = 0; update < 3000; ++update) {
            for (std::size_t r = 0; r < robots.size(); ++r) {
                step_robot(robots[r], def.robots[r].path, {.condition = c.quadrant});
                if (update < 500) continue;  // time to gather
                ++all;
                if (robots[r].x == c.x || robots[r].y == c.y) ++near;
            }
        }
        EXPECT_GT(near * 10, all * 9);
    }
}

// Reaching the bombs: the prover's own search over the hero's real moves
// (the steel_table's proof clears every level; these pin what only some need).

// HOT WORK: every bomb is defused without ever jumping, so without a
// landing on a floor that burns.
TEST(SteelTowerProof, HotWorkIsClearedWithoutJumping) {
    const Proof proof = prove(steel_entry(index_of("HOT WORK")), ProverLimits{.jumps = false});
    EXPECT_TRUE(proof.cleared) << proof.message;
}

ProofLevel lance_with_stairs(std::uint8_t stairs) {
    ProofLevel lance = proof_level(steel_level(index_of("THERMIC LANCE")));
    EXPECT_EQ(lance.kind, ProofKind::AfterStairs);
    lance.stairs = stairs;
    return lance;
}

bool reaches_bomb(const Reach& reached, std::uint32_t bomb) {
    return std::find(reached.bombs.begin(), reached.bombs.end(), bomb) != reached.bombs.end();
}

// THERMIC LANCE: the bomb lies beyond three humps; it can be reached once
// eleven stairs are built (each hump down to 2 pixels), and not before. The
// hero can stand on the dragons' walkway beyond their beat to spear them.
TEST(SteelTowerProof, TheLancesBombWaitsForItsStairs) {
    for (const std::uint8_t stairs : {0, 3, 7, 10, 11, 12}) {
        const Reach reached = reach(proof_world(lance_with_stairs(stairs)), false);
        EXPECT_EQ(reaches_bomb(reached, 0), stairs >= 11) << int{stairs} << " stairs";
    }
    // A place on the dragons' row (their y + 50 at the hero's y + 52) right
    // of where their beat turns.
    const Reach start = reach(proof_world(lance_with_stairs(0)), false);
    EXPECT_TRUE(std::any_of(start.heroes.begin(), start.heroes.end(), [](const Hero& h) {
        return h.state == HeroState::Standing && h.y + 2 == 102 && h.x - 4 >= 172;
    }));
}

// Played for real: from the end of the dragons' walkway, throwing the spear
// to the left again and again and stepping back after each throw, the hero hits dragon after dragon
// without one reaching him, until the stairs have lowered the humps and the bomb is his.
TEST(SteelTowerProof, SpearingDragonsFromTheLedgeBuildsTheStairs) {
    const CompiledLevel& level = steel_level(index_of("THERMIC LANCE"));
    std::uint64_t rng = 11;
    PlayState state = start_play(level, {}, nullptr, rng);
    set_god_mode(state, true);
    state.hero.x = 180;  // standing on the walkway at y 112, right of the beat
    state.hero.y = 100;
    int hits = 0;
    int frames = 0;
    for (; frames < 40000 && state.hazards.foes.stairs_built < 11; ++frames) {
        const bool tick = next_step_flag(state, 30);
        // A throw steps him to the left; he steps back while the spear flies.
        const bool flying = state.hazards.weapon.spear && state.hazards.weapon.spear->arc != 0;
        const Controls keys = !flying              ? Controls{.left = true, .jump = true}
                              : state.hero.x < 180 ? Controls{.right = true}
                                                   : Controls{};
        const PlayEvents events = step(state, keys, tick, rng);
        ASSERT_FALSE(events.contains(EventCode::HeroDies)) << "after " << hits << " hits";
        if (events.contains(EventCode::DragonHit)) ++hits;
    }
    EXPECT_EQ(state.hazards.foes.stairs_built, 11) << hits << " hits in " << frames << " frames";
    EXPECT_EQ(hits, 44);
    for (int f = 0; f < 200; ++f) step(state, {}, true, rng);  // the last stair settles
    EXPECT_TRUE(reaches_bomb(reach(state, false), 0));
}

// Pictures of each level at its start, after a second of play, to look at.
TEST(SteelTowerPictures, EachLevelAtItsStart) {
    const Font font;
    for (std::size_t i = 0; i < std::size(STEEL_ROWS); ++i) {
        std::uint64_t rng = 5;
        PlayState state = start_play(steel_level(i), {}, nullptr, rng);
        set_god_mode(state, true);
        for (int f = 0; f < 50; ++f) step(state, {}, f % 3 == 0, rng);
        Vic vic(font);
        draw_play_screen(vic, state, {});
        std::string name(STEEL_ROWS[i].name);
        std::replace(name.begin(), name.end(), ' ', '_');
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        testing::save_picture("steel_" + name, vic);
    }
}

}  // namespace
}  // namespace zipfoot
