/*
 * Tests move_hail on the hail family's test level. Stones start inactive and are placed 20 pixels
 * right of the hero at y 25 on the first move. They then fall two pixels a tick, and a stone
 * marked touched bounces into a hop picked from the low two bits of the next LFSR value. A stone
 * that goes past the bottom starts again above the hero, and the last test runs the whole step
 * loop until the hero dies.
 */
#include "play/hail.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "play/play_state.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

// Each test builds a fresh state from the same seed, so the lfsr and the stone list start
// identical in every test.
PlayState hail_level(std::uint64_t seed = 8) {
    return start_play(testing::family_level(testing::FamilyLevel::Hail), {}, nullptr, seed);
}

TEST(Hail, EveryStoneStartsAboveTheHero) {
    PlayState state = hail_level();
    ASSERT_EQ(state.hazards.hail.list.size(), 3u);
    for (const Hailstone& stone : state.hazards.hail.list) EXPECT_FALSE(stone.active);
    PlayEvents events;
    move_hail(state, events);
    for (const Hailstone& stone : state.hazards.hail.list) {
        EXPECT_TRUE(stone.active);
        EXPECT_EQ(stone.x, state.hero.x + 20);
        EXPECT_EQ(stone.y, 25);
        // Hop 255 marks a stone falling straight down rather than in a hop.
        EXPECT_EQ(stone.hop, 255);
    }
}

TEST(Hail, AStoneThatMeetsTheTerrainBouncesIntoAHopTheGeneratorPicks) {
    struct Case {
        std::uint8_t bits;
        std::uint8_t hop;
    };
    // Low bits 0 and 1 both give hop 0, bits 2 give hop 10, and bits 3 give hop 20.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 10}, {3, 20}};
    for (const Case& c : cases) {
        PlayState state = hail_level();
        // Counts up from 1 to a seed whose next value has the wanted low two bits, so each case is
        // independent of where the generator's sequence happens to go.
        std::uint16_t v = 1;
        while ((lfsr_next(v) & 3) != c.bits) ++v;
        state.lfsr = v;
        // A touched stone has met the terrain; at y 150 it still falls two pixels to 152 on this
        // tick before bouncing.
        state.hazards.hail.list = {{.x = 100, .y = 150, .touched = true, .active = true}};
        PlayEvents events;
        move_hail(state, events);
        const Hailstone& stone = state.hazards.hail.list[0];
        EXPECT_TRUE(events.contains(EventCode::HailBounce));
        EXPECT_EQ(stone.hop, c.hop) << int{c.bits};
        EXPECT_EQ(stone.y, 152);  // it fell this tick; the hop starts on the next
        // The bounce consumes exactly one generator step.
        EXPECT_EQ(state.lfsr, lfsr_next(v));
    }
}

TEST(Hail, AHopRisesEightFloatsAndComesDownTenAlongItsSide) {
    struct Case {
        std::uint8_t hop;
        std::int32_t dx;
    };
    // Hop 0 comes down straight below, hop 10 comes down 20 pixels left, and hop 20 comes down 20
    // pixels right.
    for (const Case c : {Case{0, 0}, Case{10, -20}, Case{20, 20}}) {
        PlayState state = hail_level();
        state.hazards.hail.list = {{.x = 100, .y = 150, .hop = c.hop, .active = true}};
        const Hailstone& stone = state.hazards.hail.list[0];
        PlayEvents events;
        std::int32_t highest = 150;
        // The stone is in its hop for the first nine ticks, and the tenth tick ends it: from 150
        // it peaks at 142 and finishes at 152.
        for (int i = 0; i < 10; ++i) {
            move_hail(state, events);
            highest = std::min(highest, stone.y);
            if (i < 9) {
                EXPECT_NE(stone.hop, 255) << int{c.hop} << " step " << i;
            }
        }
        EXPECT_EQ(highest, 142);
        EXPECT_EQ(stone.y, 152);
        EXPECT_EQ(stone.x, 100 + c.dx);
        EXPECT_EQ(stone.hop, 255);  // falling straight again
        move_hail(state, events);
        EXPECT_EQ(stone.y, 154);
        // One events object gathers all eleven ticks, so neither the hop nor the straight fall
        // after it raised any event.
        EXPECT_TRUE(events.empty());
    }
}

TEST(Hail, ThreeStonesStayInPlay) {
    PlayState state = hail_level();
    // The restart x is hero.x + 20, which gives 80 here for both stones that leave play.
    state.hero.x = 60;
    state.hazards.hail.list = {{.x = 100, .y = 225, .active = true},
                               {.x = 120, .y = 100, .active = true},
                               {.x = 140, .y = 224, .hop = 9, .active = true}};
    PlayEvents events;
    move_hail(state, events);
    // The first fell past 225 and starts again above him; the last's hop
    // ended on 226, gone too.
    EXPECT_EQ(state.hazards.hail.list[0].x, 80);
    EXPECT_EQ(state.hazards.hail.list[0].y, 25);
    // The middle stone is mid-field, so it simply falls two pixels.
    EXPECT_EQ(state.hazards.hail.list[1].y, 102);
    EXPECT_EQ(state.hazards.hail.list[2].x, 80);
    EXPECT_EQ(state.hazards.hail.list[2].y, 25);
    for (const Hailstone& stone : state.hazards.hail.list) EXPECT_TRUE(stone.active);
}

TEST(Hail, InPlayStonesHopOnTheWalkwayAboveTheHeroAndFallOnHim) {
    PlayState state = hail_level();
    std::uint64_t rng = 3;
    int bounces = 0;
    int frame = 0;
    // Steps with no controls held until the hero is dying, or for at most 400 frames.
    for (; frame < 400 && !hero_dying(state); ++frame) {
        const PlayEvents events = step(state, Controls{}, true, rng);
        bounces += static_cast<int>(events.count(EventCode::HailBounce));
    }
    EXPECT_GT(bounces, 0);           // off the walkway at y 120 over his head
    EXPECT_TRUE(hero_dying(state));  // then through it, onto him
    // The dots are in the slots after the darts (none here).
    EXPECT_TRUE(state.slots[1].enabled || state.slots[2].enabled || state.slots[3].enabled);
}

}  // namespace
}  // namespace zipfoot
