#include "play/hero.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "art/sprite_art.h"
#include "level/level_table.h"
#include "support/levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using testing::compiled_level;

using testing::LEFT;
using testing::NONE;
using testing::RIGHT;
constexpr Controls UP{.up = true};
constexpr Controls DOWN{.down = true};
using testing::count;
using testing::JUMP;
using testing::RIGHT_JUMP;
constexpr Controls DOWN_JUMP{.down = true, .jump = true};

// A level and the hero on it, moved one ticking step at a time.
struct Field {
    explicit Field(const LevelDef& def) : Field(compiled_level(def)) {}
    explicit Field(CompiledLevel compiled)
        : level(std::move(compiled)), map(build_terrain(level, {})), hero(hero_at_start(level)) {}

    PlayEvents move(Controls controls) {
        PlayEvents events;
        HeroRules rules{&level};
        rules.jump_fires_weapon = level.def.weapon.has_value();
        move_hero(hero, map, rules, controls, events);
        return events;
    }
    // Moves with the same controls n times; the events of all the steps.
    std::vector<PlayEvent> move(Controls controls, int n) {
        std::vector<PlayEvent> all;
        for (int i = 0; i < n; ++i) {
            for (PlayEvent e : move(controls)) all.push_back(e);
        }
        return all;
    }
    void place(std::int32_t x, std::int32_t y) {
        hero.x = x;
        hero.y = y;
    }

    CompiledLevel level;
    TerrainMap map;
    Hero hero;
};

// A floor along the bottom, the hero standing on it at x 20.
LevelDef floor_level() {
    return {.pieces = {{Walkway, 8, 176, 8, 0, 38}}, .bombs = {{296, 10}}, .start = {16, 176}};
}

TEST(HeroWalking, FourPixelsAStepWithAStepSoundEveryOtherStep) {
    Field field(floor_level());
    ASSERT_EQ(field.hero.x, 20);
    ASSERT_EQ(field.hero.y, 164);
    const auto events = field.move(RIGHT, 10);
    EXPECT_EQ(field.hero.x, 60);
    EXPECT_EQ(field.hero.y, 164);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    EXPECT_EQ(count(events, EventCode::Step), 5u);
    EXPECT_EQ(field.hero.pose, pose::WalkRight);
    EXPECT_TRUE(field.hero.facing_right);
    EXPECT_EQ(field.hero.prev_x, 56);

    field.move(LEFT, 3);
    EXPECT_EQ(field.hero.x, 48);
    EXPECT_FALSE(field.hero.facing_right);
    EXPECT_EQ(field.hero.pose, pose::WalkLeft);

    // Standing still shows him standing, facing the player.
    field.move(NONE);
    EXPECT_EQ(field.hero.pose, pose::Stand);
    EXPECT_EQ(field.hero.sprite, 32);
}

TEST(HeroWalking, LeftAndRightTogetherGoNowhere) {
    Field field(floor_level());
    field.move(Controls{.left = true, .right = true}, 4);
    EXPECT_EQ(field.hero.x, 20);
}

TEST(HeroWalking, WalkingPicturesAlternate) {
    Field field(floor_level());
    std::vector<int> pictures;
    for (int i = 0; i < 4; ++i) {
        field.move(RIGHT);
        pictures.push_back(*hero_picture(field.hero.sprite));
    }
    EXPECT_EQ(pictures, (std::vector<int>{7, 8, 7, 8}));
    for (int i = 0; i < 2; ++i) {
        field.move(LEFT);
        pictures.push_back(*hero_picture(field.hero.sprite));
    }
    EXPECT_EQ(pictures[4], 9);
    EXPECT_EQ(pictures[5], 10);
}

TEST(HeroJump, RunningJumpOverAGapLands44PixelsAway) {
    // A gap of 24 pixels between two walkways at one height.
    Field field({.pieces = {{Walkway, 8, 120, 8, 0, 11}, {Walkway, 120, 120, 8, 0, 20}},
                 .bombs = {{296, 10}},
                 .start = {76, 120}});
    ASSERT_EQ(field.hero.x, 80);
    const std::int32_t start_y = field.hero.y;
    PlayEvents first = field.move(RIGHT_JUMP);
    EXPECT_TRUE(first.contains(EventCode::Jump));
    EXPECT_EQ(field.hero.state, HeroState::Jumping);
    EXPECT_EQ(field.hero.pose, pose::RunningJump);
    EXPECT_EQ(field.hero.sprite, 47);

    std::int32_t highest = field.hero.y;
    int steps = 1;
    bool landed = false;
    while (!landed && steps < 40) {
        landed = field.move(NONE).contains(EventCode::Land);
        highest = std::min(highest, field.hero.y);
        ++steps;
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(steps, 16);  // fifteen jump steps, then the landing
    EXPECT_EQ(field.hero.x, 124);
    EXPECT_EQ(field.hero.y, start_y);
    EXPECT_EQ(highest, start_y - 12);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
}

struct LowerLanding {
    std::int32_t drop;  // how much lower the far walkway is
    bool survives;
    std::int32_t land_x;
};

class HeroJumpDown : public ::testing::TestWithParam<LowerLanding> {};

TEST_P(HeroJumpDown, LandsOnALowerWalkwayOrFallsToDeath) {
    const LowerLanding c = GetParam();
    // Nothing but the far walkway below the jump.
    Field field({.pieces = {{Walkway, 8, 100, 8, 0, 10}, {Walkway, 128, 100 + c.drop, 8, 0, 20}},
                 .bombs = {{296, 10}},
                 .start = {76, 100}});
    field.move(RIGHT_JUMP);
    std::vector<PlayEvent> events = field.move(NONE, 30);
    EXPECT_EQ(count(events, EventCode::HeroDies) == 0, c.survives) << "drop " << c.drop;
    if (c.survives) {
        EXPECT_EQ(field.hero.x, c.land_x);
        EXPECT_EQ(field.hero.y, 100 + c.drop - 12);
        EXPECT_EQ(field.hero.state, HeroState::Standing);
    }
}

INSTANTIATE_TEST_SUITE_P(Drops, HeroJumpDown,
                         ::testing::Values(LowerLanding{2, true, 124}, LowerLanding{8, true, 128},
                                           LowerLanding{14, true, 132},
                                           LowerLanding{20, false, 0}));

TEST(HeroJump, StandingJumpComesDownWhereItStarted) {
    Field field(floor_level());
    std::vector<std::int32_t> heights;
    field.move(JUMP);
    heights.push_back(field.hero.y);
    EXPECT_EQ(field.hero.pose, pose::StandingJump);
    for (int i = 0; i < 14; ++i) {
        field.move(NONE);
        heights.push_back(field.hero.y);
    }
    EXPECT_EQ(heights.front(), 162);
    EXPECT_EQ(*std::min_element(heights.begin(), heights.end()), 152);
    EXPECT_EQ(heights.back(), 164);  // back after the fifteenth step
    EXPECT_EQ(field.hero.state, HeroState::Jumping);
    EXPECT_TRUE(field.move(NONE).contains(EventCode::Land));
    EXPECT_EQ(field.hero.x, 20);
    EXPECT_EQ(field.hero.y, 164);
}

TEST(HeroJump, DownWithJumpDoesNotJump) {
    Field field(floor_level());
    PlayEvents events = field.move(DOWN_JUMP);
    EXPECT_FALSE(events.contains(EventCode::Jump));
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    EXPECT_EQ(field.hero.y, 164);
    // Up with jump is a standing jump.
    EXPECT_TRUE(field.move(Controls{.up = true, .jump = true}).contains(EventCode::Jump));
    EXPECT_EQ(field.hero.jump_dir, 0);
}

TEST(HeroJump, TheJumpKeyFiresTheWeaponInstead) {
    LevelDef def = floor_level();
    def.weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8};
    Field field(def);
    EXPECT_FALSE(field.move(RIGHT_JUMP).contains(EventCode::Jump));
    EXPECT_EQ(field.hero.x, 24);  // he walks
}

TEST(HeroJump, AJumpThatReachesTheBottomKillsEvenOverAWalkway) {
    // Off the end of a walkway near the bottom: the jump would come down on
    // the far walkway, but reaches y 170 first.
    Field field({.pieces = {{Walkway, 8, 176, 8, 0, 10}, {Walkway, 160, 190, 8, 0, 10}},
                 .bombs = {{296, 10}},
                 .start = {76, 176}});
    field.move(RIGHT_JUMP);
    const auto events = field.move(NONE, 20);
    EXPECT_EQ(count(events, EventCode::HeroDies), 1u);
    EXPECT_EQ(field.hero.state, HeroState::Dying);
    EXPECT_LT(field.hero.y, 170);
}

// A floor, a ladder from it up to a walkway at y 96, with its column at 52.
LevelDef ladder_level() {
    return {.pieces = {{Walkway, 8, 176, 8, 0, 38},
                       {Walkway, 8, 96, 8, 0, 12},
                       {Ladder, 48, 88, 0, 8, 11}},
            .bombs = {{296, 10}},
            .start = {16, 176}};
}

TEST(HeroLadder, ClimbsToTheWalkwayAbove) {
    Field field(ladder_level());
    ASSERT_EQ(field.level.ladder_columns, (std::vector<std::int32_t>{52}));
    field.place(52, 164);
    std::vector<PlayEvent> events = field.move(UP, 1);
    EXPECT_EQ(field.hero.state, HeroState::Climbing);
    EXPECT_EQ(field.hero.pose, pose::Ladder);
    EXPECT_EQ(field.hero.y, 162);
    // UP held on well past the top: he stops standing on the walkway at 96.
    events = field.move(UP, 60);
    EXPECT_EQ(field.hero.y, 84);
    EXPECT_EQ(field.hero.x, 52);
    EXPECT_EQ(count(events, EventCode::ClimbStep), 20u);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    EXPECT_EQ(count(events, EventCode::StartFall), 0u);
    field.move(NONE);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    EXPECT_EQ(field.hero.y, 84);
    // He walks off the ladder along the walkway.
    field.move(LEFT, 2);
    EXPECT_EQ(field.hero.x, 44);
    EXPECT_EQ(field.hero.y, 84);
    // And climbs down again.
    field.move(RIGHT, 2);
    field.move(DOWN, 10);
    EXPECT_EQ(field.hero.y, 104);
    EXPECT_EQ(field.hero.state, HeroState::Climbing);
}

// The ends of FIRST SHIFT's ladders and ropes, with the keys held on long
// after the end is reached.
struct ClimbEndCase {
    const char* name;
    std::int32_t x;
    std::int32_t y;
    Controls held;
    std::int32_t end_y;  // standing height on the walkway at the end
    std::int32_t back;   // the other way along the climb: -2 up, 2 down, 0 none
    friend void PrintTo(const ClimbEndCase& c, std::ostream* os) { *os << c.name; }
};

class HeroClimbEnds : public ::testing::TestWithParam<ClimbEndCase> {};

TEST_P(HeroClimbEnds, StopStandingOnTheWalkwayAndWalkOffAtOnce) {
    const ClimbEndCase& c = GetParam();
    Field field(testing::first_shift());
    field.place(c.x, c.y);
    field.move(c.held, 60);
    EXPECT_EQ(field.hero.y, c.end_y);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    // Held on, nothing bobs: no falls, no landings, no moves.
    const std::vector<PlayEvent> held_on = field.move(c.held, 20);
    EXPECT_EQ(field.hero.y, c.end_y);
    EXPECT_EQ(field.hero.x, c.x);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    EXPECT_EQ(count(held_on, EventCode::StartFall), 0u);
    EXPECT_EQ(count(held_on, EventCode::Land), 0u);

    // Walking off works on the first step, either way, and with UP too.
    for (const Controls walk : {LEFT, RIGHT, Controls{.up = true, .left = true}}) {
        Field off = field;
        const std::vector<PlayEvent> events = off.move(walk, 1);
        EXPECT_EQ(off.hero.x, c.x + (walk.right ? 4 : -4));
        EXPECT_EQ(off.hero.y, c.end_y);
        EXPECT_EQ(count(events, EventCode::StartFall), 0u);
    }
    // The other direction takes him back along the climb at once.
    if (c.back != 0) {
        Field back = field;
        back.move(c.back < 0 ? UP : DOWN, 1);
        EXPECT_EQ(back.hero.y, c.end_y + c.back);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstShift, HeroClimbEnds,
                         ::testing::Values(
                             // The ladder at x 48 from the floor to the walkway at 144.
                             ClimbEndCase{"ladder_48_up", 52, 164, UP, 132, 2},
                             ClimbEndCase{"ladder_48_down", 52, 132, DOWN, 164, -2},
                             // The ladder at x 16 from the walkway at 144 to the one at 96.
                             ClimbEndCase{"ladder_16_up", 20, 132, UP, 84, 2},
                             ClimbEndCase{"ladder_16_down", 20, 84, DOWN, 132, -2},
                             // The long ladder at x 264 passes the walkway at 56 on its way.
                             ClimbEndCase{"ladder_264_up", 268, 92, UP, 4, 2},
                             ClimbEndCase{"ladder_264_down", 268, 4, DOWN, 92, -2},
                             // The up-rope at x 240 lifts him to the walkway at 16, keys or not.
                             ClimbEndCase{"uprope_240", 238, 30, NONE, 4, 0},
                             ClimbEndCase{"uprope_240_up", 238, 30, UP, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bonus round's down-rope ends just over the walkway at 136: the slide
// stops standing on it, whatever is held.
TEST(HeroRopes, TheBonusRoundsDownRopeEndsStandingOnTheWalkway) {
    auto compiled = compile(bonus_round_entry());
    ASSERT_TRUE(std::holds_alternative<CompiledLevel>(compiled));
    const Field start(std::get<CompiledLevel>(std::move(compiled)));
    ASSERT_EQ(start.level.slide_columns, (std::vector<std::int32_t>{192}));
    for (const Controls held : {NONE, DOWN, UP}) {
        Field field = start;
        field.place(192, 84);  // on the walkway at 96, over the rope
        std::vector<PlayEvent> events = field.move(held, 40);
        EXPECT_EQ(field.hero.y, 124);
        events = field.move(held, 20);
        EXPECT_EQ(field.hero.y, 124);
        EXPECT_EQ(field.hero.state, HeroState::Standing);
        EXPECT_EQ(field.hero.pose, pose::Stand);  // a steady picture
        EXPECT_EQ(count(events, EventCode::StartFall), 0u);
        EXPECT_EQ(count(events, EventCode::Land), 0u);
        field.move(LEFT);
        EXPECT_EQ(field.hero.x, 188);
        EXPECT_EQ(field.hero.y, 124);
    }
}

TEST(HeroLadder, StandingAtALadderShowsTheLadderPicture) {
    Field field(ladder_level());
    field.place(52, 130);
    field.move(NONE);
    EXPECT_EQ(field.hero.pose, pose::StandingJump);
    EXPECT_EQ(field.hero.sprite, 35);
    EXPECT_EQ(field.hero.state, HeroState::Climbing);  // nothing under his feet
    EXPECT_EQ(field.hero.y, 130);                      // and he does not fall
}

struct SnapCase {
    std::int32_t x;
    bool snaps;
};

class HeroLadderSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(HeroLadderSnap, UpSnapsOntoAColumnWithinFourPixels) {
    Field field(ladder_level());
    field.place(GetParam().x, 164);
    field.move(UP);
    if (GetParam().snaps) {
        EXPECT_EQ(field.hero.x, 52);
        EXPECT_EQ(field.hero.y, 162);
    } else {
        EXPECT_EQ(field.hero.x, GetParam().x);
        EXPECT_EQ(field.hero.y, 164);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, HeroLadderSnap,
                         ::testing::Values(SnapCase{52, true}, SnapCase{48, true},
                                           SnapCase{56, true}, SnapCase{44, false},
                                           SnapCase{60, false}));

TEST(HeroLadder, ARunningJumpCatchesALadderOnItsColumn) {
    Field field(ladder_level());
    field.place(12, 164);
    field.move(RIGHT_JUMP);
    std::vector<PlayEvent> events = field.move(NONE, 20);
    EXPECT_EQ(count(events, EventCode::Land), 0u);
    EXPECT_EQ(field.hero.x, 52);
    EXPECT_EQ(field.hero.state, HeroState::Climbing);
    EXPECT_LT(field.hero.y, 164);
}

TEST(HeroFalling, OneStepDownIsSurvivedTwoKill) {
    // A walkway 2 pixels lower beyond the first, and a gap with a floor 20
    // pixels lower beyond that.
    Field field({.pieces = {{Walkway, 8, 100, 8, 0, 5},
                            {Walkway, 48, 102, 8, 0, 5},
                            {Walkway, 104, 120, 8, 0, 10}},
                 .bombs = {{296, 10}},
                 .start = {36, 100}});
    std::vector<PlayEvent> events = field.move(RIGHT, 4);
    EXPECT_EQ(count(events, EventCode::StartFall), 1u);
    EXPECT_EQ(count(events, EventCode::Land), 1u);
    EXPECT_EQ(field.hero.y, 90);
    EXPECT_EQ(field.hero.state, HeroState::Standing);

    events = field.move(RIGHT, 12);
    EXPECT_EQ(count(events, EventCode::HeroDies), 1u);
    EXPECT_EQ(field.hero.state, HeroState::Dying);
    // A dying hero is not moved by the controls.
    const std::int32_t x = field.hero.x;
    field.move(RIGHT, 3);
    EXPECT_EQ(field.hero.x, x);
}

TEST(HeroSlopes, WalkingUpLiftsAndWalkingDownStepsOff) {
    // A level run, then a slope rising 2 pixels a unit.
    Field field({.pieces = {{Walkway, 8, 140, 8, 0, 6}, {Walkway, 56, 138, 8, -2, 8}},
                 .bombs = {{296, 10}},
                 .start = {20, 140}});
    field.move(RIGHT, 24);
    EXPECT_LT(field.hero.y, 128);
    const std::int32_t top = field.hero.y;
    EXPECT_EQ(field.hero.state, HeroState::Standing);
    // Down again: a fall of one step and a landing per unit.
    std::vector<PlayEvent> events = field.move(LEFT, 24);
    EXPECT_EQ(field.hero.y, 128);
    EXPECT_GE(count(events, EventCode::StartFall), 5u);
    EXPECT_EQ(count(events, EventCode::StartFall), count(events, EventCode::Land));
    EXPECT_EQ(count(events, EventCode::HeroDies), 0u);
    EXPECT_LT(top, field.hero.y);
}

TEST(HeroRopes, AnUpRopeLiftsHimWithNoKeyHeld) {
    // An up-rope from the floor to a walkway at y 120.
    Field field({.pieces = {{Walkway, 8, 176, 8, 0, 38},
                            {Walkway, 8, 120, 8, 0, 10},
                            {UpRope, 48, 126, 0, 8, 7}},
                 .bombs = {{296, 10}},
                 .start = {44, 176}});
    field.move(NONE, 40);
    EXPECT_EQ(field.hero.y, 108);  // on the walkway the rope leads to
    EXPECT_EQ(field.hero.state, HeroState::Standing);
}

class HeroRopeSlide : public ::testing::TestWithParam<std::int32_t> {};

// A rope hanging from a walkway at y 100 to just above the floor, half a
// block or a whole block along (the bonus round's rope is at x 192).
TEST_P(HeroRopeSlide, ADownRopeLetsHimSlideOnItsColumn) {
    const std::int32_t rope = GetParam();
    Field field({.pieces = {{Walkway, 8, 176, 8, 0, 38},
                            {Walkway, 8, 100, 8, 0, 10},
                            {DownRope, rope, 100, 0, 8, 8}},
                 .bombs = {{296, 10}},
                 .start = {rope - 8, 100}});
    ASSERT_EQ(field.level.slide_columns, (std::vector<std::int32_t>{rope}));
    field.hero.x = rope - 4;
    field.move(RIGHT, 1);
    EXPECT_EQ(field.hero.x, rope);
    field.move(NONE, 3);
    EXPECT_EQ(field.hero.pose, pose::Rope);
    EXPECT_GT(field.hero.y, 88);
    field.move(NONE, 60);
    EXPECT_EQ(field.hero.y, 164);
    EXPECT_EQ(field.hero.state, HeroState::Standing);
}

INSTANTIATE_TEST_SUITE_P(Columns, HeroRopeSlide, ::testing::Values(84, 80));

TEST(HeroProbe, TheLadderTestCountsRungsAndPartlyProbedBlocks) {
    TerrainMap map;
    // A rung row from x 48 to 63 on row 50, a rope cell at x 76 on row 52.
    for (int x = 48; x < 64; ++x) map.cells[50 * TERRAIN_WIDTH + x] = terrain::Climb;
    map.cells[52 * TERRAIN_WIDTH + 76] = terrain::Climb;
    Hero hero;
    hero.y = 48;  // body rows 50-58
    struct Case {
        std::int32_t x;
        bool ladder;
    };
    // A rung counts where a whole block of it is probed or where it starts
    // left of the probed columns; a lone cell only in a block that starts
    // left of them or at the first of them (a rope on a block's edge).
    for (const Case c : {Case{48, true}, Case{52, true}, Case{56, true}, Case{44, false},
                         Case{64, false}, Case{76, true}, Case{72, true}, Case{68, false}}) {
        hero.x = c.x;
        EXPECT_EQ(probe_terrain(hero, map).ladder, c.ladder) << "x " << c.x;
    }
}

TEST(HeroProbe, NothingIsProbedOffTheField) {
    TerrainMap map;
    map.cells.assign(map.cells.size(), terrain::Surface);
    Hero hero;
    hero.x = 2;  // sprite x −2: off the field
    hero.y = 100;
    const Probe probe = probe_terrain(hero, map);
    EXPECT_FALSE(probe.surface);
    hero.x = 4;
    EXPECT_TRUE(probe_terrain(hero, map).surface);
    EXPECT_TRUE(probe_terrain(hero, map).body);
}

TEST(HeroPoses, PoseCodes) {
    struct Case {
        std::uint8_t pose;
        std::uint8_t anim;
        bool right;
        std::uint8_t code;
    };
    const Case cases[] = {
        {pose::Stand, 3, true, 32},        {pose::Rope, 0, true, 33},
        {pose::Rope, 1, false, 34},        {pose::Ladder, 6, true, 37},
        {pose::StandingJump, 5, true, 35}, {pose::WalkRight, 7, true, 42},
        {pose::WalkLeft, 5, false, 44},    {pose::RunningJump, 0, true, 47},
        {pose::RunningJump, 0, false, 48},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pose_code(c.pose, c.anim, c.right), c.code) << int(c.pose) << " " << int(c.anim);
    }
}

TEST(HeroPoses, ShownCodeFollowsTheDeath) {
    Hero hero;
    hero.sprite = 40;
    EXPECT_EQ(shown_pose_code(hero), 40);
    hero.override_code = 50;
    EXPECT_EQ(shown_pose_code(hero), 50);
    hero.override_code.reset();
    hero.state = HeroState::Dying;
    EXPECT_EQ(shown_pose_code(hero), 40);  // before the tumble
    hero.death.tumbled = true;
    hero.death.picture = 5;
    EXPECT_EQ(shown_pose_code(hero), 37);
    hero.death.picture = 18;
    EXPECT_EQ(shown_pose_code(hero), 51);
    hero.death.finished = true;
    hero.death.after = 3;
    EXPECT_EQ(shown_pose_code(hero), 53);
    hero.death.after = 4;
    EXPECT_EQ(shown_pose_code(hero), 54);
    hero.override_code = 50;  // a finished death wins over the spin
    hero.death.after = 255;
    EXPECT_EQ(shown_pose_code(hero), 54);
    hero.death.after = 256;
    EXPECT_EQ(shown_pose_code(hero), std::nullopt);
}

}  // namespace
}  // namespace zipfoot
