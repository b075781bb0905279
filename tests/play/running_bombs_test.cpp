/*
 * Tests the running-bomb hazard on a started family level. At the start, twelve of the level's
 * bomb places are shown through ShowBomb terrain edits. Runners then leave places, move, settle on
 * free places, get caught, or are defused where they sit, each tick driven by move_running_bombs
 * with an optional runner index to catch. Place pictures change through a queue of PlaceChange
 * entries, one change per tick. The helpers count shown places from the terrain log, running
 * runners, and bombs in play, so each test can check that no bomb is lost.
 */
#include "play/running_bombs.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

// Every test that gives no seed uses 61, so their starting places are the same.
PlayState running_level(std::uint64_t seed = 61) {
    return testing::start_family(Family::RunningBombs, seed);
}

// Gathers the bomb indices of the ShowBomb edits in the terrain log. Because the result is a set,
// a place shown twice counts once, so a test must also compare the log size to catch repeats.
std::set<std::uint32_t> shown_places(const PlayState& state) {
    std::set<std::uint32_t> places;
    for (const TerrainEdit& edit : state.terrain.log) {
        if (const auto* show = std::get_if<ShowBomb>(&edit)) places.insert(show->bomb);
    }
    return places;
}

// Only runners whose state is 1 count as running, so runners that have settled or been caught are
// left out.
std::size_t running(const PlayState& state) {
    std::size_t n = 0;
    for (const RunningBomb& r : state.hazards.running_bombs.list) n += r.state == 1 ? 1 : 0;
    return n;
}

// Bombs still in play: on places (shown or about to be) and on the run.
std::size_t in_play(const PlayState& state) {
    // The place_shown entries are added as numbers, so this count holds only while each entry is 0
    // or 1.
    std::size_t n = running(state);
    for (std::uint8_t shown : state.hazards.running_bombs.place_shown) n += shown;
    return n;
}

TEST(RunningBombs, TwelveDistinctPlacesOfEighteenAreShownAtTheStart) {
    // Several seeds show that the count of twelve does not depend on one generator start.
    for (std::uint64_t seed : {1u, 2u, 61u, 12345u}) {
        const PlayState state = running_level(seed);
        const std::set<std::uint32_t> places = shown_places(state);
        EXPECT_EQ(places.size(), 12u);
        EXPECT_EQ(state.terrain.log.size(), 12u);  // no place twice
        const std::vector<BombDef>& bombs = state.level.def.bombs;
        for (std::uint32_t i = 0; i < bombs.size(); ++i) {
            // A shown bomb is drawn two cells right of its place's x. Every place must be drawn
            // exactly when it is in the shown set, so hidden places stay blank in the map.
            const bool drawn = state.terrain.map.cell(bombs[i].x + 2, bombs[i].y) == terrain::Bomb;
            EXPECT_EQ(drawn, places.count(i) == 1) << "seed " << seed << " place " << i;
        }
        EXPECT_EQ(bombs_left(state), 12u);
    }
}

TEST(RunningBombs, ThePlacesFollowTheGeneratorAlone) {
    PlayState a = running_level(3);
    PlayState b = running_level(4);
    // Both states get the same generator value although they were started from seeds 3 and 4.
    // Matching places and cells then show that the choice depends on lfsr and nothing else.
    a.lfsr = b.lfsr = 31611;
    choose_running_places(a);
    choose_running_places(b);
    EXPECT_EQ(shown_places(a), shown_places(b));
    EXPECT_EQ(a.terrain.map.cells, b.terrain.map.cells);
}

TEST(RunningBombs, IdleRunnersLeaveShownPlacesAndEachChangeTakesATick) {
    PlayState state = running_level();
    PlayEvents events;
    int ticks = 0;
    // The 200-tick cap turns a runner that never leaves into an assertion failure instead of an
    // endless loop.
    while (running(state) < 4 && ticks < 200) {
        move_running_bombs(state, std::nullopt, events);
        ++ticks;
    }
    ASSERT_EQ(running(state), 4u);
    // While running, each runner shows picture 16.
    for (const RunningBomb& r : state.hazards.running_bombs.list) EXPECT_EQ(r.picture, 16);
    // Four places left: their pictures go one per tick.
    EXPECT_EQ(
        events.count(EventCode::BombLeavesPlace) + state.hazards.running_bombs.place_queue.size(),
        4u);
    // At most one place picture changes per tick, so there can be no more leave events than ticks.
    EXPECT_LE(events.count(EventCode::BombLeavesPlace), static_cast<std::size_t>(ticks));
    // Drains the queue one tick at a time. Each tick must make exactly one leave or take change,
    // and the queue must never grow.
    while (!state.hazards.running_bombs.place_queue.empty()) {
        const std::size_t queued = state.hazards.running_bombs.place_queue.size();
        PlayEvents one;
        move_running_bombs(state, std::nullopt, one);
        EXPECT_EQ(one.count(EventCode::BombLeavesPlace) + one.count(EventCode::BombTakesPlace), 1u);
        EXPECT_LE(state.hazards.running_bombs.place_queue.size(), queued);
    }
    // With the queue empty, four runners plus the shown places still make all twelve bombs.
    EXPECT_EQ(in_play(state), 12u);
}

TEST(RunningBombs, OfTwoRunnersAtAFreePlaceOneSettlesThere) {
    PlayState state = running_level();
    std::size_t free = 0;
    while (state.hazards.running_bombs.place_shown[free] != 0) ++free;
    // The first place not shown is free for a runner to take.
    const BombDef& place = state.level.def.bombs[free];
    std::vector<RunningBomb>& runners = state.hazards.running_bombs.list;
    // A running runner (last field 1), placed where it settles on this place this tick. It moves 4
    // to the right per tick, as the later x check on runner 1 shows.
    runners[0] = {place.x + 24, place.y + 50, 4, 0, 16, 1};
    // An identical copy reaches the same place on the same tick, so list order decides which one
    // settles.
    runners[1] = runners[0];
    runners[2] = {600, 10, 0, 0, 16, 1};  // busy far away
    runners[3] = runners[2];
    PlayEvents events;
    move_running_bombs(state, std::nullopt, events);
    // The place is marked once (value 1), not once per runner.
    EXPECT_EQ(state.hazards.running_bombs.place_shown[free], 1);
    // The second found the place taken and ran on.
    EXPECT_EQ(runners[1].state, 1);
    // The second runner kept running and took its usual 4-pixel step from x + 24.
    EXPECT_EQ(runners[1].x, place.x + 28);
    // The show may still be queued or may already be applied to the terrain log. Counting both
    // proves the place is shown exactly once overall.
    std::size_t shows = 0;
    for (const PlaceChange& c : state.hazards.running_bombs.place_queue) {
        shows += c.place == free && c.show;
    }
    for (const TerrainEdit& edit : state.terrain.log) {
        const auto* show = std::get_if<ShowBomb>(&edit);
        shows += show && show->bomb == free;
    }
    EXPECT_EQ(shows, 1u);
    // Eight more ticks let the queued picture reach the map.
    for (int i = 0; i < 8; ++i) move_running_bombs(state, std::nullopt, events);
    EXPECT_EQ(state.terrain.map.cell(place.x + 2, place.y), terrain::Bomb);
    EXPECT_TRUE(running_bomb_at(state, free));
}

TEST(RunningBombs, CatchingARunnerOrDefusingASittingBombCountsAndNothingIsLost) {
    PlayState state = running_level();
    PlayEvents events;
    while (running(state) == 0) move_running_bombs(state, std::nullopt, events);
    // Picks the highest-numbered runner still in state 1, so the catch below is certain to hit a
    // running bomb.
    std::size_t last_running = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (state.hazards.running_bombs.list[i].state == 1) last_running = i;
    }
    events.clear();
    // Passing that index catches the runner in the same call: caught goes from 0 to 1 and bombs
    // left drop from 12 to 11.
    move_running_bombs(state, last_running, events);
    EXPECT_EQ(events.count(EventCode::RunningBombCaught), 1u);
    EXPECT_EQ(state.hazards.running_bombs.caught, 1);
    EXPECT_EQ(bombs_left(state), 11u);

    // A bomb defused where it sits.
    std::size_t sitting = 0;
    while (!running_bomb_at(state, sitting)) ++sitting;
    // Defusing a sitting bomb adds to the same caught counter and removes its ShowBomb from the
    // terrain log.
    defuse_bomb(state, sitting, events);
    EXPECT_EQ(state.hazards.running_bombs.caught, 2);
    EXPECT_FALSE(running_bomb_at(state, sitting));
    EXPECT_EQ(shown_places(state).count(static_cast<std::uint32_t>(sitting)), 0u);
    // Let the defusal's picture go, then play on: ten bombs stay in play.
    std::uint64_t rng = 1;
    for (int f = 0; f < 5; ++f) step(state, {}, false, rng);
    // Checked on every one of 500 ticks: twelve minus two caught leaves ten bombs in play
    // throughout all the leaving and settling.
    for (int t = 0; t < 500; ++t) {
        move_running_bombs(state, std::nullopt, events);
        ASSERT_EQ(in_play(state), 10u) << t;
    }
    EXPECT_EQ(bombs_left(state), 10u);
}

TEST(RunningBombs, ALostLifePutsTheBombsThatWereRunningBackOnPlaces) {
    PlayState state = running_level();
    PlayEvents events;
    while (running(state) < 3) move_running_bombs(state, std::nullopt, events);
    move_running_bombs(state, 0, events);  // one caught, if running
    // A restart from this snapshot, as after a lost life, must carry the caught count over.
    const PlaySnapshot saved = snapshot_of(state);
    std::uint64_t rng = 9;
    const PlayState again = start_play(state.level, {}, &saved, rng);
    EXPECT_EQ(again.hazards.running_bombs.caught, state.hazards.running_bombs.caught);
    EXPECT_EQ(in_play(again), 12u - again.hazards.running_bombs.caught);
    // Every uncaught bomb is back on a place and drawn, so none is still running.
    EXPECT_EQ(shown_places(again).size(), 12u - again.hazards.running_bombs.caught);
    EXPECT_EQ(bombs_left(again), 12u - again.hazards.running_bombs.caught);
}

}  // namespace
}  // namespace zipfoot
