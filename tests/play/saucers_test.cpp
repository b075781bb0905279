/*
 * Tests the saucer hazard of a Gun family level, with each move_saucers call acting as one tick. A
 * saucer in state 0 is placed at the top from the generator; in state 1 it flies without climbing.
 * A shot from state.hazards.weapon.shots sends it to state 2, where it falls. While falling it
 * cycles its picture and colour and drives the whistle, then returns to state 0 and is renewed on
 * the next call.
 */
#include "play/saucers.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState saucers_level() {
    std::uint64_t seed = 21;
    return testing::start_family(Family::Gun, seed);
}

TEST(Saucers, ANewSaucerAppearsAtAnEvenPlaceAtTheTop) {
    PlayState state = saucers_level();
    // The generator value is saved before the call so the expected x can be worked out from its
    // next value.
    const std::uint16_t lfsr = state.lfsr;
    PlayEvents events;
    move_saucers(state, events);
    const Saucer& first = state.hazards.saucers[0];
    EXPECT_EQ(first.state, 1);
    // Placed from the generator's next value, then one flying step taken.
    EXPECT_EQ(first.x - first.dx, (lfsr_next(lfsr) * 2) & 0x1FF);
    EXPECT_EQ(first.x % 2, 0);
    EXPECT_EQ(first.y, 38);
    EXPECT_EQ(first.picture, 17);
    EXPECT_EQ(first.colour, 7);
}

TEST(Saucers, NeverClimbAndComeBackNewFromTheBottom) {
    PlayState state = saucers_level();
    PlayEvents events;
    // A y of 0 stands for no earlier height (first tick or just renewed), which skips the
    // comparison.
    std::vector<std::int32_t> last_y(4, 0);
    int renewed = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        move_saucers(state, events);
        for (std::size_t i = 0; i < 4; ++i) {
            const Saucer& s = state.hazards.saucers[i];
            if (s.state == 0) {
                ++renewed;
            } else if (tick > 0 && last_y[i] != 0) {
                // While flying, y never decreases and stays above the 220 floor.
                ASSERT_GE(s.y, last_y[i]) << "saucer " << i << " tick " << tick;
                ASSERT_LT(s.y, 220);
            }
            last_y[i] = s.state == 0 ? 0 : s.y;
        }
    }
    // Over 3000 ticks, at least one saucer must have gone back to state 0.
    EXPECT_GT(renewed, 0);
}

TEST(Saucers, AShotBringsOneDownWhistlingAndItComesBackNew) {
    PlayState state = saucers_level();
    PlayEvents events;
    move_saucers(state, events);
    Saucer& saucer = state.hazards.saucers[2];
    // Zero dx and dy hold the saucer still, so the shot placed next stays on it.
    saucer.x = 150;
    saucer.y = 100;
    saucer.dx = 0;
    saucer.dy = 0;
    // A shot whose dot lies on the saucer's body.
    state.hazards.weapon.shots[0] = {154, 100, 0, -3, true, false};
    events.clear();
    move_saucers(state, events);
    EXPECT_EQ(events.count(EventCode::SaucerShot), 1u);
    // A hit uses up the shot.
    EXPECT_FALSE(state.hazards.weapon.shots[0].active);
    EXPECT_EQ(saucer.state, 2);
    // Bringing one saucer down is worth 25 points.
    EXPECT_EQ(saucer_points(state), 25u);

    std::uint8_t colour = saucer.colour;
    int ticks = 0;
    while (saucer.state == 2) {
        events.clear();
        move_saucers(state, events);
        ++ticks;
        // The tick that ends the fall carries none of the falling checks, so it leaves the loop
        // first.
        if (saucer.state != 2) break;
        EXPECT_EQ(events.count(EventCode::SaucerFalls), 1u);
        // The picture runs 20 to 23 by tick, and the colour steps by one, wrapping within 16.
        EXPECT_EQ(saucer.picture, 20 + ticks % 4);
        EXPECT_EQ(saucer.colour, (colour + 1) & 15);
        colour = saucer.colour;
        EXPECT_TRUE(state.whistle);
        // The whistle height follows the saucer, 47 above its y.
        EXPECT_EQ(state.whistle_y, saucer.y - 47);
    }
    // From y 100, 3 a tick, until the next step would reach 220.
    EXPECT_EQ(ticks, 40);
    EXPECT_EQ(saucer.state, 0);
    EXPECT_FALSE(state.whistle);
    move_saucers(state, events);
    EXPECT_EQ(saucer.state, 1);
    EXPECT_EQ(saucer.y, 38);
}

TEST(Saucers, OnlyOneFallsPerShotAndTwoFallingRaiseOneEventATick) {
    PlayState state = saucers_level();
    PlayEvents events;
    move_saucers(state, events);
    // All four are stacked on one point, so the shot touches every one of them.
    for (Saucer& s : state.hazards.saucers) {
        s.x = 150;
        s.y = 100;
        s.dx = s.dy = 0;
    }
    state.hazards.weapon.shots[0] = {154, 100, 0, -3, true, false};
    events.clear();
    move_saucers(state, events);
    // The last saucer in the list that the shot touches.
    EXPECT_EQ(state.hazards.saucers[3].state, 2);
    // Saucer 2 keeps flying, so one shot brings down one saucer only.
    EXPECT_EQ(state.hazards.saucers[2].state, 1);
    // A second saucer is forced into falling, so two fall on the same tick.
    state.hazards.saucers[0].state = 2;
    events.clear();
    move_saucers(state, events);
    EXPECT_EQ(events.count(EventCode::SaucerFalls), 1u);
}

}  // namespace
}  // namespace zipfoot
