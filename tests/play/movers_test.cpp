#include "play/movers.h"

#include <gtest/gtest.h>

#include <vector>

#include "play/play_state.h"
#include "support/family_levels.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using testing::Family;

PlayState movers_started(const CompiledLevel& level) {
    std::uint64_t seed = 51;
    PlayState state = start_play(level, {}, nullptr, seed);
    set_god_mode(state, true);
    return state;
}

TEST(Movers, APathMoverTakesItsLegsInTurnAndWrapsInAByte) {
    // A hoist: down a pixel a step from the top of the field to the floor,
    // then 30 pixels at once, round to the top again.
    static const CompiledLevel level = testing::compiled_level({
        .pieces = {{Walkway, 8, 176, 8, 0, 38}},
        .bombs = {{296, 170}},
        .start = {16, 176},
        .movers = MoverSet{.motion = MoverPath{{{0, 1, 226}, {0, 30, 1}}},
                           .movers = {{72, -50, 7, 0}},
                           .colour = 7},
    });
    PlayState state = movers_started(level);
    Mover& hoist = state.hazards.movers[0];
    EXPECT_EQ(hoist.x, 96);
    EXPECT_EQ(hoist.y, 0);
    std::vector<std::int32_t> ys;
    for (int tick = 1; tick <= 227; ++tick) {
        move_movers(state);
        if (tick == 1 || tick == 226 || tick == 227) ys.push_back(hoist.y);
    }
    EXPECT_EQ(ys, (std::vector<std::int32_t>{1, 226, 0}));  // 256 wraps to 0
    move_movers(state);
    EXPECT_EQ(hoist.y, 1);
}

TEST(Movers, BouncingMoversTurnAllTogetherAtTheLines) {
    PlayState state = movers_started(testing::family_level(Family::BouncingMovers));
    std::vector<Mover>& movers = state.hazards.movers;
    // From x 152 left 4 a tick: the last mover meets the line at 96 after 14
    // ticks, and the first mover's y (84, rising 1 a tick) meets 24 after 60.
    int x_turns = 0;
    int y_turns = 0;
    for (int tick = 1; tick <= 60; ++tick) {
        const std::int32_t dx = movers[0].dx;
        const std::int32_t dy = movers[0].dy;
        move_movers(state);
        if (movers[0].dx != dx) {
            ++x_turns;
            EXPECT_TRUE(tick == 14 || tick == 42) << tick;
            EXPECT_EQ(movers[2].x - 24, tick == 14 ? 96 : 208);
        }
        if (movers[0].dy != dy) {
            ++y_turns;
            EXPECT_EQ(tick, 60);
        }
        for (const Mover& m : movers) {
            EXPECT_EQ(m.dx, movers[0].dx);
            EXPECT_EQ(m.dy, movers[0].dy);
        }
    }
    EXPECT_EQ(x_turns, 2);
    EXPECT_EQ(y_turns, 1);
    EXPECT_EQ(movers[0].y - 50, 24);
    EXPECT_EQ(movers[1].y - movers[0].y, 18);  // they keep their spacing
}

TEST(Movers, ARiderIsCarriedDownOnAHoistAndSidewaysOnACarryingSet) {
    struct Case {
        Family family;
        Point mover_step;
        Point carry;
    };
    const Case cases[] = {
        {Family::PathMovers, {0, 1}, {0, 2}},   // down: 2 pixels
        {Family::PathMovers, {0, -1}, {0, 0}},  // up: he is not carried
        {Family::PathMovers, {2, 0}, {0, 0}},   // sideways: not carried
        {Family::BouncingMovers, {-4, -1}, {-4, 0}}, {Family::BouncingMovers, {4, 1}, {4, 0}},
    };
    for (const Case& c : cases) {
        PlayState state = movers_started(testing::family_level(c.family));
        state.hazards.movers[0].dx = c.mover_step.x;
        state.hazards.movers[0].dy = c.mover_step.y;
        EXPECT_EQ(mover_carry(state, 0), c.carry)
            << static_cast<int>(c.family) << " " << c.mover_step.x << "," << c.mover_step.y;
    }
}

TEST(Movers, AHeroStandingOnAHoistRidesItDown) {
    PlayState state = movers_started(testing::family_level(Family::PathMovers));
    Mover& hoist = state.hazards.movers[0];  // going down a pixel a tick
    // He stands on it, his feet on its top row.
    state.hero.x = hoist.x - 12;
    state.hero.y = hoist.y - 60;
    state.hero.prev_x = state.hero.x;
    std::uint64_t rng = 1;
    const std::int32_t y0 = state.hero.y;
    for (int tick = 0; tick < 16; ++tick) step(state, {}, true, rng);
    // The hoist went down 16 pixels, and he with it, a step behind.
    EXPECT_FALSE(hero_dying(state));
    EXPECT_GE(state.hero.y, y0 + 14);
}

TEST(Movers, ADyingHeroOnAMoverIsCarriedAtOnce) {
    PlayState state = movers_started(testing::family_level(Family::BouncingMovers));
    PlayEvents events;
    kill_hero(state.hero, events);
    const std::int32_t x = state.hero.x;
    carry_dying_hero(state, std::nullopt);
    EXPECT_EQ(state.hero.x, x);
    carry_dying_hero(state, 1);
    EXPECT_EQ(state.hero.x, x - 4);  // the movers' step is (−4, −1)
}

}  // namespace
}  // namespace zipfoot
