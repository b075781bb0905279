/*
 * Checks event_outcome, which turns one play event into points, an optional sound effect, a
 * restart whistle and a death tune. The points for saucers and foes come from the current level's
 * definition, not from the event table. A level is set up with known saucer and foe points, every
 * event code is run through event_outcome, and each result is compared with a hand-written row.
 */
#include "game/event_outcome.h"

#include <gtest/gtest.h>

#include "support/levels.h"

namespace zipfoot {
namespace {

// A level whose saucers are worth 25 and foes 50.
PlayState level_with_points() {
    // A fixed seed keeps start_play reproducible.
    std::uint64_t rng = 1;
    PlayState state = start_play(testing::first_shift(), {}, nullptr, rng);
    // 25 and 50 are chosen to differ from every fixed amount in the table (100, 400), so rows 24,
    // 35 and 38 show that the level's values were used.
    state.level.def.saucers = SaucerSet{.points = 25, .count = 4, .colour = 7};
    state.level.def.foes = FoeSet{.kind = FoeKind::Dragons, .points = 50};
    return state;
}

TEST(EventOutcome, EveryPlayEventGivesItsPointsAndSound) {
    struct Row {
        int code;
        std::uint32_t points;
        int effect;  // −1: none
        bool whistle = false;
        bool tune = false;
    };
    // Written out from the game's table of events, number by number.
    const Row rows[] = {
        {0, 100, 0},       {1, 0, 2},
        {2, 0, -1},        {3, 0, -1},
        {4, 0, 3},         {5, 0, -1},
        {6, 0, 8},         {7, 0, 8},
        {8, 0, -1},        {9, 0, -1},
        {10, 0, -1},       {11, 0, 7},
        {12, 0, 4},        {13, 0, -1, false, true},
        {14, 0, 10},       {15, 0, 11},
        {16, 0, 12},       {17, 0, 29},
        {18, 0, -1, true}, {19, 0, 13},
        {20, 0, 14},       {21, 0, 15},
        {22, 0, 16},       {23, 0, 17},
        {24, 25, -1},      {25, 0, -1, true},
        {26, 400, -1},     {27, 0, 18},
        {28, 0, 19},       {29, 0, 13},
        {30, 0, 20},       {31, 0, 21},
        {32, 100, 1},      {33, 0, 22},
        {34, 0, 23},       {35, 50, 24},
        {36, 0, 25},       {37, 0, 26},
        {38, 50, 27},      {39, 0, 28},
    };
    const PlayState play = level_with_points();
    for (const Row& row : rows) {
        // Every code gets the same two extra arguments. Most rows expect 0 points, so those
        // arguments do not give points by themselves.
        const PlayEvent event(static_cast<EventCode>(row.code), 9, 500);
        const EventOutcome outcome = event_outcome(event, play);
        EXPECT_EQ(outcome.points, row.points) << "event " << row.code;
        EXPECT_EQ(outcome.effect.value_or(-1), row.effect) << "event " << row.code;
        EXPECT_EQ(outcome.restart_whistle, row.whistle) << "event " << row.code;
        EXPECT_EQ(outcome.death_tune, row.tune) << "event " << row.code;
    }
}

TEST(EventOutcome, PointsTheLevelDoesNotGiveAddNothing) {
    std::uint64_t rng = 1;
    // A level started without setting saucer or foe points gives those events nothing.
    const PlayState plain = start_play(testing::first_shift(), {}, nullptr, rng);
    for (const EventCode code :
         {EventCode::SaucerShot, EventCode::DragonHit, EventCode::GunmanHit}) {
        EXPECT_EQ(event_outcome(PlayEvent(code), plain).points, 0u);
    }
    // A bonus below the bomb's own 100 adds nothing more.
    EXPECT_EQ(event_outcome(PlayEvent(EventCode::BonusPoints, 0, 60), plain).points, 0u);
}

}  // namespace
}  // namespace zipfoot
