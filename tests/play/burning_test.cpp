#include "play/burning.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using testing::JUMP;
using testing::NONE;
using testing::RIGHT_JUMP;
constexpr Controls LEFT_JUMP{.left = true, .jump = true};

PlayState burning_level() {
    std::uint64_t rng = 6;
    return start_play(testing::family_level(testing::FamilyLevel::BurningFloors), {}, nullptr, rng);
}

std::vector<BurnMark> burn_marks(const PlayState& state) {
    std::vector<BurnMark> marks;
    for (const TerrainEdit& edit : state.terrain.log) {
        if (const auto* mark = std::get_if<BurnMark>(&edit)) marks.push_back(*mark);
    }
    return marks;
}

// The game's speeds in tenths: every frame ticks, a tick every third frame
// (the default), a tick every eighth.
constexpr std::uint8_t SPEEDS[] = {10, 30, 80};
// And every speed the speed keys reach, tenths included: a tick two frames
// or three apart at 2.5.
const std::vector<std::uint8_t>& every_speed() {
    static const std::vector<std::uint8_t> all = [] {
        std::vector<std::uint8_t> speeds;
        for (std::uint8_t speed = 10; speed <= 80; ++speed) speeds.push_back(speed);
        return speeds;
    }();
    return all;
}

struct JumpCase {
    const char* what;
    Controls keys;
    std::int32_t lands_dx;  // where he stands again, from where he jumped
};
const JumpCase JUMPS[] = {
    {"standing jump", JUMP, 0},
    {"running jump right", RIGHT_JUMP, 44},
    {"running jump left", LEFT_JUMP, -44},
};

// The level burning_started as a game starts it, with the darts standing still.
PlayState burning_started(const CompiledLevel& level) {
    std::uint64_t rng = 6;
    PlayState state = start_play(level, {}, nullptr, rng);
    set_god_mode(state, true);
    return state;
}

// Frames run with the game's speed clock: the keys until the jump starts,
// then none, until he stands again or dies.
struct JumpRun {
    bool burned = false;
    bool died = false;
    int frames = 0;
};
JumpRun jump_at_speed(PlayState& state, Controls keys, std::uint8_t speed) {
    JumpRun run;
    std::uint64_t rng = 1;
    bool jumped = false;
    for (; run.frames < 60 * 8; ++run.frames) {
        const bool tick = next_step_flag(state, speed);
        const PlayEvents events = step(state, jumped ? NONE : keys, tick, rng);
        jumped = jumped || events.contains(EventCode::Jump);
        run.burned = run.burned || events.contains(EventCode::FloorBurns);
        if (events.contains(EventCode::HeroDies)) {
            run.died = true;
            break;
        }
        if (jumped && state.hero.state == HeroState::Standing && !state.hazards.flame.active) {
            break;
        }
    }
    return run;
}

TEST(BurningFloor, TheTickAfterTheFirstJumpStepBitesTheFloorAndLightsAFlame) {
    PlayState state = burning_level();
    ASSERT_EQ(state.hero.x, 156);
    ASSERT_EQ(state.hero.y, 164);
    std::uint64_t rng = 1;
    PlayEvents events = step(state, RIGHT_JUMP, true, rng);  // the jump and its first step
    EXPECT_TRUE(events.contains(EventCode::Jump));
    EXPECT_FALSE(events.contains(EventCode::FloorBurns));
    events = step(state, NONE, false, rng);  // no tick: nothing burns
    EXPECT_FALSE(events.contains(EventCode::FloorBurns));
    events = step(state, NONE, true, rng);
    EXPECT_TRUE(events.contains(EventCode::FloorBurns));

    // From where his first step took him, (160, 162): the mark at (−4, 12),
    // the flame at (−16, 7).
    ASSERT_EQ(burn_marks(state).size(), 1u);
    EXPECT_EQ(burn_marks(state)[0].at, (Point{156, 174}));
    const Flame& flame = state.hazards.flame;
    EXPECT_TRUE(flame.active);
    EXPECT_EQ(flame.x, 144);
    EXPECT_EQ(flame.y, 169);
    EXPECT_EQ(flame.picture, 0);

    // The flame-shaped bite in the floor's two top rows.
    const TerrainMap& map = state.terrain.map;
    const std::string row_176 = "SSSS..SS....SS..";  // columns 154-169
    const std::string row_177 = "SS..SSSS....SSSS";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(map.cell(154 + i, 176) == terrain::Surface, row_176[i] == 'S') << 154 + i;
        EXPECT_EQ(map.cell(154 + i, 177) == terrain::Surface, row_177[i] == 'S') << 154 + i;
    }
    EXPECT_EQ(map.cell(160, 178), terrain::Surface);  // the rest stands

    // He runs on, alive, and lands 44 pixels on.
    for (int i = 0; i < 30; ++i) step(state, NONE, true, rng);
    EXPECT_EQ(state.hero.state, HeroState::Standing);
    EXPECT_EQ(state.hero.x, 200);
    EXPECT_EQ(burn_marks(state).size(), 1u);
}

TEST(BurningFloor, TheFlameShowsItsFivePicturesOnTicksThenGoesOut) {
    PlayState state = burning_level();
    state.hazards.flame = {.active = true, .x = 10, .y = 10};
    std::vector<int> pictures;
    PlayEvents events;
    for (int frame = 0; frame < 14; ++frame) {
        burn_floors(state, frame % 2 == 1, events);
        pictures.push_back(state.hazards.flame.active ? state.hazards.flame.picture : -1);
    }
    // It keeps to the ticks, and rests on one tick in four.
    EXPECT_EQ(pictures, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, -1, -1, -1}));
}

TEST(BurningFloor, NothingBurnsLeftOfTheField) {
    PlayState state = burning_level();
    // Just after his first jump step, at the field's edge: the burn point
    // would lie at x −4.
    state.hero.x = 0;
    state.hero.state = HeroState::Jumping;
    state.hero.jump_frame = 1;
    PlayEvents events;
    burn_floors(state, true, events);
    EXPECT_FALSE(events.contains(EventCode::FloorBurns));
    EXPECT_TRUE(burn_marks(state).empty());
    EXPECT_FALSE(state.hazards.flame.active);
}

TEST(BurningFloor, TwoJumpsFromOneSpotBiteTwiceAndTheLogRebuildsTheFloor) {
    for (const std::uint8_t speed : SPEEDS) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        PlayState state =
            burning_started(testing::family_level(testing::FamilyLevel::BurningFloors));
        for (int jump = 0; jump < 2; ++jump) ASSERT_FALSE(jump_at_speed(state, JUMP, speed).died);
        const std::vector<BurnMark> marks = burn_marks(state);
        ASSERT_EQ(marks.size(), 2u);
        EXPECT_EQ(marks[0].at, marks[1].at);
        EXPECT_EQ(build_terrain(state.level, state.terrain.log), state.terrain.map);
    }
}

TEST(BurningFloor, WalkingIntoTheFlameKills) {
    PlayState state = burning_level();
    std::uint64_t rng = 1;
    state.hazards.flame = {
        .active = true, .x = state.hero.x - 16, .y = state.hero.y + 2, .picture = 2};
    step(state, NONE, false, rng);  // the flame takes its sprite slot
    EXPECT_TRUE(state.slots[7].enabled);
    EXPECT_TRUE(step(state, NONE, false, rng).contains(EventCode::HeroDies));
}

TEST(BurningFloor, AJumpLeavesItsFlameBehindAtEverySpeed) {
    struct Place {
        const char* name;
        const CompiledLevel* level;
    };
    const Place places[] = {
        {"family level", &testing::family_level(testing::FamilyLevel::BurningFloors)},
        {"HOT WORK", &testing::builtin_level("HOT WORK")},
    };
    for (const Place& place : places) {
        for (const std::uint8_t speed : every_speed()) {
            for (const JumpCase& jump : JUMPS) {
                SCOPED_TRACE(::testing::Message()
                             << place.name << ", speed " << int{speed} << ", " << jump.what);
                PlayState state = burning_started(*place.level);
                const Hero start = state.hero;
                const JumpRun run = jump_at_speed(state, jump.keys, speed);
                EXPECT_TRUE(run.burned);
                EXPECT_FALSE(run.died);
                EXPECT_EQ(state.hero.state, HeroState::Standing);
                EXPECT_EQ(state.hero.x, start.x + jump.lands_dx);
                EXPECT_EQ(state.hero.y, start.y);
                EXPECT_EQ(burn_marks(state).size(), 1u);
            }
        }
    }
}

TEST(BurningFloor, AHeroWhoWalksIntoTheFlameDiesAtEverySpeed) {
    for (const std::uint8_t speed : SPEEDS) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        PlayState state =
            burning_started(testing::family_level(testing::FamilyLevel::BurningFloors));
        // Just lit, where a jump from here would have lit it.
        state.hazards.flame = {.active = true, .x = state.hero.x - 16, .y = state.hero.y + 7};
        std::uint64_t rng = 1;
        bool died = false;
        for (int frame = 0; frame < 8 * 8 && !died; ++frame) {
            const bool tick = next_step_flag(state, speed);
            died = step(state, {.left = true}, tick, rng).contains(EventCode::HeroDies);
        }
        EXPECT_TRUE(died);
    }
}

}  // namespace
}  // namespace zipfoot
