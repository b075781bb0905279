/*
 * Tests for bats and birds, the two kinds of flier. Bats hang until defusals wake them one at a
 * time in list order; once awake they fly every sixth frame whether or not the frame ticks, wrap
 * around the field and turn towards the hero's row or column. Birds rise from their roosts towards
 * the hero only on ticks and are slowed by walkways. Each test starts a level with start_play and
 * a fixed seed. Most then replace the flier list with a single flier and call move_fliers directly
 * with a chosen tick flag; the last test drives the whole game through step.
 */
#include "play/fliers.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using testing::compiled_level;

// Bats over a floor, one waking every three defusals.
const CompiledLevel& slow_bats() {
    // Built once and shared by the tests. It has six floor bombs plus one at (296, 10), and three
    // bats with wake_every 3.
    static const CompiledLevel level = compiled_level(
        {.pieces = {{Walkway, 8, 176, 8, 0, 38}},
         .bombs = {{16, 170}, {40, 170}, {64, 170}, {88, 170}, {112, 170}, {136, 170}, {296, 10}},
         .start = {200, 176},
         .fliers = Fliers{.places = {{40, 20}, {152, 20}, {264, 20}},
                          .set = {.colour = 12, .state = flier::Hanging{.wake_every = 3}}}});
    return level;
}

// The awake flags in list order, for comparing with the expected rows.
std::vector<bool> awake(const PlayState& state) {
    std::vector<bool> woken;
    for (const Flier& bat : state.hazards.fliers.list) woken.push_back(bat.awake);
    return woken;
}

// With wake_every 3, the first bat wakes on the third defusal and the second on the sixth; the
// third stays asleep within six defusals.
TEST(Bats, OneWakesEveryThirdDefusalInListOrder) {
    std::uint64_t rng = 2;
    PlayState state = start_play(slow_bats(), {}, nullptr, rng);
    ASSERT_EQ(state.hazards.fliers.list.size(), 3u);
    // The place (152, 20) becomes (176, 70) in sprite coordinates, 24 across and 50 down.
    EXPECT_EQ(state.hazards.fliers.list[1].x, 176);  // their places in sprite coordinates
    EXPECT_EQ(state.hazards.fliers.list[1].y, 70);
    EXPECT_EQ(state.hazards.fliers.list[1].state, 7);  // hanging, folded
    const std::vector<std::vector<bool>> expected = {{false, false, false}, {false, false, false},
                                                     {true, false, false},  {true, false, false},
                                                     {true, false, false},  {true, true, false}};
    PlayEvents events;
    for (std::size_t bomb = 0; bomb < 6; ++bomb) {
        // Bombs are defused in index order. The events gather across calls and are not checked.
        defuse_bomb(state, bomb, events);
        EXPECT_EQ(awake(state), expected[bomb]) << "after defusal " << bomb + 1;
    }
}

TEST(Bats, ALifeThatResumesFindsTheWokenBatsAwake) {
    std::uint64_t rng = 2;
    // Seven entries, one per bomb, with the first four already defused. Four defusals at
    // wake_every 3 have woken one bat, and the count carries on: defusal five wakes none, and six
    // wakes the second.
    const std::vector<std::uint8_t> progress = {1, 1, 1, 1, 0, 0, 0};
    PlayState state = start_play(slow_bats(), progress, nullptr, rng);
    EXPECT_EQ(awake(state), (std::vector<bool>{true, false, false}));
    PlayEvents events;
    defuse_bomb(state, 4, events);
    EXPECT_EQ(awake(state), (std::vector<bool>{true, false, false}));
    defuse_bomb(state, 5, events);
    EXPECT_EQ(awake(state), (std::vector<bool>{true, true, false}));
}

// One woken bat at a sprite position, flying (dx, dy).
PlayState one_bat(std::int32_t x, std::int32_t y, std::int32_t dx, std::int32_t dy) {
    std::uint64_t rng = 2;
    PlayState state =
        start_play(testing::family_level(testing::FamilyLevel::Bats), {}, nullptr, rng);
    // Replaces the whole list with one awake bat. frame_count 6 puts the first move_fliers call on
    // a flying frame.
    state.hazards.fliers.list = {{.x = x, .y = y, .dx = dx, .dy = dy, .awake = true}};
    state.frame_count = 6;
    return state;
}

// Frames 6 to 18, with a tick only on even frames. The bat moves 2 down at frames 6, 12 and 18
// only, giving 102 six times, 104 six times, then 106.
TEST(Bats, TheyMoveEverySixthFrameTickingOrNot) {
    PlayState state = one_bat(100, 100, 0, 2);
    // The hero's sprite point x becomes 220, away from the bat's column at 100.
    state.hero.x = 200;  // out of its row and column
    const Flier& bat = state.hazards.fliers.list[0];
    PlayEvents events;
    std::vector<std::int32_t> heights;
    for (std::uint64_t frame = 6; frame <= 18; ++frame) {
        state.frame_count = frame;
        move_fliers(state, frame % 2 == 0, events);
        heights.push_back(bat.y);
    }
    EXPECT_EQ(heights, (std::vector<std::int32_t>{102, 102, 102, 102, 102, 102, 104, 104, 104, 104,
                                                  104, 104, 106}));
}

TEST(Bats, TheyWrapAroundTheField) {
    struct Case {
        const char* what;
        std::int32_t x, y, dx, dy;
        std::int32_t x_after, y_after, dy_after;
    };
    // Right: 360 + 4 = 364 comes back as 12. Left: 8 - 4 = 4 comes back as 356. Down: 224 + 2 =
    // 226 comes back as 44. Up: 42 - 2 = 40 is the top, so dy flips to +2. No wrap raises
    // BatTurns.
    const Case cases[] = {
        {"off the right edge: back in at the left, at its height", 360, 100, 4, 0, 12, 100, 0},
        {"off the left edge: back in at the right", 8, 100, -4, 0, 356, 100, 0},
        {"below the floor: back in at the top", 100, 224, 0, 2, 100, 44, 2},
        {"up at the top: turns down", 100, 42, 0, -2, 100, 40, 2},
    };
    for (const Case& c : cases) {
        PlayState state = one_bat(c.x, c.y, c.dx, c.dy);
        state.hero.x = 40;  // row and column far from the bat's
        state.hero.y = 20;
        PlayEvents events;
        move_fliers(state, true, events);
        const Flier& bat = state.hazards.fliers.list[0];
        EXPECT_EQ(bat.x, c.x_after) << c.what;
        EXPECT_EQ(bat.y, c.y_after) << c.what;
        EXPECT_EQ(bat.dy, c.dy_after) << c.what;
        EXPECT_FALSE(events.contains(EventCode::BatTurns)) << c.what;
    }
}

TEST(Bats, OnTheHerosRowOrColumnTheyTurnAtHim) {
    struct Case {
        const char* what;
        std::int32_t x, y, dx, dy;
        std::int32_t dx_after, dy_after;
        bool turns;
    };
    // The hero's sprite point is (hero x + 20, hero y + 52) = (120, 152).
    const Case cases[] = {
        {"left of him on his row", 60, 152, 0, 2, 4, 0, true},
        {"right of him on his row", 200, 152, 0, -2, -4, 0, true},
        {"above him in his column", 120, 100, 4, 0, 0, 2, true},
        {"below him in his column", 121, 190, -4, 0, 0, -2, true},
        {"already flying at him", 60, 152, 4, 0, 4, 0, false},
        {"neither row nor column", 60, 100, 4, 0, 4, 0, false},
    };
    for (const Case& c : cases) {
        // The bat starts one step back, so the move lands it on the case's point before the turn
        // is judged.
        PlayState state = one_bat(c.x - c.dx, c.y - c.dy, c.dx, c.dy);
        state.hero.x = 100;
        state.hero.y = 100;
        PlayEvents events;
        move_fliers(state, true, events);
        const Flier& bat = state.hazards.fliers.list[0];
        EXPECT_EQ(bat.dx, c.dx_after) << c.what;
        EXPECT_EQ(bat.dy, c.dy_after) << c.what;
        // A turn raises exactly one BatTurns; flying on unchanged raises none.
        EXPECT_EQ(events.count(EventCode::BatTurns), c.turns ? 1u : 0u) << c.what;
    }
}

TEST(Bats, TheWingsBeatThroughTheirPictures) {
    PlayState state = one_bat(100, 100, 4, 0);
    state.hero.x = 10;
    state.hero.y = 10;
    PlayEvents events;
    std::vector<std::uint8_t> states;
    for (int i = 0; i < 9; ++i) {
        state.frame_count = 6 * static_cast<std::uint64_t>(i + 1);
        move_fliers(state, true, events);
        states.push_back(state.hazards.fliers.list[0].state);
    }
    // The bat starts at picture state 0; the sequence shows 0 leads back to 1, and 2 is shown
    // twice within one beat.
    EXPECT_EQ(states, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 2, 6, 0, 1}));
}

PlayState one_bird(std::int32_t x, std::int32_t y, bool blocked = false) {
    std::uint64_t rng = 2;
    PlayState state =
        start_play(testing::family_level(testing::FamilyLevel::Birds), {}, nullptr, rng);
    // The bird is not awake and has its roost at (48, 214); the top case sends it back there.
    state.hazards.fliers.list = {{.x = x, .y = y, .blocked = blocked, .roost = {48, 214}}};
    return state;
}

TEST(Birds, TheyRiseTowardsTheHerosColumnAndSwoopOnHisRow) {
    struct Case {
        const char* what;
        std::int32_t x, y;
        bool blocked;
        std::int32_t x_after, y_after;
        std::uint8_t state_after;
        EventCode event;
        bool raised;
    };
    // The hero's sprite point: (120, 152); his step counter is odd.
    const Case cases[] = {
        {"left of him: right and up, flapping", 60, 180, false, 64, 178, 5, EventCode::BirdFlap,
         true},
        {"right of him: left and up, silently", 200, 180, false, 196, 178, 7, EventCode::BirdFlap,
         false},
        {"on his row: level at him, swooping", 60, 152, false, 64, 152, 5, EventCode::BirdSwoop,
         true},
        {"in the terrain: climbs one, no further", 60, 180, true, 60, 179, 0, EventCode::BirdFlap,
         false},
        {"at the top: back on its roost", 60, 5, false, 48, 214, 0, EventCode::BirdFlap, true},
    };
    for (const Case& c : cases) {
        PlayState state = one_bird(c.x, c.y, c.blocked);
        state.hero.x = 100;
        state.hero.y = 100;
        // An odd step counter; the flap flags in the cases depend on it.
        state.hero.anim = 1;
        PlayEvents events;
        move_fliers(state, true, events);
        const Flier& bird = state.hazards.fliers.list[0];
        EXPECT_EQ(bird.x, c.x_after) << c.what;
        EXPECT_EQ(bird.y, c.y_after) << c.what;
        EXPECT_EQ(bird.state, c.state_after) << c.what;
        EXPECT_EQ(events.contains(c.event), c.raised) << c.what;
    }
}

TEST(Birds, TheyFlyOnlyOnTicksAndNotOnceTheDeathIsOver) {
    PlayState state = one_bird(60, 180);
    PlayEvents events;
    // No tick, so the bird does not move.
    move_fliers(state, false, events);
    EXPECT_EQ(state.hazards.fliers.list[0].y, 180);
    state.hero.state = HeroState::Dying;
    move_fliers(state, true, events);
    EXPECT_EQ(state.hazards.fliers.list[0].y, 178);  // dying, the birds still fly
    // Once the death has finished, a tick no longer moves the birds.
    state.hero.death.finished = true;
    move_fliers(state, true, events);
    EXPECT_EQ(state.hazards.fliers.list[0].y, 178);
}

// Runs the whole game, ticking every frame, until bird 1 is blocked. On the next frame it must
// climb one pixel straight up, at the same x, in picture state 0.
TEST(Birds, AWalkwayInTheirWaySlowsThem) {
    // The bird under the middle walkway climbs into it and is blocked there.
    std::uint64_t rng = 2;
    PlayState state =
        start_play(testing::family_level(testing::FamilyLevel::Birds), {}, nullptr, rng);
    // Keeps only the first two birds from the level's list.
    state.hazards.fliers.list.resize(2);  // the roosts at x 24 and 120
    state.hero.x = 296;                   // far to the right: they head that way
    bool blocked_seen = false;
    for (int frame = 0; frame < 200; ++frame) {
        step(state, Controls{}, true, rng);
        const Flier& bird = state.hazards.fliers.list[1];
        if (bird.blocked) {
            blocked_seen = true;
            const std::int32_t x = bird.x;
            const std::int32_t y = bird.y;
            step(state, Controls{}, true, rng);
            EXPECT_EQ(state.hazards.fliers.list[1].x, x);
            EXPECT_EQ(state.hazards.fliers.list[1].y, y - 1);
            EXPECT_EQ(state.hazards.fliers.list[1].state, 0);
            break;
        }
    }
    // Fails if bird 1 is never blocked within 200 frames.
    EXPECT_TRUE(blocked_seen);
}

}  // namespace
}  // namespace zipfoot
