/*
 * Tests robot movement. The first part covers the path language that step_robot runs one update at
 * a time (walks, waits, branches, dragon jumps and plain jumps) and hero_quadrant. The rest starts
 * each robot family's level and checks the behaviour each adds: plain robots whose waits a defusal
 * releases, a patrol that steps every fourth frame towards the hero's quadrant, barrel throwers,
 * dragons struck by the spear that lower stairs, gunmen firing along the hero's row and column,
 * and hunting robots moving over a graph of nodes. Small builders make path steps and robots, and
 * frames runs whole steps and gathers their events.
 */
#include "play/robots.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "play/foes.h"
#include "play/hunt.h"
#include "play/play_state.h"
#include "play/weapons.h"
#include "support/family_levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using testing::Family;
using testing::family_level;

using testing::NONE;

// The cases below show direction 1 moving 4 pixels right per step, 3 moving 4 left and 2 moving 2
// down.
PathStep walk(std::uint8_t steps, std::uint8_t dir) {
    return {path_op::Walk, steps, dir};
}
// A wait holds the robot on its step until its orders carry release.
constexpr PathStep WAIT_STEP{path_op::Wait, 0, 0};
// With the orders' condition equal to the branch's condition byte, the robot goes to step to. In
// the cases, branch(2, 2) walks left under condition 2 and falls through to the right walk under
// condition 1.
PathStep branch(std::uint8_t condition, std::uint8_t to) {
    return {path_op::Branch, condition, to};
}
// In the cases the robot is at y 100: dragon_row 151 takes the jump to step 2, and dragon_row 150
// falls through to step 1.
PathStep dragon_jump(std::uint8_t to) {
    return {path_op::DragonJump, to, 0};
}
PathStep jump(std::uint8_t to) {
    return {path_op::Jump, to, 0};
}

// A robot at (x, y) on path step step, with every other field left at its default.
Robot robot_at(std::int32_t x, std::int32_t y, std::uint16_t step = 0) {
    Robot robot;
    robot.x = x;
    robot.y = y;
    robot.step = step;
    return robot;
}

PlayState robots_level(Family family, std::uint64_t seed = 3) {
    return testing::start_family(family, seed);
}

// Each call starts its own rng at 5, so repeated calls repeat the same draws rather than
// continuing one sequence.
PlayEvents frames(PlayState& state, int count, bool tick, Controls controls = NONE) {
    std::uint64_t rng = 5;
    PlayEvents all;
    for (int i = 0; i < count; ++i) {
        for (const PlayEvent& e : step(state, controls, tick, rng)) all.push(e);
    }
    return all;
}

TEST(PathLanguage, OneUpdateReadsStepsUntilAWalkAWaitOrTheBudget) {
    struct Case {
        const char* what;
        std::vector<PathStep> path;
        RobotOrders orders;
        std::int32_t x;  // after the update, from 100
        std::int32_t y;  // from 100
        std::uint16_t step;
        bool walking;
    };
    const Case cases[] = {
        {"a walk starts and takes its first step", {walk(3, 1)}, {}, 104, 100, 0, true},
        {"a walk of one step is over at once", {walk(1, 3), WAIT_STEP}, {}, 96, 100, 1, false},
        {"a diagonal step", {walk(2, 11), WAIT_STEP}, {}, 92, 102, 1, true},
        {"a wait holds the robot on its step", {WAIT_STEP, walk(2, 1)}, {}, 100, 100, 0, false},
        {"a released wait is passed over",
         {WAIT_STEP, walk(2, 1)},
         {.release = true},
         104,
         100,
         0,
         true},
        {"a branch taken",
         {branch(2, 2), walk(2, 1), walk(2, 3)},
         {.condition = 2},
         96,
         100,
         0,
         true},
        {"a branch not taken",
         {branch(2, 2), walk(2, 1), walk(2, 3)},
         {.condition = 1},
         104,
         100,
         2,
         true},
        {"a dragon jump for a dragon above the row",
         {dragon_jump(2), walk(2, 1), walk(2, 3)},
         {.dragon_row = 151},
         96,
         100,
         0,
         true},
        {"no dragon jump at or below the row",
         {dragon_jump(2), walk(2, 1), walk(2, 3)},
         {.dragon_row = 150},
         104,
         100,
         2,
         true},
        // Steps 0 → 1 → 2 → 0 → 1 → 2: twice the length read, and it stands.
        {"only branches and jumps", {branch(3, 2), jump(2), jump(0)}, {}, 100, 100, 0, false},
        {"a walk gone on with, no new step read",
         {walk(2, 1)},
         {.may_read = false},
         100,
         100,
         0,
         false},
    };
    // Every case starts from a fresh robot at (100, 100) on step 0 and makes exactly one update.
    // It then checks the position, the step, whether a walk is under way and that the robot has
    // been made visible.
    for (const Case& c : cases) {
        Robot robot = robot_at(100, 100);
        step_robot(robot, c.path, c.orders);
        EXPECT_EQ(robot.x, c.x) << c.what;
        EXPECT_EQ(robot.y, c.y) << c.what;
        EXPECT_EQ(robot.step, c.step) << c.what;
        EXPECT_EQ(robot.dir != NO_WALK, c.walking) << c.what;
        EXPECT_TRUE(robot.visible) << c.what;
    }
}

// Walk(3, 1) moves x by 4 on each of three updates. The fourth update reads walk(2, 2), which
// moves y by 2 on each of the next two updates, ending at y 4. Facing is 1 while walking right and
// 0 while walking down.
TEST(PathLanguage, AWalkOfNStepsTakesNUpdatesThenTheNextStepIsRead) {
    const std::vector<PathStep> path = {walk(3, 1), walk(2, 2)};
    Robot robot = robot_at(0, 0);
    std::vector<std::int32_t> xs;
    std::vector<std::uint8_t> facings;
    for (int i = 0; i < 5; ++i) {
        step_robot(robot, path, {});
        xs.push_back(robot.x);
        facings.push_back(robot.facing);
    }
    EXPECT_EQ(xs, (std::vector<std::int32_t>{4, 8, 12, 12, 12}));
    EXPECT_EQ(robot.y, 4);
    EXPECT_EQ(facings, (std::vector<std::uint8_t>{1, 1, 1, 0, 0}));  // down faces front
}

TEST(HeroQuadrant, BitOneBelowThePointBitZeroRightOfIt) {
    const Point point{160, 94};
    // The point's row is hero y 92, its column hero x 164 (halved).
    EXPECT_EQ(hero_quadrant(100, 80, point), 0);
    EXPECT_EQ(hero_quadrant(164, 80, point), 1);
    EXPECT_EQ(hero_quadrant(100, 92, point), 2);
    EXPECT_EQ(hero_quadrant(165, 164, point), 3);
    // One pixel short of both bounds, at (163, 91), is still quadrant 0, so the bounds x 164 and y
    // 92 belong to the right and lower sides.
    EXPECT_EQ(hero_quadrant(163, 91, point), 0);
}

TEST(PlainRobots, AWaitHoldsUntilABombIsDefusedThenPassesOnce) {
    PlayState state = robots_level(Family::PlainRobots);
    // Robot 0 walks 20 steps right to its wait.
    const PlayEvents first = frames(state, 1, true);
    // The first ticking frame starts both robots' walks but raises a single RobotWalks event.
    EXPECT_EQ(first.count(EventCode::RobotWalks), 1u);  // both began: one event
    frames(state, 40, true);
    const Robot& robot = state.hazards.robots.list[0];
    // Starting at x 16, the 20 steps of 4 pixels end at x 96 (16 + 20 × 4), where the wait holds
    // it facing front.
    EXPECT_EQ(robot.x, 16 + 20 * 4);
    EXPECT_EQ(robot.facing, 0);
    // Frames that do not tick leave it be; the defusal releases the wait for
    // the next update only.
    PlayEvents events;
    defuse_bomb(state, 3, events);
    frames(state, 2, false);
    EXPECT_EQ(robot.x, 96);
    // This ticking update passes the wait and takes the first step of a walk left, from 96 to 92,
    // and it clears release_waits so that the next wait holds again.
    const PlayEvents after = frames(state, 1, true);
    EXPECT_EQ(robot.x, 92);
    EXPECT_EQ(after.count(EventCode::RobotWalks), 1u);
    EXPECT_FALSE(state.hazards.robots.release_waits);
    // Back at the second wait it holds again.
    frames(state, 40, true);
    EXPECT_EQ(robot.x, 16);
}

TEST(Patrol, StepsTogetherOnEveryFourthFrameWhateverTheSpeed) {
    PlayState state = robots_level(Family::Patrol);
    const std::vector<Robot> before = state.hazards.robots.list;
    std::vector<int> moved_on;
    // No frame ticks, yet the patrol moves on frames 4, 8 and 12. Each move raises four RobotStep
    // events and shifts every patrol robot 4 pixels, so three moves give 12 in total. anim flips
    // on every move, 0 → 1 → 0 → 1.
    for (int f = 1; f <= 12; ++f) {
        const std::int32_t x = state.hazards.robots.list[0].x;
        const PlayEvents events = frames(state, 1, /*tick=*/false);
        if (state.hazards.robots.list[0].x != x) {
            moved_on.push_back(f);
            EXPECT_EQ(events.count(EventCode::RobotStep), 4u);
        } else {
            EXPECT_EQ(events.count(EventCode::RobotStep), 0u);
        }
    }
    EXPECT_EQ(moved_on, (std::vector<int>{4, 8, 12}));
    // The hero stands left of the point: all walk left; the picture's bit
    // flips with every patrol step.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(state.hazards.robots.list[i].x, before[i].x - 12) << i;
    }
    EXPECT_EQ(state.hazards.patrol.anim, 1);
}

TEST(Patrol, TurnsTowardsTheHerosQuadrant) {
    PlayState state = robots_level(Family::Patrol);
    state.hero.x = 260;  // right of the point, below it
    // With the hero at x 260, the single move in four frames goes right: robot 0 ends at x 20, 4
    // more than its start of 16, facing 1.
    frames(state, 4, false);
    EXPECT_EQ(state.hazards.robots.list[0].x, 20);
    EXPECT_EQ(state.hazards.robots.list[0].facing, 1);
}

TEST(BarrelRobots, ABarrelIsThrownWhenAWalkBegins) {
    PlayState state = robots_level(Family::Barrels);
    const PlayEvents first = frames(state, 1, true);
    // The first ticking frame begins both robots' walks and throws two barrels; robot 0 shows look
    // 1 on that frame and look 0 on the next, which throws nothing.
    EXPECT_EQ(first.count(EventCode::BarrelThrown), 2u);
    EXPECT_EQ(state.hazards.robots.list[0].look, 1);  // throwing
    const PlayEvents next = frames(state, 1, true);
    EXPECT_EQ(next.count(EventCode::BarrelThrown), 0u);
    EXPECT_EQ(state.hazards.robots.list[0].look, 0);  // carrying
}

TEST(Dragons, ReadTheirPathsOnlyAtOrBelowTheHerosRow) {
    PlayState state = robots_level(Family::Dragons);
    Robot& dragon = state.hazards.robots.list[0];
    // On his row it reads its path: a walk of 20 to the right.
    frames(state, 1, true);
    // One update reads the walk and takes its first 4-pixel step, from 16 to 20.
    EXPECT_EQ(dragon.x, 20);
    // Above his row it finishes its walk and then stands.
    dragon.y = 100;
    // Above his row it takes the remaining 19 steps, ending at 96 (20 + 19 × 4). After that it
    // reads no new path step, so five more frames leave it standing, facing front.
    frames(state, 19, true);
    EXPECT_EQ(dragon.x, 96);
    EXPECT_EQ(dragon.dir, NO_WALK);
    frames(state, 5, true);
    EXPECT_EQ(dragon.x, 96);
    EXPECT_EQ(dragon.facing, 0);
}

// Throws the spear at the first dragon from close by and waits for the hit.
PlayEvents spear_first_dragon(PlayState& state) {
    // Each call resets the dragon to (60, 160) and holds the hero at x 24 on every frame, so each
    // throw starts alike. At most 12 frames are tried, and the loop stops at the first DragonHit.
    Robot& dragon = state.hazards.robots.list[0];
    // At the height the spear reaches as it rises; above the hero's row, so
    // it stands.
    dragon = robot_at(60, 160);
    dragon.visible = true;
    state.hero.x = 24;
    state.hero.y = 164;
    state.hazards.weapon.spear = Spear{};
    PlayEvents all;
    for (int i = 0; i < 12 && all.count(EventCode::DragonHit) == 0; ++i) {
        for (const PlayEvent& e : frames(state, 1, true, {.right = true, .jump = true})) {
            all.push(e);
        }
        state.hero.x = 24;
    }
    return all;
}

TEST(Dragons, TheSpearSendsADragonBackAndEveryFourthHitLowersAStair) {
    PlayState state = robots_level(Family::Dragons);
    const TerrainMap untouched = state.terrain.map;
    // Every hit sends the dragon to (-24, 166), standing, and spends the spear. stairs_built is
    // hit / 4, so it is 1 after hit 4 and 2 after hit 8. The log holds 2 entries after the first
    // stair and 4 after the second.
    for (int hit = 1; hit <= 8; ++hit) {
        const PlayEvents events = spear_first_dragon(state);
        ASSERT_EQ(events.count(EventCode::DragonHit), 1u) << hit;
        const Robot& dragon = state.hazards.robots.list[0];
        EXPECT_EQ(dragon.x, -24);
        EXPECT_EQ(dragon.y, 166);
        EXPECT_EQ(dragon.dir, NO_WALK);
        EXPECT_EQ(state.hazards.weapon.spear->arc, 0);  // the spear is spent
        EXPECT_EQ(state.hazards.foes.stairs_built, hit / 4) << hit;
        if (hit == 4) {
            // Stair 0: walkway units at x 88-111, y 80, lowered by 2; logged
            // at once, drawn within a few frames.
            EXPECT_EQ(state.terrain.log.size(), 2u);
            // Three non-ticking frames are enough to draw the lowered stair: the walkway cell at
            // (90, 80) moves down to y 82, while x 114 keeps its original cell until the second
            // stair.
            frames(state, 3, false);
            EXPECT_EQ(state.terrain.map.cell(90, 80), terrain::Empty);
            EXPECT_EQ(state.terrain.map.cell(90, 82), terrain::Surface);
            EXPECT_EQ(state.terrain.map.cell(114, 80), untouched.cell(114, 80));
        }
    }
    EXPECT_EQ(state.terrain.log.size(), 4u);
    frames(state, 3, false);
    EXPECT_EQ(state.terrain.map.cell(114, 82), terrain::Surface);
    EXPECT_EQ(state.terrain.map.cell(114, 80), terrain::Empty);
}

TEST(Gunmen, FireAlongTheHerosRowAndColumn) {
    PlayState state = robots_level(Family::Gunmen);
    std::vector<Robot>& gunmen = state.hazards.robots.list;
    struct Case {
        const char* what;
        Point gunman;
        Point hero;
        Point speed;  // none: he holds his fire
    };
    const Case cases[] = {
        {"on his row, left of him", {40, 166}, {156, 164}, {6, 0}},
        {"on his row, right of him", {240, 166}, {156, 164}, {-6, 0}},
        {"in his column, above him", {152, 118}, {156, 164}, {0, 3}},
        {"in his column, below him", {152, 166}, {156, 100}, {0, -3}},
        {"neither", {40, 118}, {156, 164}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Gunman 0 is moved far away so that it never lines up with the hero, which leaves any
        // bullet or event to gunman 1.
        gunmen[1] = robot_at(c.gunman.x, c.gunman.y);
        gunmen[1].visible = true;
        gunmen[0] = robot_at(400, 10);  // far off
        gunmen[0].visible = true;
        // Both bullet slots are cleared for each case, so a bullet left flying from the previous
        // case cannot block firing.
        state.hazards.foes.gunman_bullets.assign(2, Shot{});
        state.hero.x = c.hero.x;
        state.hero.y = c.hero.y;
        PlayEvents events;
        gunmen_shoot(state, events);
        const Shot& bullet = state.hazards.foes.gunman_bullets[1];
        EXPECT_EQ(bullet.dx, c.speed.x) << c.what;
        EXPECT_EQ(bullet.dy, c.speed.y) << c.what;
        const bool fired = c.speed != Point{0, 0};
        EXPECT_EQ(bullet.active, fired) << c.what;
        EXPECT_EQ(events.count(EventCode::GunmanFires), fired ? 1u : 0u) << c.what;
        if (!fired) continue;
        // From the gunman's sprite position, one move on; the next update
        // fires no second bullet while this one flies.
        EXPECT_EQ(bullet.x, c.gunman.x + 24 + c.speed.x) << c.what;
        EXPECT_EQ(bullet.y, c.gunman.y + 50 + c.speed.y) << c.what;
        PlayEvents later;
        // A second update fires no second bullet while the first is still active.
        gunmen_shoot(state, later);
        EXPECT_EQ(later.count(EventCode::GunmanFires), 0u) << c.what;
    }
}

TEST(Gunmen, AHitSendsTheGunmanBackAndMovesTheReferencePoint) {
    PlayState state = robots_level(Family::Gunmen);
    // Each hit puts gunman 1 back at (372, 126) on step 0, standing, and clears the shot. It also
    // advances reference_point, which wraps through 1, 2, 3, 0 over the four hits.
    for (std::uint8_t hit = 1; hit <= 4; ++hit) {
        Robot& gunman = state.hazards.robots.list[1];
        gunman = robot_at(200, 166, 3);
        gunman.visible = true;
        gunman.dir = 1;
        gunman.left = 4;
        // His own shot, its dot on the gunman's chest.
        state.hazards.weapon.shots[0] = {gunman.x + 24, gunman.y + 50, 6, 0, true, false};
        PlayEvents events;
        hit_foes(state, events);
        EXPECT_EQ(events.count(EventCode::GunmanHit), 1u);
        EXPECT_FALSE(state.hazards.weapon.shots[0].active);
        EXPECT_EQ(gunman.x, 372);
        EXPECT_EQ(gunman.y, 126);
        EXPECT_EQ(gunman.step, 0);
        EXPECT_EQ(gunman.dir, NO_WALK);
        EXPECT_EQ(state.hazards.foes.reference_point, hit % 4);
    }
    // The points the game flow adds.
    EXPECT_EQ(foe_points(state), 100u);
}

TEST(HuntingRobots, OnANodeWhoseOnlyWayLeadsAwayOneWaitsUntilTheHeroMoves) {
    PlayState state = robots_level(Family::Hunting);
    Robot& robot = state.hazards.robots.list[1];  // on node 4, whose only way is left
    // Only robots 0 and 1 are kept, and robot 0 is moved off every node, so all movement seen
    // comes from robot 1.
    state.hazards.robots.list.resize(2);
    state.hazards.robots.list[0] = robot_at(600, 10);  // on no node
    state.hero.x = 300;                                // right of it
    // With the hero to its right, robot 1's only way leads away from him, so 40 updates leave it
    // at x 280.
    for (int i = 0; i < 40; ++i) {
        move_hunting_robots(state);
        ASSERT_EQ(robot.x, 280) << i;
    }
    state.hero.x = 100;
    int waited = 0;
    // Counts updates until it leaves x 280, with a cap of 100 so that a robot that never leaves
    // cannot hang the test.
    while (robot.x == 280 && waited < 100) {
        move_hunting_robots(state);
        ++waited;
    }
    EXPECT_EQ(robot.x, 276);
    EXPECT_EQ(robot.left, 15);  // a walk of 16 begun, its first step taken
    // The remaining 15 steps finish the walk: 280 − 16 × 4 = 216, which is node 3, where it
    // stands.
    for (int i = 0; i < 15; ++i) move_hunting_robots(state);
    EXPECT_EQ(robot.x, 216);  // on node 3
    EXPECT_EQ(robot.dir, NO_WALK);
}

TEST(HuntingRobots, ADefusalOpensTheWaysThatNameItOnce) {
    PlayState state = robots_level(Family::Hunting);
    // The way from node 3 to node 1 starts shut at length 0. Calling open_hunt_ways directly with
    // 1 still leaves it shut, while defusing bomb 0 opens it to length 16.
    EXPECT_EQ(state.hazards.hunt.lengths[3][1], 0);
    open_hunt_ways(state, 1);
    EXPECT_EQ(state.hazards.hunt.lengths[3][1], 0);
    PlayEvents events;
    defuse_bomb(state, 0, events);
    EXPECT_EQ(state.hazards.hunt.lengths[3][1], 16);
    // The open ways are what a lost life keeps.
    EXPECT_EQ(snapshot_of(state).hunt_lengths[3][1], 16);
}

TEST(HuntingRobots, OneTouchingTheHeroGrowlsOnEveryFrame) {
    PlayState state = robots_level(Family::Hunting);
    Robot& robot = state.hazards.robots.list[0];
    // Placed at (hero.x − 4, hero.y − 2), the robot is on the hero; one frame passes first so that
    // the slots show it.
    robot = robot_at(state.hero.x - 4, state.hero.y - 2);  // on him
    robot.visible = true;
    frames(state, 1, false);  // the slots now show it
    std::vector<std::uint8_t> pitches;
    for (int i = 0; i < 3; ++i) {
        const std::uint16_t lfsr = state.lfsr;
        const PlayEvents events = frames(state, 1, false);
        ASSERT_EQ(events.count(EventCode::HuntTurn), 1u);
        for (const PlayEvent& e : events) {
            if (e.code() == EventCode::HuntTurn) {
                // Each frame raises one HuntTurn, whose byte is the low byte of the next value of
                // the shift register read at the start of that frame.
                EXPECT_EQ(e.byte(), static_cast<std::uint8_t>(lfsr_next(lfsr)));
            }
        }
    }
    EXPECT_TRUE(hero_dying(state));
}

}  // namespace
}  // namespace zipfoot
