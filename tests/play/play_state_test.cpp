/*
 * Tests the play state's frame step and the helpers around it, using FIRST SHIFT and a few small
 * levels built here. The areas covered are event packing, the level generator's shift register and
 * its seeding, the speed clock, bomb defusal, level end, the death tumble, resuming a life from a
 * snapshot or from stored progress, determinism, the opening spin, and scenery. Bomb defusal is
 * the central case: its terrain changes are logged at once but drawn unit by unit on a clock. Each
 * test starts a state with start_play from a seed variable, which later step calls take as well.
 * The test then either drives whole frames with step or calls one helper directly and reads the
 * fields that helper changes.
 */
#include "play/play_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/random.h"
#include "support/levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using testing::compiled_level;
using testing::first_shift;

using testing::count;
using testing::NONE;
using testing::RIGHT;

// Empty stored progress means start_play counts no bomb as defused, so FIRST SHIFT starts with all
// 12 of its bombs left.
std::vector<std::uint8_t> no_progress() {
    return {};
}

// Runs frames with the same controls; every event raised.
std::vector<PlayEvent> run(PlayState& state, Controls controls, bool tick, int frames,
                           std::uint64_t& rng) {
    // Gathers the events of all frames in order so that callers can count codes across a run; the
    // same rng variable is passed to every step, so its draws carry on from frame to frame.
    std::vector<PlayEvent> all;
    for (int i = 0; i < frames; ++i) {
        for (PlayEvent e : step(state, controls, tick, rng)) all.push_back(e);
    }
    return all;
}

// In the packed form the code sits in the low byte, the byte argument in bits 8-15 and the word in
// the top 32 bits; BonusPoints is expected to pack as 26. A PlayEvent built from a raw 64-bit
// value reads the same fields back, so 0xFFFFFFFF00000011 gives word 0xFFFFFFFF and code HuntTurn.
TEST(PlayEvent, PacksTheCodeAByteAndAWord) {
    const PlayEvent event(EventCode::BonusPoints, 7, 500);
    EXPECT_EQ(event.packed(), 26u | 7u << 8 | std::uint64_t{500} << 32);
    EXPECT_EQ(event.code(), EventCode::BonusPoints);
    EXPECT_EQ(event.byte(), 7);
    EXPECT_EQ(event.word(), 500u);
    EXPECT_EQ(PlayEvent(std::uint64_t{0xFFFFFFFF00000011}).word(), 0xFFFFFFFFu);
    EXPECT_EQ(PlayEvent(std::uint64_t{0xFFFFFFFF00000011}).code(), EventCode::HuntTurn);
}

// Each case sets one bit or a pair so that its expected value can be traced by hand. For example,
// in 0x0002 only old bit 1 is set. It feeds new bit 0 (k + 1 = 1), and the old low byte 0x02 moves
// up to become 0x0200, so the result is 0x0201. Only new bits 0-7 are formed, which is why bits 14
// and 15 (k = 8, 9 via k + 6) feed nothing.
TEST(LevelGenerator, EachNewBitIsTwoOldBitsXored) {
    struct Case {
        std::uint16_t value;
        std::uint16_t next;
    };
    // New bit k is old bit k + 1 xor old bit k + 6; the old low byte moves up.
    const Case cases[] = {
        {0x0002, 0x0201},  // bit 1 feeds new bit 0
        {0x0040, 0x4021},  // bit 6 feeds new bits 5 and 0
        {0x0042, 0x4220},  // bits 1 and 6 cancel in new bit 0
        {0x2000, 0x0080},  // bit 13 feeds new bit 7 only
        {0xC000, 0x0000},  // bits 14 and 15 feed nothing
    };
    for (const Case& c : cases) EXPECT_EQ(lfsr_next(c.value), c.next) << std::hex << c.value;
}

// lfsr_seed takes exactly one xorshift draw from the game's state and keeps the low 16 bits of its
// upper half; stepping a copy of the state once with xorshift_next must reproduce both the seed
// and the state left behind.
TEST(LevelGenerator, SeededFromTheGamesDrawNeverStuck) {
    std::uint64_t state = 7;
    std::uint64_t copy = 7;
    const std::uint64_t draw = xorshift_next(copy);
    EXPECT_EQ(lfsr_seed(state), static_cast<std::uint16_t>(draw >> 32));
    EXPECT_EQ(state, copy);  // one draw taken
    // From state 1 the draw's bits above 31 are all clear: bit 0 is set.
    std::uint64_t one = 1;
    // A register of all zeros would stay zero forever, since every new bit is an xor of zero bits;
    // when the draw's upper bits are clear, the seed is therefore expected to be 1.
    EXPECT_EQ(lfsr_seed(one), 1);
}

// On average a tick falls every speed / 10 frames: speed 10 ticks on every frame, 30 on every
// third and 80 on every eighth. Speed 25 alternates gaps of three and two frames, so it ticks on
// frames 3, 5, 8 and 10.
TEST(SpeedClock, TicksByTheSpeedInTenths) {
    std::uint64_t rng = 5;
    PlayState state = start_play(first_shift(), no_progress(), nullptr, rng);
    auto pattern = [&](std::uint8_t speed, int frames) {
        // Zeroing the accumulator before each pattern makes every pattern start from the same
        // phase, whatever the previous pattern left behind.
        state.speed_acc = 0;
        std::string ticks;
        for (int i = 0; i < frames; ++i) ticks += next_step_flag(state, speed) ? 'T' : '.';
        return ticks;
    };
    EXPECT_EQ(pattern(10, 6), "TTTTTT");
    EXPECT_EQ(pattern(30, 9), "..T..T..T");
    EXPECT_EQ(pattern(25, 10), "..T.T..T.T");
    EXPECT_EQ(pattern(80, 16), ".......T.......T");

    // No tick during an opening, nor on the frame after it, which also
    // restarts the accumulator.
    state.intro = 2;
    // While intro is nonzero no frame ticks, even with an accumulator already part way to a tick.
    state.speed_acc = 5;
    EXPECT_FALSE(next_step_flag(state, 10));
    state.intro = 0;
    // The frame flagged by skip_tick does not tick and zeroes speed_acc, so at speed 10 the frame
    // after it ticks at once.
    state.skip_tick = true;
    EXPECT_FALSE(next_step_flag(state, 10));
    EXPECT_EQ(state.speed_acc, 0);
    EXPECT_TRUE(next_step_flag(state, 10));
}

// Puts the hero where his touch band reaches bomb 2 of FIRST SHIFT (at
// (32, 138), standing on the walkway at 144), whose changes take away two
// ladder units at (48, 152) and (48, 160).
PlayState first_shift_at_bomb_2(std::uint64_t& rng) {
    // The hero placed at (28, 132) has his touch band over the bomb picture at (34, 138). Nothing
    // is stepped here, so the defusal happens on the caller's first step.
    PlayState state = start_play(first_shift(), no_progress(), nullptr, rng);
    state.hero.x = 28;
    state.hero.y = 132;
    return state;
}

// Checks one map cell under a pixel position, which is enough to see whether a single ladder unit
// is still there.
bool ladder_at(const PlayState& state, int x, int y) {
    return state.terrain.map.cell(x, y) == terrain::Climb;
}

// The first frame defuses bomb 2 and logs it. Each later non-ticking frame moves the change clock
// past one more unit's due time and draws that unit. bombs_left drops only on the frame that draws
// the last unit.
TEST(Defusing, TheChangesAreDrawnUnitByUnitOnTheClock) {
    std::uint64_t rng = 11;
    PlayState state = first_shift_at_bomb_2(rng);
    ASSERT_EQ(bombs_left(state), 12u);
    ASSERT_TRUE(ladder_at(state, 48, 152));
    ASSERT_EQ(state.terrain.map.cell(34, 138), terrain::Bomb);

    // Non-ticking frames are used so that each step advances the change clock by the same amount;
    // the comments on the later steps name the due time that each frame passes.
    PlayEvents events = step(state, NONE, false, rng);
    EXPECT_EQ(events.count(EventCode::BombDefused), 1u);
    EXPECT_EQ(state.defused[2], 1);
    ASSERT_EQ(state.terrain.log.size(), 1u);
    // The log entry is written at defusal time, before any unit is drawn.
    EXPECT_EQ(std::get<HideBomb>(state.terrain.log[0]).bomb, 2u);
    // Nothing drawn yet, and the defusal does not count until it all is.
    EXPECT_EQ(state.terrain.map.cell(34, 138), terrain::Bomb);
    EXPECT_EQ(bombs_left(state), 12u);

    step(state, NONE, false, rng);  // clock 22800: the bomb's picture goes
    EXPECT_EQ(state.terrain.map.cell(34, 138), terrain::Empty);
    EXPECT_TRUE(ladder_at(state, 48, 152));
    step(state, NONE, false, rng);  // 34400: the first ladder unit
    EXPECT_FALSE(ladder_at(state, 48, 152));
    EXPECT_TRUE(ladder_at(state, 48, 160));
    EXPECT_EQ(bombs_left(state), 12u);
    events = step(state, NONE, false, rng);  // 46000: the second
    EXPECT_FALSE(ladder_at(state, 48, 160));
    EXPECT_EQ(bombs_left(state), 11u);
    EXPECT_FALSE(events.contains(EventCode::BombDefused));  // defused only once
}

// A ticking frame adds less to the change clock than a still one. The two ticking frames add 11200
// and then 10800, and the non-ticking frame adds 11600.
TEST(Defusing, FramesThatMoveTheHeroRunTheClockSlower) {
    std::uint64_t rng = 11;
    PlayState state = first_shift_at_bomb_2(rng);
    step(state, NONE, true, rng);
    EXPECT_EQ(state.changes.clock, 11200u);
    step(state, NONE, true, rng);
    EXPECT_EQ(state.changes.clock, 22000u);
    step(state, NONE, false, rng);
    EXPECT_EQ(state.changes.clock, 33600u);
}

TEST(Defusing, ANewDefusalFinishesTheLastOnesChangesAtOnce) {
    std::uint64_t rng = 11;
    PlayState state = first_shift_at_bomb_2(rng);
    step(state, NONE, false, rng);
    PlayEvents events;
    defuse_bomb(state, 4, events);  // (232, 130): two more ladder units
    EXPECT_FALSE(ladder_at(state, 48, 152));
    EXPECT_FALSE(ladder_at(state, 48, 160));
    EXPECT_EQ(state.terrain.map.cell(34, 138), terrain::Empty);
    EXPECT_TRUE(ladder_at(state, 288, 112));
    EXPECT_EQ(bombs_left(state), 11u);
    EXPECT_EQ(state.changes.bomb, 4u);
}

// While the hero is dying, the first unit, which erases the bomb, falls due at
// BOMB_ERASED_AT_DYING rather than at 22800, and the next unit follows 8600 after it.
TEST(Defusing, ADyingHerosDefusalErasesTheBombSooner) {
    std::uint64_t rng = 11;
    PlayState state = first_shift_at_bomb_2(rng);
    PlayEvents events;
    kill_hero(state.hero, events);
    defuse_bomb(state, 2, events);
    ASSERT_FALSE(state.changes.units.empty());
    EXPECT_EQ(state.changes.units[0].due, BOMB_ERASED_AT_DYING);
    EXPECT_EQ(state.changes.units[1].due, BOMB_ERASED_AT_DYING + 8600);
}

// A floor with bombs side by side; the hero stands by the first.
LevelDef bombs_in_a_row(std::optional<std::uint8_t> goal = std::nullopt) {
    // Only bomb 0 (x 40) carries a change, a four-unit walkway at (100, 150); bombs 1 and 2 change
    // nothing. When goal is given it lowers the number of defusals needed: with goal 2, bombs_left
    // reaches 0 after two defusals.
    return {.pieces = {{Walkway, 8, 176, 8, 0, 38}},
            .bombs = {{40, 170, {{Walkway, 100, 150, 8, 0, 4}}}, {48, 170}, {200, 170}},
            .start = {32, 176},
            .goal = goal};
}

// At most one bomb is defused per frame, the earlier one in list order. The other bomb follows on
// a later frame while he still touches it, so the ten further frames raise exactly one more
// BombDefused.
TEST(Defusing, OfTwoBombsTouchedAtOnceTheFirstInListOrder) {
    const CompiledLevel level = compiled_level(bombs_in_a_row());
    std::uint64_t rng = 3;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    state.hero.x = 44;  // his band reaches both
    step(state, NONE, false, rng);
    EXPECT_EQ(state.defused, (std::vector<std::uint8_t>{1, 0, 0}));
    const std::vector<PlayEvent> events = run(state, NONE, false, 10, rng);
    EXPECT_EQ(state.defused, (std::vector<std::uint8_t>{1, 1, 0}));
    EXPECT_EQ(count(events, EventCode::BombDefused), 1u);
}

TEST(LevelEnd, WonOnlyOnceTheLastChangesAreDrawn) {
    const CompiledLevel level = compiled_level(bombs_in_a_row());
    std::uint64_t rng = 3;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    PlayEvents events;
    defuse_bomb(state, 1, events);
    defuse_bomb(state, 2, events);
    // Defusing bomb 2 finishes bomb 1's empty changes, and the step's defusal of bomb 0 finishes
    // bomb 2's. After one frame, only bomb 0, with its four walkway units still to draw, is left
    // uncounted.
    state.hero.x = 36;
    // The last bomb, with four walkway units to draw.
    std::vector<PlayEvent> seen = run(state, NONE, false, 1, rng);
    EXPECT_EQ(count(seen, EventCode::BombDefused), 1u);
    EXPECT_EQ(count(seen, EventCode::LevelWon), 0u);
    EXPECT_EQ(bombs_left(state), 1u);
    int frames = 1;
    while (count(seen, EventCode::LevelWon) == 0 && frames < 50) {
        seen = run(state, NONE, false, 1, rng);
        ++frames;
    }
    EXPECT_EQ(bombs_left(state), 0u);
    EXPECT_EQ(frames, 4);  // 22800 + 3 × 4400 + … within four frames of 11600
    // A cell inside the new walkway reads as Surface once all four of its units are drawn.
    EXPECT_EQ(state.terrain.map.cell(124, 150), terrain::Surface);
}

// A defusal counts only once finish_changes has applied its changes, so bombs_left goes from 2 to
// 1 after that call rather than after defuse_bomb. With goal 2, the second finished defusal brings
// the count to 0, and the next step wins even though bomb 0 is never touched.
TEST(LevelEnd, AGoalWinsBeforeEveryBombIsDefused) {
    const CompiledLevel level = compiled_level(bombs_in_a_row(2));
    std::uint64_t rng = 3;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    PlayEvents events;
    defuse_bomb(state, 2, events);
    EXPECT_EQ(bombs_left(state), 2u);
    finish_changes(state.changes, state.terrain.map);
    EXPECT_EQ(bombs_left(state), 1u);
    defuse_bomb(state, 1, events);
    finish_changes(state.changes, state.terrain.map);
    EXPECT_EQ(bombs_left(state), 0u);
    EXPECT_TRUE(step(state, NONE, false, rng).contains(EventCode::LevelWon));
    EXPECT_EQ(state.terrain.map.cell(42, 170), terrain::Bomb);  // the third stays
}

TEST(LevelEnd, PointedBombsShowTheirPointsForAWhile) {
    LevelDef def = bombs_in_a_row();
    def.bombs[2].kind = bomb::Bonus{500};
    const CompiledLevel level = compiled_level(def);
    std::uint64_t rng = 3;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    // Standing at x 196 puts him on the Bonus bomb at x 200. The BonusPoints event, with byte 0
    // and word 500, comes before BombDefused in the same frame.
    state.hero.x = 196;
    const PlayEvents events = step(state, NONE, false, rng);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], PlayEvent(EventCode::BonusPoints, 0, 500));
    EXPECT_EQ(events[1].code(), EventCode::BombDefused);
    EXPECT_EQ(state.popup.x, 192);
    EXPECT_EQ(state.popup.y, state.hero.y + 2);
    EXPECT_TRUE(state.slots[6].enabled);
    // Slot 6 holds the popup and stays enabled through the defusing frame and the next 120 frames;
    // it goes off on the frame after those.
    run(state, NONE, false, 120, rng);
    EXPECT_TRUE(state.slots[6].enabled);
    run(state, NONE, false, 1, rng);
    EXPECT_FALSE(state.slots[6].enabled);  // 121 frames
}

// A walkway high up with nothing below it but the floor.
LevelDef high_ledge() {
    // The hero starts on the short ledge at y 60, with only the floor at y 176 below. Walking
    // right takes him off the ledge's end, and that fall is long enough to kill him.
    return {.pieces = {{Walkway, 8, 176, 8, 0, 38}, {Walkway, 8, 60, 8, 0, 6}},
            .bombs = {{296, 170}},
            .start = {36, 60}};
}

TEST(Death, TumbleBouncesAndLeavesTheField) {
    const CompiledLevel level = compiled_level(high_ledge());
    std::uint64_t rng = 21;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    // Off the end of the ledge: a step of falling, and the second kills.
    std::vector<PlayEvent> events = run(state, RIGHT, true, 6, rng);
    ASSERT_EQ(count(events, EventCode::HeroDies), 1u);
    ASSERT_EQ(events.back().code(), EventCode::HeroDies);
    EXPECT_TRUE(hero_dying(state));
    const std::int32_t x = state.hero.x;

    // The first advance waits for a ticking frame.
    const std::int32_t y = state.hero.y;
    // Until a frame ticks, the dying hero stays at the same height, but the whistle is already on.
    events = run(state, RIGHT, false, 3, rng);
    EXPECT_EQ(state.hero.y, y);
    EXPECT_EQ(count(events, EventCode::DeathTumble), 0u);
    EXPECT_TRUE(state.whistle);
    // The first ticking frame starts the tumble: he drops 2 pixels and whistle_y follows him, 2
    // below his y.
    events = run(state, RIGHT, true, 1, rng);
    EXPECT_EQ(count(events, EventCode::DeathTumble), 1u);
    EXPECT_EQ(state.hero.y, y + 2);
    EXPECT_EQ(state.whistle_y, state.hero.y + 2);

    // Then every second frame, down to the floor, a bounce, and off the field.
    int frames = 0;
    std::vector<PlayEvent> all;
    while (!state.hero.death.finished && frames < 1000) {
        // Only every third frame ticks here, so the every-second-frame pace shows that the tumble
        // no longer waits for ticks. The 1000-frame cap ends the loop if the death never finishes.
        for (PlayEvent e : step(state, RIGHT, frames % 3 == 0, rng)) all.push_back(e);
        ++frames;
    }
    ASSERT_TRUE(state.hero.death.finished);
    EXPECT_EQ(count(all, EventCode::DeathBounce), 1u);
    EXPECT_EQ(count(all, EventCode::DeathOver), 1u);
    EXPECT_EQ(all.back().code(), EventCode::DeathOver);
    EXPECT_GE(state.hero.y, 170);
    EXPECT_FALSE(state.whistle);
    // He ends at the x where he died exactly when bounce_dir is 1; any other bounce direction
    // leaves him at a different x.
    EXPECT_NE(state.hero.x == x, state.hero.death.bounce_dir != 1);
    // (170 − 120) / 2 falls and the bounce's net 6 pixels, one advance a
    // second frame.
    EXPECT_GT(frames, 40);

    // The life is over 388 frames later.
    run(state, NONE, false, 387, rng);
    EXPECT_FALSE(hero_dead(state));
    run(state, NONE, false, 1, rng);
    EXPECT_TRUE(hero_dead(state));
}

TEST(Death, TheLevelIsNotWonOnceTheDeathIsOver) {
    const CompiledLevel level = compiled_level(high_ledge());
    std::uint64_t rng = 21;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    PlayEvents events;
    // The death is set by hand to tumbled and finished, so a level with every bomb counted still
    // raises no LevelWon.
    kill_hero(state.hero, events);
    state.hero.death = {.tumbled = true, .finished = true};
    defuse_bomb(state, 0, events);
    finish_changes(state.changes, state.terrain.map);
    EXPECT_EQ(bombs_left(state), 0u);
    EXPECT_FALSE(step(state, NONE, false, rng).contains(EventCode::LevelWon));
}

TEST(NextLife, ResumesWithTheDefusedBombsFromTheSnapshot) {
    std::uint64_t rng = 11;
    PlayState state = first_shift_at_bomb_2(rng);
    step(state, NONE, false, rng);  // defused; its changes still to come
    PlaySnapshot saved;
    // The snapshot is taken mid-change and holds one terrain edit; the stored progress marks bomb
    // 2 as defused, even though its units were never drawn.
    take_snapshot(state, saved);
    std::vector<std::uint8_t> progress;
    store_progress(state, progress);
    EXPECT_EQ(progress[2], 1);
    EXPECT_EQ(saved.edits.size(), 1u);

    // Restarting from both the progress and the snapshot puts the hero back at the level's start,
    // standing. The terrain is rebuilt with bomb 2's changes complete, leaving 11 bombs.
    PlayState next = start_play(first_shift(), progress, &saved, rng);
    EXPECT_EQ(next.defused[2], 1);
    EXPECT_EQ(next.hero.x, first_shift().start_pos.x);
    EXPECT_EQ(next.hero.y, first_shift().start_pos.y);
    EXPECT_EQ(next.hero.state, HeroState::Standing);
    // The rebuilt terrain shows the changes complete.
    EXPECT_FALSE(ladder_at(next, 48, 152));
    EXPECT_FALSE(ladder_at(next, 48, 160));
    EXPECT_EQ(next.terrain.map.cell(34, 138), terrain::Empty);
    EXPECT_EQ(bombs_left(next), 11u);
    // Touching the place again defuses nothing.
    next.hero.x = 28;
    next.hero.y = 132;
    // Bomb 2 is already recorded as defused, so touching its place again raises no second
    // BombDefused.
    EXPECT_FALSE(step(next, NONE, false, rng).contains(EventCode::BombDefused));

    // Progress alone gives the same field.
    PlayState from_progress = start_play(first_shift(), progress, nullptr, rng);
    EXPECT_EQ(from_progress.terrain.map, next.terrain.map);

    // A snapshot of another level is ignored.
    PlaySnapshot other = saved;
    // One extra entry in defused makes the snapshot describe a level with a different number of
    // bombs, and start_play then falls back to the empty progress, giving back all 12 bombs.
    other.defused.push_back(0);
    PlayState fresh = start_play(first_shift(), no_progress(), &other, rng);
    EXPECT_EQ(bombs_left(fresh), 12u);
}

// Each run plays 1500 frames and ticks on every third one. The keys cycle through right, up, right
// and left for 90 frames each, with a jump on every 45th frame. Every frame, the run records the
// events, the hero's position and every dart's position; at the end it also records the level's
// shift register and rng. Equal seeds must give equal traces, and seeds 99 and 100 must give
// different ones.
TEST(Determinism, EqualSeedsAndKeysPlayAlike) {
    auto play = [](std::uint64_t seed) {
        std::uint64_t rng = seed;
        PlayState state = start_play(first_shift(), no_progress(), nullptr, rng);
        std::vector<std::uint64_t> trace;
        for (int frame = 0; frame < 1500; ++frame) {
            const int phase = frame / 90 % 4;
            const Controls keys{.up = phase == 1,
                                .left = phase == 3,
                                .right = phase == 0 || phase == 2,
                                .jump = frame % 45 == 0};
            for (PlayEvent e : step(state, keys, frame % 3 == 0, rng)) trace.push_back(e.packed());
            // x goes in the high 32 bits and y in the low 32, so that one entry records both.
            trace.push_back(static_cast<std::uint64_t>(state.hero.x) << 32 |
                            static_cast<std::uint32_t>(state.hero.y));
            for (const Dart& d : state.darts.darts) {
                trace.push_back(static_cast<std::uint64_t>(d.x) << 32 |
                                static_cast<std::uint32_t>(d.y));
            }
        }
        trace.push_back(state.lfsr);
        trace.push_back(rng);
        return trace;
    };
    const auto a = play(99);
    EXPECT_EQ(a, play(99));
    EXPECT_NE(a, play(100));
}

TEST(Opening, TheHeroSpinsAndNothingElseMovesUntilItEnds) {
    std::uint64_t rng = 8;
    PlayState state = start_play(first_shift(), no_progress(), nullptr, rng);
    // Clearing the darts makes it visible that the opening's end is what brings them back.
    state.intro = 6;
    state.darts.darts.clear();
    const Hero before = state.hero;
    std::vector<std::uint8_t> codes;
    std::vector<PlayEvent> events;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(next_step_flag(state, 10));
        for (PlayEvent e : step(state, Controls{.right = true}, true, rng)) events.push_back(e);
        // During the opening, right is held but x never changes. The shown pose steps through 50,
        // 51, 52, 49, 50, and no events are raised.
        codes.push_back(*shown_pose_code(state.hero));
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(codes, (std::vector<std::uint8_t>{50, 51, 52, 49, 50}));
    EXPECT_EQ(state.hero.x, before.x);
    EXPECT_TRUE(state.darts.darts.empty());
    // The last frame of the opening brings the darts; the next never ticks.
    step(state, NONE, true, rng);
    EXPECT_EQ(state.intro, 0);
    EXPECT_EQ(shown_pose_code(state.hero), 32);
    EXPECT_EQ(state.darts.darts.size(), 1u);
    EXPECT_FALSE(next_step_flag(state, 10));
    EXPECT_TRUE(next_step_flag(state, 10));
}

// A vanishing level starts at phase 0, and each defusal toggles it between 0 and 1. A defusal
// while the hero is dying leaves the phase as it is, and the snapshot carries the phase. A plain
// level reads phase 2 after a defusal.
TEST(Scenery, EachDefusalFlipsTheVanishingPhase) {
    LevelDef def = bombs_in_a_row();
    def.vanishing = true;
    const CompiledLevel level = compiled_level(def);
    std::uint64_t rng = 3;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    EXPECT_EQ(state.vanishing_phase, 0);
    PlayEvents events;
    defuse_bomb(state, 2, events);
    EXPECT_EQ(state.vanishing_phase, 1);
    defuse_bomb(state, 1, events);
    EXPECT_EQ(state.vanishing_phase, 0);
    kill_hero(state.hero, events);
    defuse_bomb(state, 0, events);
    EXPECT_EQ(state.vanishing_phase, 0);  // not while he dies
    EXPECT_EQ(snapshot_of(state).vanishing_phase, 0);

    // A plain level shows everything throughout.
    PlayState plain = start_play(compiled_level(bombs_in_a_row()), no_progress(), nullptr, rng);
    defuse_bomb(plain, 2, events);
    EXPECT_EQ(plain.vanishing_phase, 2);
}

// Blocks and sparks cycle through every colour but the background, each
// for eight frames in turn.
TEST(Scenery, TheCyclingColourPassesOverTheBackground) {
    std::uint64_t rng = 3;
    PlayState state = start_play(first_shift(), no_progress(), nullptr, rng);
    for (const std::uint8_t background : {0, 6, 15}) {
        state.level.background = background;
        std::vector<int> seen(16, 0);
        std::uint8_t previous = 0;
        // slow_count is stepped through all 256 values. Each colour must differ from the one
        // before it and must never be the background. Fifteen colours share 256 counts, and 15 ×
        // 17 = 255, so requiring at least 17 of each leaves room for only one colour to appear 18
        // times.
        for (int count = 0; count < 256; ++count) {
            state.slow_count = static_cast<std::uint8_t>(count);
            const std::uint8_t c = cycling_colour(state);
            ASSERT_LT(c, 16);
            ++seen[c];
            if (count > 0) {
                EXPECT_NE(c, previous) << "count " << count;
            }
            previous = c;
        }
        EXPECT_EQ(seen[background], 0) << "background " << int(background);
        for (int c = 0; c < 16; ++c) {
            if (c != background) {
                EXPECT_GE(seen[c], 17) << "colour " << c;
            }
        }
    }
}

TEST(Scenery, TheLampShowsTheCellsAroundTheHero) {
    LevelDef def = high_ledge();
    def.dark = true;
    const CompiledLevel level = compiled_level(def);
    std::uint64_t rng = 3;
    PlayState state = start_play(level, no_progress(), nullptr, rng);
    // Only a dark level has a cell mask, and it starts out lit just around the hero.
    ASSERT_TRUE(state.cell_mask);
    // The hero at (40, 48) is drawn over x 36-51, y 50-59; the lamp shows
    // the cells within 8 pixels of that: columns 3-7 of rows 5-8.
    const CellMasks& rows = state.cell_mask->rows;
    EXPECT_EQ(rows[4], 0u);
    EXPECT_EQ(rows[5], 0xF8u);
    EXPECT_EQ(rows[5], rows[8]);
    EXPECT_EQ(rows[9], 0u);
    EXPECT_FALSE(state.cell_mask->status_rows);

    // What he has seen stays seen; the floor row shows the status rows.
    state.hero.x = 200;
    state.hero.y = 164;
    step(state, NONE, false, rng);
    EXPECT_EQ(state.cell_mask->rows[5], 0xF8u);
    EXPECT_NE(state.cell_mask->rows[22] & (std::uint64_t{1} << 25), 0u);
    EXPECT_TRUE(state.cell_mask->status_rows);
    // A lost life keeps the mask.
    const PlaySnapshot saved = snapshot_of(state);
    // The mask carries over through the snapshot into the next life's state.
    PlayState next = start_play(level, {}, &saved, rng);
    EXPECT_EQ(next.cell_mask->rows[5], 0xF8u);

    reveal_cells(next);
    // reveal_cells lights all 40 columns of a row, which at 8 pixels per column is 320 pixels.
    EXPECT_EQ(next.cell_mask->rows[0], (std::uint64_t{1} << 40) - 1);
}

TEST(Points, TheLevelsPointValuesForTheGameFlow) {
    LevelDef def = bombs_in_a_row();
    const CompiledLevel plain = compiled_level(def);
    std::uint64_t rng = 3;
    PlayState state = start_play(plain, no_progress(), nullptr, rng);
    // Both point values are nullopt when the level defines no saucer or foe set, and they return
    // the set's points once one is defined.
    EXPECT_EQ(saucer_points(state), std::nullopt);
    EXPECT_EQ(foe_points(state), std::nullopt);
    state.level.def.saucers = SaucerSet{.points = 25, .count = 4, .colour = 7};
    state.level.def.foes = FoeSet{.points = 50};
    EXPECT_EQ(saucer_points(state), 25u);
    EXPECT_EQ(foe_points(state), 50u);
}

TEST(LevelCleared, ThePieceIsPutAwayAndThePointsCountDown) {
    std::uint64_t rng = 3;
    PlayState state = start_play(first_shift(), no_progress(), nullptr, rng);
    state.carrying = true;
    state.popup.countdown = 2;
    // One call drops what he carries and counts the popup down by one.
    level_cleared_tick(state);
    EXPECT_FALSE(state.carrying);
    EXPECT_EQ(state.popup.countdown, 1);
}

}  // namespace
}  // namespace zipfoot
