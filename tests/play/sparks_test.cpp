/*
 * Tests sparks, updated by update_sparks once per frame with a bitmask of the sparks the hero
 * touches. Sparks appear at the left edge on the third frame and step 4 across or 2 up and down.
 * They turn toward the hero's row or column, wrap at the sides and vanish off the top. A touched
 * spark (state 2) freezes the hero for a count of steps and then restarts in place. Its picture
 * cycles, giving a tick sound on every fourth picture.
 */
#include "play/sparks.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState sparks_level() {
    std::uint64_t seed = 31;
    return testing::start_family(Family::Sparks, seed);
}

// Runs the sparks' update for a number of frames.
PlayEvents run(PlayState& state, int frames, std::uint32_t touched = 0) {
    PlayEvents events;
    // The touch mask goes to the first frame only, so one touch is not repeated on later frames.
    for (int i = 0; i < frames; ++i) update_sparks(state, i == 0 ? touched : 0, events);
    return events;
}

TEST(Sparks, StartAtTheLeftEdgeAtARandomHeightOnTheirThirdFrame) {
    PlayState state = sparks_level();
    // After two frames, every spark is still in state 0.
    run(state, 2);
    for (const Spark& s : state.hazards.sparks.list) EXPECT_EQ(s.state, 0);
    run(state, 1);
    for (const Spark& s : state.hazards.sparks.list) {
        EXPECT_EQ(s.state, 1);
        EXPECT_EQ(s.x, 6);
        EXPECT_LE(s.y, 217);
        // Either dx is ±4 with dy 0, or dx is 0 with dy ±2. Here |dy| / 2 * 4 turns a 2 into 4, so
        // both shapes sum to 4.
        EXPECT_EQ(std::abs(s.dx) + std::abs(s.dy) / 2 * 4, 4) << s.dx << "," << s.dy;
    }
}

TEST(Sparks, TurnTowardsTheHeroOnHisRowAndColumnAndWrapAtTheEdges) {
    PlayState state = sparks_level();
    run(state, 3);
    // Only one spark is kept, so no other spark interferes with the cases.
    state.hazards.sparks.list.resize(1);
    Spark& spark = state.hazards.sparks.list[0];
    // Hero x 156 plus 20 and y 164 plus 52 give the reference point.
    state.hero.x = 156;  // reference point (176, 216)
    state.hero.y = 164;
    struct Case {
        const char* what;
        Spark before;
        Spark after;  // x, y, dx, dy, state
    };
    const Case cases[] = {
        {"on his row, left of him", {100, 217, 0, -2, 16, 1}, {104, 217, 4, 0, 0, 1}},
        {"on his row, right of him", {300, 216, 0, 2, 16, 1}, {296, 216, -4, 0, 0, 1}},
        {"in his column, above him", {176, 100, 4, 0, 16, 1}, {176, 102, 0, 2, 0, 1}},
        {"in his column: x 178 halves to 89, 88 with two bits cleared",
         {178, 100, -4, 0, 16, 1},
         {178, 102, 0, 2, 0, 1}},
        {"elsewhere straight on", {100, 100, 0, -2, 16, 1}, {100, 98, 0, -2, 0, 1}},
        {"off the left edge", {6, 100, -4, 0, 16, 1}, {348, 100, -4, 0, 0, 1}},
        {"off the right edge", {348, 100, 4, 0, 16, 1}, {6, 100, 4, 0, 0, 1}},
        {"off the top: gone", {100, 7, 0, -2, 16, 1}, {100, 5, 0, -2, 0, 0}},
    };
    for (const Case& c : cases) {
        spark = c.before;
        // Three frames make one step, as each case's single 2- or 4-pixel move shows.
        run(state, 3);
        EXPECT_EQ(spark.x, c.after.x) << c.what;
        EXPECT_EQ(spark.y, c.after.y) << c.what;
        EXPECT_EQ(spark.dx, c.after.dx) << c.what;
        EXPECT_EQ(spark.dy, c.after.dy) << c.what;
        EXPECT_EQ(spark.state, c.after.state) << c.what;
    }
}

TEST(Sparks, ATouchFreezesTheHeroForItsCountOfSteps) {
    PlayState state = sparks_level();
    run(state, 1, 0b010);  // he touches spark 1
    // The touched spark is put in state 2.
    EXPECT_EQ(state.hazards.sparks.list[1].state, 2);
    // With the list cleared, nothing can touch him again while he stands frozen.
    state.hazards.sparks.list.clear();  // out of the way from now on
    std::uint64_t rng = 1;
    int frozen = 0;
    const std::int32_t x = state.hero.x;
    while (state.hero.x == x && frozen < 200) {
        // Right and jump are held with the tick flag set, so any step that moves him ends the
        // freeze.
        step(state, {.right = true, .jump = true}, true, rng);
        ++frozen;
    }
    EXPECT_EQ(frozen, 81);  // 80 steps stood frozen; the 81st walks
    // A touch freezes him but does not kill him.
    EXPECT_FALSE(hero_dying(state));
}

TEST(Sparks, ASparkToRestartKeepsItsPlaceAndTakesANewHeading) {
    PlayState state = sparks_level();
    run(state, 3);
    Spark& spark = state.hazards.sparks.list[0];
    // A spark in state 2 at (120, 60), as if it had just frozen him.
    spark = {120, 60, 4, 0, 16, 2};
    run(state, 3);
    EXPECT_EQ(spark.x, 120);
    EXPECT_EQ(spark.y, 60);
    EXPECT_EQ(spark.state, 1);
}

TEST(Sparks, EveryFourthPictureTicks) {
    PlayState state = sparks_level();
    int ticks = 0;
    for (int round = 1; round <= 12; ++round) {
        // Each three-frame round advances the picture once, so it cycles 16 to 19 as 16 + round %
        // 4. Twelve rounds give three SparkTick events, one per four pictures.
        const PlayEvents events = run(state, 3);
        ticks += static_cast<int>(events.count(EventCode::SparkTick));
        EXPECT_EQ(state.hazards.sparks.list[0].picture, 16 + round % 4);
    }
    EXPECT_EQ(ticks, 3);
}

}  // namespace
}  // namespace zipfoot
