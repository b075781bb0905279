#include "play/burning.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

constexpr Controls NONE{};
constexpr Controls JUMP{.jump = true};
constexpr Controls RIGHT_JUMP{.right = true, .jump = true};
constexpr Controls LEFT_JUMP{.left = true, .jump = true};

PlayState fresh() {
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

TEST(BurningFloor, TheTickAfterTheFirstJumpStepBitesTheFloorAndLightsAFlame) {
    PlayState state = fresh();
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

TEST(BurningFloor, TheFlameShowsItsFivePicturesThenGoesOut) {
    PlayState state = fresh();
    state.hazards.flame = {.active = true, .x = 10, .y = 10};
    std::vector<int> pictures;
    PlayEvents events;
    for (int frame = 0; frame < 7; ++frame) {
        burn_floors(state, false, events);
        pictures.push_back(state.hazards.flame.active ? state.hazards.flame.picture : -1);
    }
    // It rests on one frame in four.
    EXPECT_EQ(pictures, (std::vector<int>{1, 2, 3, 3, 4, -1, -1}));
}

TEST(BurningFloor, NothingBurnsLeftOfTheField) {
    PlayState state = fresh();
    state.hero.x = 4;  // on the floor's first unit
    std::uint64_t rng = 1;
    step(state, LEFT_JUMP, true, rng);  // to x 0: the burn point is at x −4
    const PlayEvents events = step(state, NONE, true, rng);
    EXPECT_FALSE(events.contains(EventCode::FloorBurns));
    EXPECT_TRUE(burn_marks(state).empty());
    EXPECT_FALSE(state.hazards.flame.active);
}

TEST(BurningFloor, TwoJumpsFromOneSpotBiteTwiceAndTheLogRebuildsTheFloor) {
    PlayState state = fresh();
    std::uint64_t rng = 1;
    for (int jump = 0; jump < 2; ++jump) {
        step(state, JUMP, true, rng);
        for (int i = 0; i < 40 && state.hero.state != HeroState::Standing; ++i) {
            step(state, NONE, true, rng);
        }
        ASSERT_FALSE(hero_dying(state));
    }
    const std::vector<BurnMark> marks = burn_marks(state);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].at, marks[1].at);
    EXPECT_EQ(build_terrain(state.level, state.terrain.log), state.terrain.map);
}

TEST(BurningFloor, WalkingIntoTheFlameKills) {
    PlayState state = fresh();
    std::uint64_t rng = 1;
    state.hazards.flame = {
        .active = true, .x = state.hero.x - 16, .y = state.hero.y + 2, .picture = 2};
    step(state, NONE, false, rng);  // the flame takes its sprite slot
    EXPECT_TRUE(state.slots[7].enabled);
    EXPECT_TRUE(step(state, NONE, false, rng).contains(EventCode::HeroDies));
}

}  // namespace
}  // namespace zipfoot
