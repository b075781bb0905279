/*
 * Checks the bombs that fall from the top of the field. move_falling_bombs may start an idle bomb
 * when the level's lfsr lets it through, and moves active bombs 3 rows on each tick. A bomb that
 * passes 165 turns into a burst, which advances on odd frames; whistle and whistle_y are set as
 * bombs start, move and end. find_start searches lfsr values so each start rule can be hit
 * exactly.
 */
#include "play/falling_bombs.h"

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "play/play_state.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

PlayState falling_level(std::uint64_t seed = 21) {
    return start_play(testing::family_level(testing::FamilyLevel::FallingBombs), {}, nullptr, seed);
}

// The first register value from `from` on whose next advance an idle bomb
// is let through, and the byte then picking its place.
struct Start {
    std::uint16_t lfsr;
    std::int32_t m;
};
// Walks v upward from from until the first advance has no 0xF8 bit set and the place fits or not
// as asked; the place 2m − 24 fits 0 to 312 for m from 12 to 168, so m 12 gives 0 and m 168 gives
// 312.
Start find_start(std::uint16_t from, bool in_range) {
    for (std::uint16_t v = from;; ++v) {
        const std::uint16_t first = lfsr_next(v);
        if ((first & 0xF8) != 0) continue;
        const std::int32_t m = lfsr_next(first) & 0xFF;
        const bool fits = 2 * m - 24 >= 0 && 2 * m - 24 <= 312;
        if (fits == in_range) return {v, m};
    }
}

TEST(FallingBombStart, OnlyWhenTheTopFiveBitsAreClearAndThePlaceIsOnTheField) {
    struct Case {
        const char* what;
        std::uint16_t lfsr;
        bool starts;
        std::int32_t x;
        std::uint16_t lfsr_after;
    };
    // The first value from 1 whose advance has some 0xF8 bit set, so the bomb is refused.
    std::uint16_t refused = 1;
    while ((lfsr_next(refused) & 0xF8) == 0) ++refused;
    const Start on_field = find_start(1, true);
    const Start off_field = find_start(1, false);
    // A refused start advances the lfsr once; a let-through one advances it twice, the second
    // value picking the place, whether or not the place fits.
    const Case cases[] = {
        {"top bits set: one advance, no start", refused, false, 0, lfsr_next(refused)},
        {"let through, on the field", on_field.lfsr, true, 2 * on_field.m - 24,
         lfsr_next(lfsr_next(on_field.lfsr))},
        {"let through, off the field", off_field.lfsr, false, 0,
         lfsr_next(lfsr_next(off_field.lfsr))},
    };
    for (const Case& c : cases) {
        PlayState state = falling_level();
        // A single idle bomb, so the one start decision is all that is seen.
        state.hazards.falling_bombs.resize(1);
        state.lfsr = c.lfsr;
        state.whistle = false;
        PlayEvents events;
        move_falling_bombs(state, true, events);
        const FallingBomb& bomb = state.hazards.falling_bombs[0];
        EXPECT_EQ(bomb.active, c.starts) << c.what;
        EXPECT_EQ(state.lfsr, c.lfsr_after) << c.what;
        EXPECT_EQ(state.whistle, c.starts) << c.what;
        if (c.starts) {
            EXPECT_EQ(bomb.x, c.x) << c.what;
            // A new bomb starts at y -47 with picture 1 and colour 2 and has not fallen yet.
            EXPECT_EQ(bomb.y, -47) << c.what;
            EXPECT_EQ(bomb.frame, 1) << c.what;
            EXPECT_EQ(bomb.colour, 2) << c.what;
        }
        EXPECT_FALSE(events.contains(EventCode::FallingBomb)) << c.what;  // it has not moved
    }
}

TEST(FallingBombStart, NeverOutsideTheField) {
    PlayState state = falling_level(77);
    std::set<std::int32_t> places;
    PlayEvents events;
    for (int frame = 0; frame < 20000; ++frame) {
        // Every frame idles all bombs first, so each frame is a fresh start decision.
        for (FallingBomb& bomb : state.hazards.falling_bombs) bomb.active = false;
        events.clear();
        move_falling_bombs(state, true, events);
        for (const FallingBomb& bomb : state.hazards.falling_bombs) {
            if (!bomb.active) continue;
            ASSERT_GE(bomb.x, 0);
            ASSERT_LE(bomb.x, 312);
            ASSERT_EQ(bomb.x % 2, 0);
            places.insert(bomb.x);
        }
    }
    // Over 20000 draws the places spread widely and both ends, 0 and 312, are reached.
    EXPECT_GT(places.size(), 50u);  // starts all over the top
    EXPECT_TRUE(places.contains(0));
    EXPECT_TRUE(places.contains(312));
}

TEST(FallingBombFlight, FallsOnTicksThenBurstsInItsColours) {
    PlayState state = falling_level();
    state.hazards.falling_bombs = {{.x = 100, .y = 150, .frame = 1, .colour = 2, .active = true}};
    FallingBomb& bomb = state.hazards.falling_bombs[0];
    PlayEvents events;

    move_falling_bombs(state, false, events);  // no tick: it hangs where it is
    EXPECT_EQ(bomb.y, 150);
    EXPECT_TRUE(events.empty());

    // Five ticks at 3 rows each take y from 150 to 165 and the picture from 1 round 2, 3, 4, 1 to
    // 2; whistle_y follows the bomb.
    for (int i = 0; i < 5; ++i) {
        events.clear();
        move_falling_bombs(state, true, events);
        EXPECT_EQ(events.count(EventCode::FallingBomb), 1u);
        EXPECT_EQ(state.whistle_y, bomb.y);
    }
    EXPECT_EQ(bomb.y, 165);
    EXPECT_EQ(bomb.frame, 2);  // 1 + 5 steps, round the four pictures
    EXPECT_TRUE(state.whistle);

    events.clear();
    state.frame_count = 10;                   // even: a burst does not go on
    // 165 plus 3 is 168, past 165: the bomb becomes a burst 12 to the left, x 100 to 88, colour 1
    // and picture 4.
    move_falling_bombs(state, true, events);  // 168: past 165
    EXPECT_TRUE(events.contains(EventCode::FallingBombBursts));
    EXPECT_TRUE(events.contains(EventCode::FallingBomb));
    EXPECT_EQ(bomb.x, 88);
    EXPECT_EQ(bomb.y, 168);
    EXPECT_EQ(bomb.colour, 1);
    EXPECT_EQ(bomb.frame, 4);

    // The burst goes on on odd frames only, ticking or not; it never falls.
    struct Stage {
        std::uint64_t frame;
        std::uint8_t colour;
        std::uint8_t picture;
        bool active;
    };
    // Odd frames 11, 13 and 15 step the burst and 17 ends it; frames 12 and 16 leave it alone,
    // tick or not.
    const Stage stages[] = {{11, 7, 5, true}, {12, 7, 5, true}, {13, 2, 6, true},
                            {15, 6, 7, true}, {16, 6, 7, true}, {17, 6, 7, false}};
    for (const Stage& s : stages) {
        state.frame_count = s.frame;
        events.clear();
        move_falling_bombs(state, s.frame % 3 == 0, events);
        EXPECT_EQ(bomb.y, 168);
        EXPECT_EQ(bomb.colour, s.colour) << s.frame;
        EXPECT_EQ(bomb.frame, s.picture) << s.frame;
        EXPECT_EQ(bomb.active, s.active) << s.frame;
        EXPECT_FALSE(events.contains(EventCode::FallingBomb));
    }
    EXPECT_FALSE(state.whistle);  // over with the burst
}

TEST(FallingBombFlight, OneEventForAllThatMovedAndNoneAfterTheDeath) {
    PlayState state = falling_level();
    state.hazards.falling_bombs = {{.x = 10, .y = 0, .frame = 1, .active = true},
                                   {.x = 50, .y = 20, .frame = 1, .active = true}};
    PlayEvents events;
    move_falling_bombs(state, true, events);
    EXPECT_EQ(events.count(EventCode::FallingBomb), 1u);
    // Bombs at y 0 and 20 move to 3 and 23; one FallingBomb event covers both and whistle_y holds
    // the later one, 23.
    EXPECT_EQ(state.whistle_y, 23);  // the latest to move

    state.hero.state = HeroState::Dying;
    // Once the death has finished, no bomb moves and no event is sent.
    state.hero.death.finished = true;
    events.clear();
    move_falling_bombs(state, true, events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(state.hazards.falling_bombs[1].y, 23);
}

TEST(FallingBombFlight, OneThatLandsOnTheHeroKillsHim) {
    std::uint64_t rng = 5;
    PlayState state = falling_level();
    // Right above his head, falling.
    state.hazards.falling_bombs = {
        {.x = state.hero.x - 4, .y = state.hero.y - 12, .frame = 1, .colour = 2, .active = true}};
    bool died = false;
    for (int frame = 0; frame < 10 && !died; ++frame) {
        died = step(state, Controls{}, true, rng).contains(EventCode::HeroDies);
    }
    EXPECT_TRUE(died);
}

}  // namespace
}  // namespace zipfoot
