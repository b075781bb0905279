#include "play/clones.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState clones_level() {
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
    PlayState state = clones_level();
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
    PlayState state = clones_level();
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
    PlayState state = clones_level();
    walk_trail(state, 10);
    PlayEvents events;
    for (std::size_t bomb = 0; bomb < 4; ++bomb) defuse_bomb(state, bomb, events);
    EXPECT_EQ(state.hazards.clones->count, 4);
    for (int i = 0; i < 10; ++i) add_clone(state);
    EXPECT_EQ(state.hazards.clones->count, 7);
}

TEST(Clones, ALifeResumingTheLevelMeetsAsManyClonesAsBombsAreDefused) {
    PlayState state = clones_level();
    walk_trail(state, 20);
    PlayEvents events;
    for (std::size_t bomb = 0; bomb < 3; ++bomb) defuse_bomb(state, bomb, events);
    const PlaySnapshot saved = snapshot_of(state);
    std::uint64_t rng = 2;
    const PlayState again = start_play(state.level, {}, &saved, rng);
    ASSERT_TRUE(again.hazards.clones.has_value());
    EXPECT_EQ(again.hazards.clones->count, 3);
    EXPECT_EQ(again.hazards.clones->write, 0);
    // Twenty ticks behind him before, they come no sooner than a new
    // trail's first clone would: 56 ticks behind.
    EXPECT_EQ(again.hazards.clones->reads[0], 200);
}

// The clones a lost life leaves, each its own number of ticks behind the
// hero, come back spread the same: played at the default speed, the hero
// killed and the level resumed from the snapshot the game keeps.
TEST(Clones, AfterALostLifeEachKeepsItsOwnDelay) {
    constexpr std::uint8_t SPEED = 30;
    PlayState state = clones_level();
    std::uint64_t rng = 5;
    PlaySnapshot saved;
    auto frame = [&](Controls keys) {
        step(state, keys, next_step_flag(state, SPEED), rng);
        take_snapshot(state, saved);
    };
    // Bombs defused 12, 40 and 90 ticks into the level, the hero pacing
    // to and fro meanwhile.
    PlayEvents events;
    int ticks = 0;
    std::size_t bomb = 0;
    for (const int at : {12, 40, 90}) {
        while (ticks < at) {
            const Controls keys{.left = (ticks / 10) % 2 == 0, .right = (ticks / 10) % 2 == 1};
            const std::uint8_t write = state.hazards.clones->write;
            frame(keys);
            if (state.hazards.clones->write != write) ++ticks;
        }
        defuse_bomb(state, bomb++, events);
    }
    std::vector<std::uint8_t> before;
    take_clone_delays(state, before);
    ASSERT_EQ(before, (std::vector<std::uint8_t>{12, 40, 90}));

    kill_hero(state.hero, events);
    for (int f = 0; f < 3000 && !hero_dead(state); ++f) frame({});
    ASSERT_TRUE(hero_dead(state));
    ASSERT_EQ(saved.clone_delays, before);

    state = start_play(state.level, state.defused, &saved, rng);
    std::vector<std::uint8_t> after;
    take_clone_delays(state, after);
    // Spaced as before; the nearest gets a new trail's wait of 56 ticks.
    EXPECT_EQ(after, (std::vector<std::uint8_t>{56, 84, 134}));
    // Pacing to and fro, the hero is followed by three clones, each where he
    // stood its delay ago.
    std::vector<std::int32_t> hero_at;  // sprite x after each tick
    while (hero_at.size() < 160) {
        const std::uint8_t write = state.hazards.clones->write;
        const bool right = (hero_at.size() / 30) % 2 == 0;
        frame({.left = !right, .right = right});
        if (state.hazards.clones->write != write) hero_at.push_back(state.hero.x + 20);
    }
    const CloneTrail& trail = *state.hazards.clones;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t delay = after[i];
        EXPECT_EQ(clone_entry(trail, i).x, hero_at[hero_at.size() - 1 - delay]) << i;
    }
    EXPECT_NE(trail.reads[0], trail.reads[1]);
    EXPECT_NE(trail.reads[1], trail.reads[2]);
}

TEST(Clones, OneCatchingUpWithAHeroStandingStillKillsHim) {
    PlayState state = clones_level();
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
