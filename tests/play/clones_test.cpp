#include "play/clones.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState started() {
    std::uint64_t seed = 41;
    return testing::start_family(Family::Clones, seed);
}

// Ticks of the trail with the hero at x, one pixel a tick further right.
void walk_trail(PlayState& state, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        ++state.hero.x;
        move_clones(state);
    }
}

TEST(Clones, AClonesDelayIsTheTrailWrittenWhenItCame) {
    PlayState state = started();
    const std::int32_t x0 = state.hero.x;
    walk_trail(state, 30);
    add_clone(state);  // the write index is 30: it replays from entry 0
    const CloneTrail& trail = *state.hazards.clones;
    EXPECT_EQ(clone_entry(trail, 0).x, x0 + 1 + 20);
    walk_trail(state, 50);
    // It stands where the hero stood 29 ticks ago: entry 30 is his place now.
    EXPECT_EQ(clone_entry(trail, 0).x, state.hero.x - 29 + 20);
    EXPECT_EQ(clone_entry(trail, 0).y, state.hero.y + 52);
}

TEST(Clones, OneAddedBeforeTheEighthEntryShowsNothingUntilTheReadingComesRound) {
    PlayState state = started();
    walk_trail(state, 5);
    add_clone(state);
    const CloneTrail& trail = *state.hazards.clones;
    EXPECT_EQ(trail.reads[0], 200);
    EXPECT_EQ(clone_entry(trail, 0).picture, 0);  // no picture
    walk_trail(state, 55);
    EXPECT_EQ(trail.reads[0], 255);
    walk_trail(state, 1);
    EXPECT_EQ(trail.reads[0], 0);
    EXPECT_NE(clone_entry(trail, 0).picture, 0);
}

TEST(Clones, EachDefusalAddsOneUpToTheLevelsCount) {
    PlayState state = started();
    walk_trail(state, 10);
    PlayEvents events;
    for (std::size_t bomb = 0; bomb < 4; ++bomb) defuse_bomb(state, bomb, events);
    EXPECT_EQ(state.hazards.clones->count, 4);
    for (int i = 0; i < 10; ++i) add_clone(state);
    EXPECT_EQ(state.hazards.clones->count, 7);
}

TEST(Clones, ALifeResumingTheLevelMeetsAsManyClonesAsBombsAreDefused) {
    PlayState state = started();
    walk_trail(state, 20);
    PlayEvents events;
    for (std::size_t bomb = 0; bomb < 3; ++bomb) defuse_bomb(state, bomb, events);
    const PlaySnapshot saved = snapshot_of(state);
    std::uint64_t rng = 2;
    const PlayState again = start_play(state.level, {}, &saved, rng);
    ASSERT_TRUE(again.hazards.clones.has_value());
    EXPECT_EQ(again.hazards.clones->count, 3);
    EXPECT_EQ(again.hazards.clones->write, 0);
    // They come round to the new trail only after it has been walked.
    EXPECT_EQ(again.hazards.clones->reads[0], 200);
}

TEST(Clones, OneCatchingUpWithAHeroStandingStillKillsHim) {
    PlayState state = started();
    std::uint64_t rng = 3;
    for (int i = 0; i < 20; ++i) step(state, {.right = true}, true, rng);
    PlayEvents events;
    defuse_bomb(state, 0, events);
    int frames = 0;
    while (!hero_dying(state) && frames < 100) {
        step(state, {}, true, rng);
        ++frames;
    }
    // The clone retraces his 20 steps, then stands on him.
    EXPECT_TRUE(hero_dying(state));
    EXPECT_GT(frames, 10);
    EXPECT_LE(frames, 25);
}

}  // namespace
}  // namespace zipfoot
