/*
 * Checks where darts may enter the field and how each one moves. dart_starts lists fixed edge and
 * corner starts followed by two per flat walkway row, and setup_darts parks every dart idle off
 * the field. move_darts creeps a dart until it lines up with the hero's row or column, launches it
 * at him, and idles it once it leaves. Further tests cover the game's generator choosing a start,
 * a dart killing or, with blocks, tripping the hero, and god mode freezing the darts.
 */
#include "play/darts.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "play/play_state.h"
#include "support/levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using testing::compiled_level;
using testing::first_shift;

using testing::NONE;

TEST(DartStarts, CornersDiagonalsTopAndEveryWalkwayRow) {
    // The first 18 entries are fixed: 0 to 5 rise from the bottom edge, 6 to 9 start diagonally
    // from the bottom corners, and 10 to 17 drop from the top; after them come row pairs, left
    // then right.
    const std::vector<DartStart> starts = dart_starts(first_shift());
    // Eleven distinct level walkway rows from y 16 down, two starts each.
    ASSERT_EQ(starts.size(), 18u + 22u);
    EXPECT_EQ(starts[0], (DartStart{-9, 178, 0, -1}));
    EXPECT_EQ(starts[5], (DartStart{325, 178, 0, -1}));
    EXPECT_EQ(starts[6], (DartStart{-9, 178, 2, -1}));
    EXPECT_EQ(starts[9], (DartStart{325, 178, -2, -1}));
    EXPECT_EQ(starts[10], (DartStart{33, -12, 0, 1}));
    EXPECT_EQ(starts[17], (DartStart{157, -12, 0, 1}));
    // A row's start y is its walkway y less 8: 16 gives 8, 24 gives 16, and the floor at 176 gives
    // 168.
    EXPECT_EQ(starts[18], (DartStart{-9, 8, 2, 0}));  // the walkway at y 16
    EXPECT_EQ(starts[19], (DartStart{325, 8, -2, 0}));
    EXPECT_EQ(starts[20], (DartStart{-9, 16, 2, 0}));        // 24
    EXPECT_EQ(starts.back(), (DartStart{325, 168, -2, 0}));  // the floor
}

TEST(DartStarts, SlopesAndHighWalkwaysGiveNoRows) {
    const CompiledLevel level = compiled_level({.pieces = {{Walkway, 8, 8, 8, 0, 5},
                                                           {Walkway, 8, 176, 8, -2, 10},
                                                           {Walkway, 100, 176, 8, 2, 4}},
                                                .bombs = {{200, 100}},
                                                .start = {16, 8}});
    // Only the 18 fixed starts remain: the piece at y 8 and the two sloped pieces add no rows.
    EXPECT_EQ(dart_starts(level).size(), 18u);
}

TEST(DartStarts, DartsWaitOffTheField) {
    const DartField field = setup_darts(compiled_level(
        {.pieces = {{Walkway, 8, 176, 8, 0, 38}}, .bombs = {{200, 170}}, .start = {16, 176}},
        {.darts = 4}));
    ASSERT_EQ(field.darts.size(), 4u);
    for (const Dart& d : field.darts) {
        EXPECT_EQ(d.state, DartState::Idle);
        // Idle darts wait at (-19, -48), outside the field.
        EXPECT_EQ(d.x, -19);
        EXPECT_EQ(d.y, -48);
    }
}

// A field with one dart placed by hand.
struct OneDart {
    OneDart(DartStart start, std::int32_t hero_x, std::int32_t hero_y) {
        field.starts = {start};
        field.darts = {Dart{start.x, start.y, start.dx, start.dy, DartState::Creeping}};
        hero.x = hero_x;
        hero.y = hero_y;
    }
    PlayEvents move() {
        PlayEvents events;
        move_darts(field, hero, rng, events);
        return events;
    }
    Dart& dart() { return field.darts[0]; }

    DartField field;
    Hero hero;
    std::uint64_t rng = 5;
};

TEST(DartFlight, OnTheHerosRowItFliesAtHim) {
    // A dart creeping along the floor row from the left; the hero stands on
    // the floor further right.
    OneDart d({-9, 168, 2, 0}, 200, 164);
    PlayEvents events = d.move();
    EXPECT_TRUE(events.contains(EventCode::DartLaunched));
    EXPECT_EQ(d.dart().state, DartState::Flying);
    // Launching sets dx to 6 towards him and moves it at once: -9 plus 6 is -3.
    EXPECT_EQ(d.dart().dx, 6);
    EXPECT_EQ(d.dart().x, -3);
    // Had he been left of it, it would have turned the other way.
    OneDart back({325, 168, -2, 0}, 200, 164);
    back.move();
    EXPECT_EQ(back.dart().dx, -6);
}

TEST(DartFlight, ItPassesAJumpingHeroAndLeavesTheFarSide) {
    OneDart d({-9, 168, 2, 0}, 200, 164);
    d.move();
    d.hero.y = 150;  // in the air
    int updates = 1;
    // The cap of 100 updates keeps a dart that never leaves from hanging the test.
    while (d.dart().state == DartState::Flying && updates < 100) {
        d.move();
        ++updates;
    }
    EXPECT_EQ(d.dart().state, DartState::Idle);
    EXPECT_EQ(d.dart().x, Dart::DART_IDLE_X);
    // (x + 19) / 2 passed 175: x beyond 331.
    EXPECT_EQ(updates, 57);
    // The next update gives it a new start.
    EXPECT_TRUE(d.move().contains(EventCode::DartAppears));
}

TEST(DartFlight, InTheHerosColumnItDropsOnHimAtOnce) {
    // Creeping down from the top at x 33, over a hero at x 32.
    OneDart d({33, -12, 0, 1}, 32, 100);
    PlayEvents events = d.move();
    EXPECT_TRUE(events.contains(EventCode::DartLaunched));
    EXPECT_EQ(d.dart().dx, 0);
    EXPECT_EQ(d.dart().dy, 3);
    // Dropping, dy becomes 3 and the first move takes y from -12 to -9.
    EXPECT_EQ(d.dart().y, -9);
    // From below it rises.
    OneDart up({33, 178, 0, -1}, 32, 100);
    up.move();
    EXPECT_EQ(up.dart().dy, -3);
}

TEST(DartFlight, ItCreepsUntilItLinesUp) {
    OneDart d({33, -12, 0, 1}, 100, 100);
    EXPECT_FALSE(d.move().contains(EventCode::DartLaunched));
    // Creeping, it moves 1 per update along its start's dy.
    EXPECT_EQ(d.dart().y, -11);
    EXPECT_EQ(d.dart().state, DartState::Creeping);
    // It reaches his row: y + 48 = hero y + 52.
    for (int i = 0; i < 115; ++i) d.move();
    EXPECT_EQ(d.dart().y, 104);
    EXPECT_EQ(d.dart().state, DartState::Creeping);
    EXPECT_TRUE(d.move().contains(EventCode::DartLaunched));
    EXPECT_EQ(d.dart().dx, 6);
}

TEST(DartFlight, LeavingAtTheTopOrBottomMakesItIdle) {
    OneDart d({-9, 178, 0, -1}, 100, 10);
    d.dart().y = -42;  // (y + 48 − 1) even part 4: below 6
    d.dart().state = DartState::Flying;
    d.move();
    EXPECT_EQ(d.dart().state, DartState::Idle);
}

TEST(DartPicks, TheGamesGeneratorPicksTheStart) {
    DartField field = setup_darts(first_shift());
    Hero hero = hero_at_start(first_shift());
    std::uint64_t rng = 1234;
    std::uint64_t copy = 1234;
    // The same draw move_darts makes: one xorshift step, the upper 32 bits, taken modulo the
    // number of starts; rng must end advanced exactly once.
    const std::uint64_t draw = xorshift_next(copy) >> 32;
    PlayEvents events;
    move_darts(field, hero, rng, events);
    EXPECT_EQ(rng, copy);
    const DartStart& start = field.starts[draw % field.starts.size()];
    const Dart& dart = field.darts[0];
    EXPECT_EQ(dart.dx, start.dx);
    EXPECT_EQ(events.count(EventCode::DartAppears), 1u);
}

TEST(DartsInPlay, OnFirstShiftTheyComeAndKill) {
    std::uint64_t rng = 77;
    PlayState state = start_play(first_shift(), {}, nullptr, rng);
    std::vector<EventCode> seen;
    int frame = 0;
    // Stops at the first death; every third frame is a tick.
    for (; frame < 20000 && !hero_dying(state); ++frame) {
        for (PlayEvent e : step(state, NONE, frame % 3 == 0, rng)) seen.push_back(e.code());
    }
    ASSERT_TRUE(hero_dying(state));
    // Position of the first event with that code; a code never seen gives seen.size(), so an order
    // check on it cannot pass by accident.
    auto index = [&](EventCode code) {
        return std::find(seen.begin(), seen.end(), code) - seen.begin();
    };
    EXPECT_LT(index(EventCode::DartAppears), index(EventCode::DartLaunched));
    EXPECT_LT(index(EventCode::DartLaunched), index(EventCode::HeroDies));
    EXPECT_EQ(state.darts.darts[0].state, DartState::Flying);
}

TEST(DartsInPlay, AHitOnALevelWithBlocksTripsInstead) {
    const CompiledLevel level = compiled_level(
        {.pieces = {{Walkway, 8, 176, 8, 0, 38}}, .bombs = {{296, 10}}, .start = {100, 176}},
        {.darts = 1, .blocks = 1});
    std::uint64_t rng = 5;
    PlayState state = start_play(level, {}, nullptr, rng);
    // A block flying along his row, about to reach him.
    state.darts.darts[0] = {state.hero.x - 12, 168, 6, 0, DartState::Flying};
    // The first step moves the sprites into place; the touch is seen on the second.
    step(state, NONE, false, rng);  // the sprites now stand where they touch
    const std::uint16_t lfsr = state.lfsr;
    const PlayEvents events = step(state, NONE, false, rng);
    ASSERT_TRUE(events.contains(EventCode::BlockEvent));
    EXPECT_FALSE(events.contains(EventCode::HeroDies));
    // A trip advances the lfsr once and takes the forced keys from the new value, for one step.
    EXPECT_EQ(state.lfsr, lfsr_next(lfsr));
    EXPECT_EQ(state.forced_input, trip_controls(state.lfsr));
    EXPECT_EQ(state.forced_steps, 1);
    // His next step takes the trip's keys, not the player's.
    step(state, Controls{.right = true}, true, rng);
    EXPECT_EQ(state.forced_steps, 0);
    // Which keys the trip forced depends on the lfsr, so each branch checks what its keys do.
    if (state.forced_input.left) {
        EXPECT_EQ(state.hero.state, HeroState::Jumping);
        EXPECT_EQ(state.hero.jump_dir, -1);
    } else if (state.forced_input.up) {
        EXPECT_EQ(state.hero.jump_dir, 0);
    } else {
        EXPECT_NE(state.hero.state, HeroState::Jumping);
    }
}

TEST(DartsInPlay, TripsPickDownLeftLeftUpWithJump) {
    // Only the low two bits differ: 0 gives down, 1 and 2 left, 3 up, each with jump.
    EXPECT_EQ(trip_controls(0x100), (Controls{.down = true, .jump = true}));
    EXPECT_EQ(trip_controls(0x101), (Controls{.left = true, .jump = true}));
    EXPECT_EQ(trip_controls(0x102), (Controls{.left = true, .jump = true}));
    EXPECT_EQ(trip_controls(0x103), (Controls{.up = true, .jump = true}));
}

TEST(GodMode, TheDartsStandStillOffTheField) {
    std::uint64_t rng = 77;
    PlayState state = start_play(first_shift(), {}, nullptr, rng);
    // Thirty ticked steps get the first dart out of idle before god mode is switched on.
    for (int i = 0; i < 30; ++i) step(state, NONE, true, rng);
    ASSERT_NE(state.darts.darts[0].state, DartState::Idle);
    set_god_mode(state, true);
    // Switching on resets the dart to a default Dart and turns off its slot 1.
    EXPECT_EQ(state.darts.darts[0], Dart{});
    EXPECT_FALSE(state.slots[1].enabled);
    const std::uint64_t rng_before = rng;
    for (int i = 0; i < 3000; ++i) {
        const PlayEvents events = step(state, NONE, true, rng);
        ASSERT_FALSE(events.contains(EventCode::DartAppears));
        ASSERT_FALSE(hero_dying(state));
    }
    EXPECT_EQ(state.darts.darts[0], Dart{});
    // No dart is started while god mode is on, so the generator is never drawn from.
    EXPECT_EQ(rng, rng_before);
    set_god_mode(state, false);
    // Once it is off again, a dart appears on the very next step.
    EXPECT_TRUE(step(state, NONE, true, rng).contains(EventCode::DartAppears));
}

TEST(GodMode, NoDartsNoSprites) {
    const CompiledLevel level = compiled_level(
        {.pieces = {{Walkway, 8, 176, 8, 0, 38}}, .bombs = {{296, 10}}, .start = {100, 176}});
    std::uint64_t rng = 5;
    PlayState state = start_play(level, {}, nullptr, rng);
    for (int i = 0; i < 100; ++i) {
        ASSERT_FALSE(step(state, NONE, true, rng).contains(EventCode::DartAppears));
    }
    for (std::size_t k = 1; k < SPRITE_SLOTS; ++k) EXPECT_FALSE(state.slots[k].enabled);
}

}  // namespace
}  // namespace zipfoot
