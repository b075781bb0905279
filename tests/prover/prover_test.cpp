// The prover: it clears every level of the table and the bonus round, finds
// the order a level needs, and names the bombs of a level it cannot clear.
#include "prover/prover.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "level/level_table.h"
#include "support/family_levels.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

using enum PieceKind;

LevelEntry entry_for(const std::string& name, const LevelDef& def) {
    LevelEntry entry;
    entry.name = name;
    entry.source.value = LevelSource::BuiltIn{&def};
    entry.colors = {5, 6, 9};
    return entry;
}

// A floor, a walkway at y 136 over x 8-151 reached by a ladder at x 48.
LevelDef two_floors(std::vector<BombDef> bombs) {
    return LevelDef{
        .pieces =
            {
                {Walkway, 8, 176, 8, 0, 38},
                {Walkway, 8, 136, 8, 0, 18},
                {Ladder, 48, 128, 0, 8, 6},
            },
        .bombs = std::move(bombs),
        .start = {200, 176},
    };
}

std::vector<std::uint32_t> order_of(const Proof& proof) {
    std::vector<std::uint32_t> order;
    for (const Defusal& d : proof.order) order.push_back(d.bomb);
    return order;
}

TEST(TableProof, ClearsEveryLevelOfTheTableAndTheBonusRound) {
    std::vector<LevelEntry> entries = builtin_levels();
    entries.push_back(bonus_round_entry());
    for (const LevelEntry& entry : entries) {
        const Proof proof = prove(entry);
        std::cout << proof_row(proof) << '\n';
        EXPECT_TRUE(proof.cleared) << proof.message;
        if (!proof.cleared) continue;
        // The route is a game: played through the real step it wins, and
        // only on its last tick.
        EXPECT_TRUE(replay_wins(entry, proof.controls)) << entry.name;
        EXPECT_EQ(proof.trail.size(), proof.controls.size());
        EXPECT_EQ(proof.ticks, proof.controls.size());
    }
}

TEST(Prover, DefusesEveryBombOnceInTheOrderFound) {
    const Proof proof = prove(builtin_levels().front());
    ASSERT_TRUE(proof.cleared) << proof.message;
    std::vector<std::uint32_t> order = order_of(proof);
    ASSERT_EQ(order.size(), 12u);
    std::sort(order.begin(), order.end());
    for (std::uint32_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    for (std::size_t i = 1; i < proof.order.size(); ++i) {
        EXPECT_LT(proof.order[i - 1].tick, proof.order[i].tick);
    }
    EXPECT_LE(proof.order.back().tick, proof.ticks);
}

struct OrderCase {
    std::string name;
    LevelDef def;
    std::vector<std::uint32_t> expected;  // the only order that clears it
};

std::vector<OrderCase> order_cases() {
    return {
        // The floor bomb takes the ladder away: the upper one must go first.
        {"LADDER TAKEN",
         two_floors({
             {120, 170, {{NoLadder, 48, 128, 0, 8, 6}}},
             {16, 130},
         }),
         {1, 0}},
        // The upper bomb appears only when the floor bomb is defused.
        {"HIDDEN BOMB",
         two_floors({
             {120, 170, {{Bomb, 16, 130, 0, 0, 1}}},
             {16, 130},
         }),
         {0, 1}},
        // The ladder is built by the floor bomb.
        {"LADDER BUILT",
         LevelDef{
             .pieces = {{Walkway, 8, 176, 8, 0, 38}, {Walkway, 8, 136, 8, 0, 18}},
             .bombs = {{120, 170, {{Ladder, 48, 128, 0, 8, 6}}}, {16, 130}},
             .start = {200, 176},
         },
         {0, 1}},
    };
}

TEST(Prover, FindsTheOrderALevelNeeds) {
    for (const OrderCase& c : order_cases()) {
        const LevelEntry entry = entry_for(c.name, c.def);
        const Proof proof = prove(entry);
        ASSERT_TRUE(proof.cleared) << proof.message;
        EXPECT_EQ(order_of(proof), c.expected) << c.name;
        EXPECT_TRUE(replay_wins(entry, proof.controls)) << c.name;
    }
}

struct FailCase {
    std::string name;
    LevelDef def;
    std::string named;  // the bomb the message must name
};

std::vector<FailCase> fail_cases() {
    return {
        // Floating far above anything the hero can reach.
        {"OUT OF REACH", two_floors({{120, 170}, {240, 40}}), "1 (240, 40)"},
        // Each bomb takes away the other's way: whichever goes first, the
        // other is stranded on its walkway.
        {"DEADLOCK",
         LevelDef{
             .pieces =
                 {
                     {Walkway, 8, 176, 8, 0, 38},
                     {Walkway, 8, 136, 8, 0, 10},
                     {Walkway, 200, 136, 8, 0, 10},
                     {Ladder, 48, 128, 0, 8, 6},
                     {Ladder, 240, 128, 0, 8, 6},
                 },
             .bombs = {{16, 130, {{NoLadder, 240, 128, 0, 8, 6}}},
                       {280, 130, {{NoLadder, 48, 128, 0, 8, 6}}}},
             .start = {150, 176},
         },
         "DEADLOCK: no route clears it"},
        // A drop of more than one step kills: the hero can't get down to it.
        {"DEEP PIT",
         LevelDef{
             .pieces = {{Walkway, 8, 96, 8, 0, 20}, {Walkway, 200, 176, 8, 0, 10}},
             .bombs = {{40, 90}, {240, 170}},
             .start = {24, 96},
         },
         "1 (240, 170)"},
    };
}

TEST(Prover, NamesTheLevelAndTheBombsOfALevelItCannotClear) {
    for (const FailCase& c : fail_cases()) {
        const Proof proof = prove(entry_for(c.name, c.def));
        EXPECT_FALSE(proof.cleared) << c.name;
        EXPECT_EQ(proof.message.rfind(c.name + ":", 0), 0u) << proof.message;
        EXPECT_NE(proof.message.find(c.named), std::string::npos) << proof.message;
        EXPECT_TRUE(proof.controls.empty());
    }
}

// The extras the search follows: a piece carried to the build site, movers
// ridden, every running bomb's place reached, dropped pieces landing, a goal
// met with pointed bombs left over.
TEST(Prover, ClearsTheSmallLevelsOfTheExtras) {
    using testing::Family;
    for (const Family family :
         {Family::BuildSite, Family::BouncingMovers, Family::RunningBombs, Family::BombSprites}) {
        const ProofLevel level = proof_level(testing::family_level(family));
        const Proof proof = prove(level);
        ASSERT_TRUE(proof.cleared) << static_cast<int>(family) << ": " << proof.message;
        EXPECT_TRUE(replay_wins(level, proof.controls)) << static_cast<int>(family);
    }
    const ProofLevel dropped =
        proof_level(testing::family_level(testing::FamilyLevel::DroppedPieces));
    const Proof proof = prove(dropped);
    ASSERT_TRUE(proof.cleared) << proof.message;
    EXPECT_TRUE(replay_wins(dropped, proof.controls));
}

TEST(Prover, RunningBombsAreProvenPlaceByPlace) {
    const ProofLevel level = proof_level(testing::family_level(testing::Family::RunningBombs));
    EXPECT_EQ(level.kind, ProofKind::Places);
    const Proof proof = prove(level);
    ASSERT_TRUE(proof.cleared) << proof.message;
    EXPECT_EQ(proof.order.size(), level.level.def.bombs.size());
}

TEST(Prover, AGoalLevelIsWonAtItsGoal) {
    const ProofLevel level = proof_level(testing::family_level(testing::Family::BombSprites));
    ASSERT_TRUE(level.level.def.goal.has_value());
    const Proof proof = prove(level);
    ASSERT_TRUE(proof.cleared) << proof.message;
    EXPECT_EQ(proof.order.size(), *level.level.def.goal);
}

// A gap in the floor with a bomb beyond it: cleared with jumps, and not
// when the routes may never jump. The reach of the start ends at the gap.
TEST(Prover, WithoutJumpsAGapStaysUncrossed) {
    const LevelDef def{
        .pieces = {{Walkway, 8, 176, 8, 0, 17}, {Walkway, 168, 176, 8, 0, 17}},
        .bombs = {{240, 170}},
        .start = {24, 176},
    };
    const LevelEntry entry = entry_for("GAP", def);
    EXPECT_TRUE(prove(entry).cleared);
    const Proof walking = prove(entry, ProverLimits{.jumps = false});
    EXPECT_FALSE(walking.cleared);
    EXPECT_EQ(walking.unreached, std::vector<std::uint32_t>{0});

    const auto ready = proof_level(entry);
    ASSERT_TRUE(std::holds_alternative<ProofLevel>(ready));
    const PlayState world = proof_world(std::get<ProofLevel>(ready));
    EXPECT_EQ(reach(world).bombs, std::vector<std::uint32_t>{0});
    const Reach walked = reach(world, false);
    EXPECT_TRUE(walked.bombs.empty());
    ASSERT_FALSE(walked.heroes.empty());
    EXPECT_EQ(walked.heroes.front().x, world.hero.x);
    for (const Hero& hero : walked.heroes) EXPECT_LT(hero.x, 168) << hero.x;
}

TEST(Prover, ReplayOfARouteCutShortDoesNotWin) {
    const LevelEntry entry = builtin_levels().front();
    const Proof proof = prove(entry);
    ASSERT_TRUE(proof.cleared) << proof.message;
    std::vector<Controls> cut = proof.controls;
    cut.resize(proof.order.back().tick - 1);
    EXPECT_FALSE(replay_wins(entry, cut));
}

}  // namespace
}  // namespace zipfoot
