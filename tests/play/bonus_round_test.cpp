/*
 * Tests the bonus box and the bonus round it leads to. The box circles a fixed loop, lights up
 * once four bombs are left, and when touched with four left swaps the level for the bonus round.
 * The helpers start a seeded level, run whole frames through step, defuse bombs and lay the box on
 * the hero. The tests then check the opening spin, the darts that follow it, and that dying wins
 * the bonus round but not a plain level.
 */
#include "play/bonus_round.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState bonus_level() {
    std::uint64_t seed = 91;
    return testing::start_family(Family::BonusBox, seed);
}

// Each call restarts rng at 5, so a given call's frames always play out the same; every frame gets
// no keys and the same tick flag, and all their events are gathered into one list.
PlayEvents bonus_frames(PlayState& state, int count, bool tick) {
    std::uint64_t rng = 5;
    PlayEvents all;
    for (int i = 0; i < count; ++i) {
        for (const PlayEvent& e : step(state, {}, tick, rng)) all.push(e);
    }
    return all;
}

// Defuses bombs until `left` are left, the changes drawn.
void defuse_down_to(PlayState& state, std::uint32_t left) {
    PlayEvents events;
    // Bomb indices start at 0 on every call; if bombs_left is already at or below left, nothing is
    // defused. The three tickless frames after each defusal let its changes be drawn.
    for (std::size_t bomb = 0; bombs_left(state) > left; ++bomb) {
        defuse_bomb(state, bomb, events);
        bonus_frames(state, 3, false);
    }
}

// The box laid over the hero's picture.
void box_on_hero(PlayState& state) {
    // The offsets 20 and 52 turn the hero's play position into his sprite position, so the box
    // overlaps his picture and counts as touched.
    state.hazards.bonus_box.box->x = state.hero.x + 20;
    state.hazards.bonus_box.box->y = state.hero.y + 52;
}

TEST(BonusBox, CirclesItsLoopAndLightsUpOnceFewEnoughBombsAreLeft) {
    PlayState state = bonus_level();
    const Mover start = *state.hazards.bonus_box.box;
    EXPECT_EQ(start.x, 56 + 24);
    EXPECT_EQ(start.y, 46 + 50);
    // 20 + 40 + 24 + 20 + 48 + 40 + 4 + 20 ticks round the loop; its right
    // end lies past sprite x 255.
    std::int32_t right = 0;
    // 216 ticks is the sum of the loop's legs, so the box must end exactly where it started; right
    // records the furthest x it reaches, 256.
    for (int tick = 0; tick < 216; ++tick) {
        move_bonus_box(state);
        right = std::max(right, state.hazards.bonus_box.box->x);
    }
    EXPECT_EQ(state.hazards.bonus_box.box->x, start.x);
    EXPECT_EQ(state.hazards.bonus_box.box->y, start.y);
    EXPECT_EQ(right, 232 + 24);

    EXPECT_EQ(state.hazards.bonus_box.colour, BOX_COLOUR);
    // Five bombs left keeps the plain colour; the defusal that leaves four is the one that lights
    // the box.
    defuse_down_to(state, 5);
    EXPECT_EQ(state.hazards.bonus_box.colour, BOX_COLOUR);
    defuse_down_to(state, 4);
    EXPECT_EQ(state.hazards.bonus_box.colour, BOX_LIT_COLOUR);
}

TEST(BonusBox, TouchedWithFiveLeftItDoesNothingWithFourItStartsTheBonusRound) {
    PlayState state = bonus_level();
    defuse_down_to(state, 5);
    box_on_hero(state);
    EXPECT_FALSE(bonus_frames(state, 2, false).contains(EventCode::BonusRoundStarts));
    EXPECT_EQ(state.level.name, "TEST LEVEL");

    state.hazards.bonus_box.box->x = 0;  // away while the last defusal counts
    defuse_down_to(state, 4);
    box_on_hero(state);
    const PlayEvents events = bonus_frames(state, 1, false);
    // With four left, one touch starts the round exactly once: a new level with eight bombs, no
    // darts, the hero at his start and no box.
    EXPECT_EQ(events.count(EventCode::BonusRoundStarts), 1u);
    EXPECT_EQ(state.level.name, "TOPPING OUT (BONUS ROUND)");
    EXPECT_TRUE(in_bonus_round(state.level));
    EXPECT_EQ(bombs_left(state), 8u);
    EXPECT_EQ(state.intro, BONUS_ROUND_OPENING);
    EXPECT_TRUE(state.darts.darts.empty());
    EXPECT_EQ(state.hero.x, 64 + 4);
    EXPECT_EQ(state.hero.y, 176 - 12);
    EXPECT_FALSE(state.hazards.bonus_box.box.has_value());
    EXPECT_TRUE(state.god_mode);  // GOD MODE carries over
}

TEST(BonusRound, TheOpeningSpinsTheHeroThenTheDartsComeAndTheNextFrameNeverTicks) {
    PlayState state = bonus_level();
    defuse_down_to(state, 4);
    box_on_hero(state);
    bonus_frames(state, 1, false);
    ASSERT_EQ(state.intro, BONUS_ROUND_OPENING);
    std::uint64_t rng = 1;
    int opening = 0;
    // Each opening frame is counted until intro runs out. Until then no frame ticks, the hero
    // stays at x 68, and he shows a spin picture numbered 49 to 52.
    while (state.intro > 0) {
        EXPECT_FALSE(next_step_flag(state, 10));
        const PlayEvents events = step(state, {.right = true}, true, rng);
        EXPECT_FALSE(events.contains(EventCode::LevelWon));
        ++opening;
        if (state.intro > 0) {
            EXPECT_EQ(state.hero.x, 64 + 4);  // nothing else moves
            ASSERT_TRUE(state.hero.override_code.has_value());
            EXPECT_GE(*state.hero.override_code, 49);
            EXPECT_LE(*state.hero.override_code, 52);
        }
    }
    EXPECT_EQ(opening, BONUS_ROUND_OPENING);
    EXPECT_EQ(state.darts.darts.size(), 4u);
    EXPECT_FALSE(state.hero.override_code.has_value());
    // At speed 10, the first frame after the opening never ticks and the one after it does.
    EXPECT_FALSE(next_step_flag(state, 10));
    EXPECT_TRUE(next_step_flag(state, 10));
}

TEST(BonusRound, IsWonByDyingOnceTheDeathAndTheFramesAfterItHaveRun) {
    PlayState state = bonus_level();
    defuse_down_to(state, 4);
    box_on_hero(state);
    bonus_frames(state, 1, false);
    // The opening is run out first, so the hero dies in the round proper.
    bonus_frames(state, BONUS_ROUND_OPENING, false);
    PlayEvents events;
    kill_hero(state.hero, events);
    int frame = 0;
    bool won = false;
    // Ticked frames run, up to 2000, until LevelWon appears. Before that frame hero_dead must stay
    // false, and it becomes true only once death.after has reached AFTER_DEATH_FRAMES.
    while (!won && frame < 2000) {
        won = bonus_frames(state, 1, true).contains(EventCode::LevelWon);
        ++frame;
        if (!won) {
            EXPECT_FALSE(hero_dead(state)) << frame;
        }
    }
    EXPECT_TRUE(won);
    EXPECT_TRUE(hero_dead(state));
    EXPECT_EQ(state.hero.death.after, AFTER_DEATH_FRAMES);
}

TEST(BonusRound, APlainLevelIsNotWonByDying) {
    PlayState state = bonus_level();
    PlayEvents events;
    kill_hero(state.hero, events);
    // The same death on a plain level brings no LevelWon, even after 1500 ticked frames.
    EXPECT_FALSE(bonus_frames(state, 1500, true).contains(EventCode::LevelWon));
    EXPECT_TRUE(hero_dead(state));
}

}  // namespace
}  // namespace zipfoot
