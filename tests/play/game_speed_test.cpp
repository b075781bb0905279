// The rules that keep to frames beside those that keep to ticks, played with
// the game's speed clock at the default speed and the slowest: where the two
// clocks part, each family must stay on its own.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_state.h"
#include "play/robots.h"
#include "support/family_levels.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

using testing::Family;

// A tick every third frame, and every eighth.
constexpr std::uint8_t SLOW_SPEEDS[] = {30, 80};

// A level played frame by frame with the speed clock the game flow runs.
struct Clocked {
    PlayState state;
    std::uint8_t speed;
    std::uint64_t rng = 9;
    int frame = 0;

    // One frame; whether it ticked.
    bool advance(Controls keys = {}, PlayEvents* events = nullptr) {
        const bool tick = next_step_flag(state, speed);
        PlayEvents got = step(state, keys, tick, rng);
        if (events) *events = std::move(got);
        ++frame;
        return tick;
    }
};

Clocked family(Family which, std::uint8_t speed) {
    std::uint64_t seed = 17;
    return {testing::start_family(which, seed), speed};
}

TEST(Patrol, StepsOnEveryFourthFrameAtTheSlowSpeeds) {
    for (const std::uint8_t speed : SLOW_SPEEDS) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        Clocked run = family(Family::Patrol, speed);
        std::vector<int> stepped;
        int ticks = 0;
        for (int f = 1; f <= 48; ++f) {
            PlayEvents events;
            ticks += run.advance({}, &events) ? 1 : 0;
            if (events.contains(EventCode::RobotStep)) stepped.push_back(f);
        }
        std::vector<int> every_fourth;
        for (int f = 4; f <= 48; f += 4) every_fourth.push_back(f);
        EXPECT_EQ(stepped, every_fourth);
        EXPECT_EQ(ticks, 480 / speed);
    }
}

TEST(Bats, FlyOnEverySixthFrameAtTheSlowSpeeds) {
    for (const std::uint8_t speed : SLOW_SPEEDS) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        std::uint64_t seed = 2;
        Clocked run{
            start_play(testing::family_level(testing::FamilyLevel::Bats), {}, nullptr, seed),
            speed};
        // One bat awake, flying down, out of the hero's row and column.
        run.state.hazards.fliers.list = {{.x = 100, .y = 60, .dx = 0, .dy = 2, .awake = true}};
        std::vector<std::uint64_t> flew_on;
        for (int f = 0; f < 48; ++f) {
            const std::int32_t y = run.state.hazards.fliers.list[0].y;
            run.advance();
            if (run.state.hazards.fliers.list[0].y != y) flew_on.push_back(run.state.frame_count);
        }
        EXPECT_EQ(flew_on, (std::vector<std::uint64_t>{6, 12, 18, 24, 30, 36, 42, 48}));
    }
}

TEST(Sparks, MoveOnEveryStepEveryFramesAtTheSlowSpeeds) {
    for (const std::uint8_t speed : {std::uint8_t{45}, std::uint8_t{80}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        Clocked run = family(Family::Sparks, speed);
        const std::uint8_t every = run.state.level.def.sparks->step_every;
        ASSERT_EQ(every, 3);
        std::vector<int> moved;
        for (int f = 1; f <= 30; ++f) {
            const std::uint8_t counter = run.state.hazards.sparks.counter;
            run.advance();
            if (run.state.hazards.sparks.counter != counter) moved.push_back(f);
        }
        EXPECT_EQ(moved, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}));
    }
}

TEST(Saucers, FlyOnTicksOnlyAtTheSlowSpeeds) {
    for (const std::uint8_t speed : SLOW_SPEEDS) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        Clocked run = family(Family::Gun, speed);
        int ticks = 0;
        for (int f = 0; f < 64; ++f) {
            const std::vector<Saucer> before = run.state.hazards.saucers;
            const bool tick = run.advance();
            ticks += tick ? 1 : 0;
            // A flying saucer shows its next picture on every tick.
            if (tick) {
                EXPECT_NE(run.state.hazards.saucers, before) << "frame " << f;
            } else {
                EXPECT_EQ(run.state.hazards.saucers, before) << "frame " << f;
            }
        }
        EXPECT_EQ(ticks, 640 / speed);
    }
}

// The spear flies on ticks; the stair its fourth hit lowers is drawn by the
// change clock on the frames after, ticking or not.
TEST(Stairs, TheSpearFliesOnTicksAndTheStairIsDrawnOnTheFramesAfterItsHit) {
    for (const std::uint8_t speed : SLOW_SPEEDS) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        Clocked run = family(Family::Dragons, speed);
        const TerrainMap untouched = run.state.terrain.map;
        for (int hit = 1; hit <= 4; ++hit) {
            Robot& dragon = run.state.hazards.robots.list[0];
            // Close by, at the height the rising spear reaches; above the
            // hero's row, so it stands.
            dragon.x = 60;
            dragon.y = 160;
            dragon.dir = NO_WALK;
            dragon.visible = true;
            run.state.hero.x = 24;
            run.state.hero.y = 164;
            run.state.hazards.weapon.spear = Spear{};
            bool hit_now = false;
            for (int f = 0; f < 12 * speed / 10 && !hit_now; ++f) {
                const std::uint8_t arc = run.state.hazards.weapon.spear->arc;
                PlayEvents events;
                const bool tick = run.advance({.right = true, .jump = true}, &events);
                hit_now = events.contains(EventCode::DragonHit);
                if (!tick) {
                    EXPECT_EQ(run.state.hazards.weapon.spear->arc, arc) << "hit " << hit;
                }
                run.state.hero.x = 24;
            }
            ASSERT_TRUE(hit_now) << "hit " << hit;
        }
        EXPECT_EQ(run.state.hazards.foes.stairs_built, 1);
        for (int f = 0; f < 3; ++f) run.advance();
        EXPECT_EQ(run.state.terrain.map.cell(90, 80), terrain::Empty);
        EXPECT_EQ(run.state.terrain.map.cell(90, 82), terrain::Surface);
        EXPECT_EQ(run.state.terrain.map.cell(114, 80), untouched.cell(114, 80));
    }
}

}  // namespace
}  // namespace zipfoot
