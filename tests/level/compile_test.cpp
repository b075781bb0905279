/*
 * Tests compile(), which takes a LevelEntry whose source points at a LevelDef and returns either a
 * CompiledLevel or a refusal string that starts with the entry's name. Most tests copy the valid
 * small_def and test_entry, let one Case change break a single rule, and use run_cases to compare
 * the message; an empty expected message means the level must compile. Helpers such as two_robots,
 * dragons, gunmen and hunt build the setups that several rules share. Later tests compile valid
 * levels through compiled() and check what the result holds: hidden bombs, ladder and slide
 * columns, start position, colours and custom levels. Both compile_message and compiled store
 * def's address in the entry, so def must outlive the call.
 */
#include "level/compile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/level_table.h"

namespace zipfoot {
namespace {

using enum PieceKind;
using Op = PathStep;

// Each path step is {op, a, b}, and these short names keep the literal paths below readable. A
// walk reads {WALK, steps, direction}, a jump {JUMP_OP, target step, 0} and a branch {BRANCH,
// quadrant, target step}, as the refusals for 0 steps, direction 12, jumps out of the path and
// quadrant 4 show.
constexpr std::uint8_t WAIT_OP = path_op::Wait;
constexpr std::uint8_t WALK = path_op::Walk;
constexpr std::uint8_t BRANCH = path_op::Branch;
constexpr std::uint8_t DRAGON_JUMP = path_op::DragonJump;
constexpr std::uint8_t JUMP_OP = path_op::Jump;

// A small level that keeps every rule: a floor, a ladder up to a walkway,
// two bombs on the floor and one on the walkway, one dart.
LevelDef small_def() {
    // Each piece is {kind, x, y, step x, step y, count}: the NoWalkway case later starts at x 8
    // with step 7 and is refused at its second unit, x 15. Every x here is even, and each off-grid
    // refusal below uses an odd x.
    return {
        .pieces = {{Walkway, 8, 176, 8, 0, 38},
                   {Walkway, 8, 136, 8, 0, 12},
                   {Ladder, 48, 128, 0, 8, 6}},
        .bombs = {{112, 170}, {200, 170}, {16, 130}},
        .start = {16, 176},
    };
}

// Paths each family accepts.
std::vector<PathStep> plain_path() {
    // Walks 10 steps in direction 1, waits, walks 10 in direction 3 and waits; the final {WAIT_OP}
    // leaves its other fields zero. A plain robot is refused when its path has no wait, while
    // barrels accept such a path.
    return {{WALK, 10, 1}, {WAIT_OP, 0, 0}, {WALK, 10, 3}, {WAIT_OP}};
}
// Step 0 branches to step 3 when the hero's quadrant is 0. Otherwise steps 1-2 walk 4 in direction
// 1 and jump back to 0, and steps 3-4 walk 4 in direction 3 and jump back to 0, so each loop
// passes a walk.
std::vector<PathStep> patrol_path() {
    return {{BRANCH, 0, 3}, {WALK, 4, 1}, {JUMP_OP, 0, 0}, {WALK, 4, 3}, {JUMP_OP, 0, 0}};
}
// Walks 5 steps each way with a dragon jump between, then jumps from step 3 back to 0; with steps
// 0-3 only, a restart step of 4 falls outside the path.
std::vector<PathStep> dragon_path() {
    return {{WALK, 5, 1}, {DRAGON_JUMP, 0, 0}, {WALK, 5, 3}, {JUMP_OP, 0, 0}};
}

// Both robots share one path and start at step 0, the last field, which start_step overrides in
// one case. Their x values 100 and 200 are even, so a robot rule, not the grid, decides each case
// unless a case moves them.
void two_robots(LevelDef& def, const std::vector<PathStep>& path) {
    def.robots = {{100, 150, path, 3, 0}, {200, 150, path, 7, 0}};
}

// Builds a dragon level: two robots on the dragon path, a spear (one bullet stepping (6, 0) plus a
// non-empty arc) and one stair of 4 pieces at even x 40. Breaking any one part gives the dragon,
// spear or stair message; the compiling case pairs it with 0 darts.
void dragons(LevelDef& def) {
    two_robots(def, dragon_path());
    def.foes =
        FoeSet{.kind = FoeKind::Dragons, .restart = {-24, 102}, .points = 50, .stair_every = 4};
    def.weapon = WeaponDef{.step = {6, 0}, .bullets = 1};
    def.spear_arc = {-2, 0, -2, 0, 2, 0, 2};
    def.stairs = {{40, 96, 4}};
}

// Builds a gunmen level on the patrol path with weapon kind 1, which the message calls level 26's
// gun; kind 0 or added stairs are refused, and the compiling case pairs it with 0 darts.
void gunmen(LevelDef& def) {
    two_robots(def, patrol_path());
    def.foes =
        FoeSet{.kind = FoeKind::Gunmen, .restart = {372, 126}, .restart_step = 1, .points = 100};
    def.weapon = WeaponDef{.step = {6, 3}, .bullets = 1, .kind = 1};
}

// Three nodes in an L: (100, 130) right 10 steps to (140, 130), and from
// there down 20 steps to (140, 170); a bomb opens the way back left.
void hunt(LevelDef& def) {
    // Each node is {x, y, lengths for four directions}. Following the comment's geometry, 10 steps
    // in direction 1 span the 40 px from x 100 to 140, and 20 steps in direction 2 span the 40 px
    // from y 130 to 170; a length of 9 stops at x 136, between nodes, and is refused.
    def.hunt_graph.nodes = {
        {100, 130, {0, 10, 0, 0}}, {140, 130, {0, 0, 20, 0}}, {140, 170, {0, 0, 0, 0}}};
    // The way walks 10 steps in direction 3 from node 1, reaching x 140 - 40 = 100, node 0. A
    // length of 11 lands on x 96, off the graph, and naming node 3 or bomb 3 is refused.
    def.hunt_graph.ways = {{1, 1, 3, 10}};
    // Hunting robots have empty paths and must start on a node: (100, 130) is node 0 and (140,
    // 170) is node 2.
    def.robots = {{100, 130, {}, 7, 0}, {140, 170, {}, 7, 0}};
}

// One table row: a label, a change applied to fresh copies of the small level and its entry, and
// the whole message compile must return.
struct Case {
    // Streamed after a failed comparison so the failing row is named.
    const char* what;
    std::function<void(LevelDef&, LevelEntry&)> change;
    std::string message;  // empty: the level compiles
};

// Copies the entry and points its BuiltIn source at def by address, so def must stay alive through
// compile. Returns the refusal text, or an empty string when compile gives a level, which is how
// compiling rows match "".
std::string compile_message(const LevelDef& def, const LevelEntry& base) {
    LevelEntry entry = base;
    entry.source.value = LevelSource::BuiltIn{&def};
    const auto result = compile(entry);
    if (const std::string* message = std::get_if<std::string>(&result)) return *message;
    return {};
}

// The name TEST opens every expected message, and the single dart is the "1 darts" those messages
// quote; most sprite budgets add these darts to a group's sprites against 7 in all.
LevelEntry test_entry() {
    LevelEntry entry;
    entry.name = "TEST";
    entry.darts = 1;
    entry.colors = {5, 6, 9};
    return entry;
}

// Each row starts from new copies, so no change leaks into the next row; a mismatch prints both
// messages and the row's label.
void run_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        LevelDef def = small_def();
        LevelEntry entry = test_entry();
        c.change(def, entry);
        EXPECT_EQ(compile_message(def, entry), c.message) << c.what;
    }
}

// The baseline every table relies on: since each row changes this level in one way, the message it
// gets can be pinned on that change.
TEST(Compile, TheSmallLevelCompiles) {
    EXPECT_EQ(compile_message(small_def(), test_entry()), "");
}

// One row per rule: the small level broken in one way, and the message.
TEST(Compile, EveryRuleRefusesWithItsMessage) {
    // Rows are independent, and each expected message quotes the values its change brought in,
    // such as x 201 or goal 0.
    run_cases({
        {"no bombs", [](LevelDef& d, LevelEntry&) { d.bombs.clear(); }, "TEST: no bombs"},
        {"zone codes",
         [](LevelDef& d, LevelEntry&) {
             // Two codes for three bombs; the code count has to match the bomb count.
             d.zone_codes = std::vector<std::uint8_t>{1, 2};
         },
         "TEST: a zone code for each of its 3 bombs"},
        {"bomb off the grid", [](LevelDef& d, LevelEntry&) { d.bombs[1].x = 201; },
         "TEST: bomb at x 201 is off the double-wide pixel grid"},
        {"piece off the grid", [](LevelDef& d, LevelEntry&) { d.pieces[2].x = 49; },
         "TEST: Ladder at x 49 is off the double-wide pixel grid"},
        {"change piece stepping off the grid",
         [](LevelDef& d, LevelEntry&) {
             // The first unit at x 8 is on the grid and the second at 8 + 7 = 15 is not, so every
             // unit of a change piece is checked, not only its start.
             d.bombs[0].changes = {{NoWalkway, 8, 176, 7, 0, 2}};
         },
         "TEST: NoWalkway at x 15 is off the double-wide pixel grid"},
        {"dropped piece off its grid",
         [](LevelDef& d, LevelEntry&) {
             // x 100 is not a multiple of 8 (12 × 8 = 96, 13 × 8 = 104), so the dropped piece is
             // refused although y 100 is in range.
             d.bombs[0].kind = bomb::DropsPiece{{100, 100}};
         },
         "TEST: the bomb at (112, 170) drops a piece from (100, 100): x a multiple of 8, in "
         "the play area, y 0-175"},
        {"dropped piece below the walkways",
         [](LevelDef& d, LevelEntry&) {
             // x 104 is 13 × 8 and passes, but y 176 is one past the 0-175 range.
             d.bombs[0].kind = bomb::DropsPiece{{104, 176}};
         },
         "TEST: the bomb at (112, 170) drops a piece from (104, 176): x a multiple of 8, in "
         "the play area, y 0-175"},
        {"hidden bomb only its own change draws",
         [](LevelDef& d, LevelEntry&) {
             // Bomb 0 rings its own place, and the bomb pushed at the same spot gives that ring
             // another bomb to stand on. The ring rule therefore passes, and the hidden-bomb rule
             // refuses, because the only change drawing that place belongs to a bomb standing
             // there.
             d.bombs[0].changes = {{Bomb, 112, 170, 0, 0, 1}};
             d.bombs.push_back({112, 170});
         },
         "TEST: the hidden bomb at (112, 170) is never drawn"},
        {"slide column too far from its rope",
         [](LevelDef& d, LevelEntry&) {
             // The rope sits at x 100, and a column at 108 is 8 px away, beyond the 4 px allowed.
             d.pieces.push_back({DownRope, 100, 100, 0, 8, 4});
             d.slide_columns = {{108, 100}};
         },
         "TEST: slide columns [(108, 100)] for the down-ropes at [(100, 100)] (one each, a "
         "multiple of 4, within 4 px)"},
        {"a ring where no bomb is",
         [](LevelDef& d, LevelEntry&) {
             // No bomb stands at (50, 50), so the ring there has nothing to reveal.
             d.bombs[0].changes = {{Bomb, 50, 50, 0, 0, 1}};
         },
         "TEST: the bomb at (112, 170) draws a ring at (50, 50), where no other bomb is"},
        {"pieces to carry without a build site",
         [](LevelDef& d, LevelEntry&) { d.bombs[2].kind = bomb::GivesPiece{}; },
         "TEST: bombs that give a piece to carry need a build site, and a build site needs "
         "them"},
        {"goal of 0", [](LevelDef& d, LevelEntry&) { d.goal = 0; },
         "TEST: a goal of 0 bombs of 3 (1 to all, or None)"},
        {"falling bombs",
         [](LevelDef& d, LevelEntry&) {
             // Eight is one past the 1-7 range.
             d.falling_bombs = FallingBombs{8, 2};
         },
         "TEST: 8 falling bombs (1-7, or None)"},
        {"bats over the budget",
         [](LevelDef& d, LevelEntry& e) {
             // Three bats plus 5 darts make 8 sprites, one over 7; the same bats with 4 darts
             // compile in the last table.
             d.fliers = Fliers{{{40, 40}, {80, 40}, {120, 40}}, {12, flier::Hanging{3}}};
             e.darts = 5;
         },
         "TEST: 3 bats (Hanging) with 5 darts (1 or more, 7 sprites in all, waking every 1 "
         "bomb or more)"},
        {"hail with falling bombs",
         [](LevelDef& d, LevelEntry&) {
             // Hail rules out falling bombs even when each count alone is in range.
             d.hail = 2;
             d.falling_bombs = FallingBombs{1, 2};
         },
         "TEST: 2 hailstones with 1 darts (1 or more, 7 sprites in all, no falling bombs, gun "
         "or saucers)"},
        {"burning floors with a gun",
         [](LevelDef& d, LevelEntry&) {
             // Burning floors go with jumps, and a gun here takes the jump's place, so the two
             // can't meet.
             d.burning = hot_work_burning();
             d.weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8};
         },
         "TEST: floors that burn with jumps, and a gun in place of the jump"},
        {"gun of 8 bullets",
         [](LevelDef& d, LevelEntry&) {
             // Eight bullets exceed 1-7; the step (6, 3) itself is valid.
             d.weapon = WeaponDef{.step = {6, 3}, .bullets = 8};
         },
         "TEST: a gun of 8 bullets stepping (6, 3) (1-7 bullets, steps over 0; a spear: one, "
         "an arc, no lines)"},
        {"saucers over the budget",
         [](LevelDef& d, LevelEntry&) {
             // One dart, 3 bullets and 4 saucers make 8 sprites; the compiling gun-and-saucers
             // case drops darts to 0 and fits 7. SaucerSet's middle field is the count, as the
             // 0-saucer case shows.
             d.weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8};
             d.saucers = SaucerSet{25, 4, 7};
         },
         "TEST: 4 saucers with 3 bullets (1 or more, 7 sprites in all)"},
        {"sparks that never step",
         [](LevelDef& d, LevelEntry&) {
             // The second field, 0 here, is the step interval; the sparks that compile use 3.
             d.sparks = SparkSet{3, 0, 80};
         },
         "TEST: 3 sparks with 1 darts (1 or more, 7 sprites in all, a step every 1 or more "
         "frames, a freeze of 1 or more, no other sprites)"},
        {"clones over the budget", [](LevelDef& d, LevelEntry&) { d.clones = 7; },
         "TEST: 7 clones with 1 darts (1 or more, 7 sprites in all, no other sprites)"},
        {"movers on a leg of no steps",
         [](LevelDef& d, LevelEntry&) {
             // The second leg moves (2, 0) for 0 steps, and each leg needs 1 step or more; legs
             // read {step x, step y, steps}.
             d.movers =
                 MoverSet{.motion = MoverPath{{{0, 1, 96}, {2, 0, 0}}}, .movers = {{72, 80, 7, 0}}};
         },
         "TEST: movers on sprites after the 1 darts, on a path of legs of 1 step or more (each "
         "reading one) or bouncing between turns they reach, and no other sprites"},
        {"running bombs on 33 places",
         [](LevelDef& d, LevelEntry&) {
             d.bombs.clear();
             // Thirty-three places, x 8 to 264 in steps of 8, exceed the 32 plain places running
             // bombs allow; the clear above leaves only these.
             for (int i = 0; i < 33; ++i) d.bombs.push_back({8 + 8 * i, 10});
             d.running_bombs = RunningBombs{12, 4, 8};
         },
         "TEST: 12 running bombs on 33 places (1 to all, at most 32 plain places, no goal)"},
        {"a running bomb's place off its grid",
         [](LevelDef& d, LevelEntry&) {
             // x 202 is even, so the bomb passes the grid rule, but a running-bomb place needs x a
             // multiple of 4 and 202 = 4 × 50 + 2.
             d.bombs[1].x = 202;
             d.running_bombs = RunningBombs{2, 1, 8};
         },
         "TEST: a running bomb's place at (202, 170): x a multiple of 4, y even, in the play "
         "area"},
        {"bomb sprites with saucers",
         [](LevelDef& d, LevelEntry&) {
             // Bomb sprites and saucers may not share a level; the gun is added only so the
             // saucers have bullets.
             d.bomb_sprites = BombSpriteSet{.places = {{104, 32}}, .bars = {{0x1FFFFF, 0}}};
             d.weapon = WeaponDef{.step = {6, 3}, .bullets = 1};
             d.saucers = SaucerSet{25, 1, 7};
         },
         "TEST: 1 bomb sprites with 1 darts (1 or more, 7 sprites in all, no saucers)"},
        {"dragons with a gun",
         [](LevelDef& d, LevelEntry&) {
             // Clearing the arc and giving the step a y of 3 turns the spear into an ordinary gun,
             // which dragons refuse.
             dragons(d);
             d.spear_arc.clear();
             d.weapon->step.y = 3;
         },
         "TEST: 2 dragons need the spear, 7 sprites in all with 1 darts, no saucers, and a "
         "stair every 1 or more hits"},
        {"a spear without dragons",
         [](LevelDef& d, LevelEntry&) {
             // One bullet stepping (6, 0) with an arc is a spear, and a spear without dragons is
             // refused.
             d.weapon = WeaponDef{.step = {6, 0}, .bullets = 1};
             d.spear_arc = {-2, 0, 2};
         },
         "TEST: a spear needs dragons"},
        {"gunmen with an ordinary gun",
         [](LevelDef& d, LevelEntry&) {
             // Kind 0 is the ordinary gun; gunmen need kind 1.
             gunmen(d);
             d.weapon->kind = 0;
         },
         "TEST: 2 gunmen need level 26's gun, 8 sprites in all with 1 darts, their bullets and "
         "the stray, no saucers or stairs"},
        {"a stair of no pieces",
         [](LevelDef& d, LevelEntry&) {
             // A stair of count 0 has no pieces; its x 40 is still even.
             dragons(d);
             d.stairs[0].count = 0;
         },
         "TEST: a stair off the double-wide pixel grid or of no pieces"},
        {"robot off the grid",
         [](LevelDef& d, LevelEntry&) {
             // Only robot 1 moves, to odd x 201.
             two_robots(d, plain_path());
             d.robots[1].x = 201;
         },
         "TEST: robot at x 201 is off the double-wide pixel grid"},
        {"robot with an empty path",
         [](LevelDef& d, LevelEntry&) {
             // Robot 1's path is emptied while robot 0 keeps plain_path, so the message names
             // (200, 150).
             two_robots(d, plain_path());
             d.robots[1].path.clear();
         },
         "TEST: robot at (200, 150) has an empty path or a walk of 0 steps"},
        {"robot jumping out of its path",
         [](LevelDef& d, LevelEntry&) {
             two_robots(d, plain_path());
             // The appended jump is itself step 4, so targeting 4 makes a loop of jumps with no
             // walk.
             d.robots[0].path.push_back({JUMP_OP, 4, 0});
         },
         "TEST: robot at (100, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"plain robot that never waits",
         [](LevelDef& d, LevelEntry&) {
             // Two walks and no wait: refused for a plain robot, though the same path compiles for
             // barrels.
             two_robots(d, {{WALK, 10, 1}, {WALK, 10, 3}});
         },
         "TEST: robot at (100, 150): a patrol's robots, dragons and barrels never wait, and "
         "only the first two look where the hero is"},
        {"patrol with a clock of 0",
         [](LevelDef& d, LevelEntry&) {
             // The second PatrolDef field is the clock; 0 frames is refused, while 4 compiles.
             two_robots(d, patrol_path());
             d.patrol = PatrolDef{{160, 94}, 0};
         },
         "TEST: a patrol needs robots and a clock of 1 or more frames"},
        {"barrels of a patrol",
         [](LevelDef& d, LevelEntry&) {
             // Barrels can't share a level with a patrol even though both have robots.
             two_robots(d, patrol_path());
             d.patrol = PatrolDef{{160, 94}, 4};
             d.barrels = BarrelDef{1, 2};
         },
         "TEST: barrels need robots, and are neither a patrol nor dragons"},
        {"hunting robot off the nodes",
         [](LevelDef& d, LevelEntry&) {
             // x 150 lies between nodes 0 and 1, so robot 1 no longer starts on a node.
             hunt(d);
             d.robots[1].x = 150;
         },
         "TEST: 2 hunting robots with 1 darts (1 or more, 7 sprites in all), no paths, each "
         "starting on a node, and not a patrol, dragons or barrels"},
        {"hunt walk off the graph",
         [](LevelDef& d, LevelEntry&) {
             // Nine steps in direction 1 from x 100 stop at x 136, where there is no node.
             hunt(d);
             d.hunt_graph.nodes[0].lengths[1] = 9;
         },
         "TEST: a hunt's walk of 9 from node 0 in direction 1 ends off the graph"},
        {"hunt way opened by no bomb",
         [](LevelDef& d, LevelEntry&) {
             // The level has 3 bombs, and a way opened by bomb 3 is refused as a bomb it hasn't.
             hunt(d);
             d.hunt_graph.ways[0].bomb = 3;
         },
         "TEST: a hunt's way opened by a bomb the level hasn't"},
    });
}

// Rules of this game beyond the list above, each keeping play inside its
// tables and its eight sprite slots.
TEST(Compile, SafetyRulesRefuseWithTheirMessages) {
    // Each row breaks a limit that keeps play inside the game's tables or its eight sprite slots.
    run_cases({
        {"too many darts", [](LevelDef&, LevelEntry& e) { e.darts = 8; },
         "TEST: 8 sprites in all with 8 darts (7 at most)"},
        {"plain robots over the budget",
         [](LevelDef& d, LevelEntry& e) {
             // Four darts plus four copies of the plain robot make 8 sprites, one over 7.
             e.darts = 4;
             two_robots(d, plain_path());
             d.robots.push_back(d.robots[0]);
             d.robots.push_back(d.robots[0]);
         },
         "TEST: 8 sprites in all with 4 darts (7 at most)"},
        {"treasure picture 8",
         [](LevelDef& d, LevelEntry&) {
             // The seventh field is the treasure picture; 7 compiles in the last table and 8 is
             // refused.
             d.pieces.push_back({Treasure, 40, 40, 0, 0, 1, 8});
         },
         "TEST: treasure picture 8 at (40, 40) is not one of the eight (0-7)"},
        {"bonus box in slot 8",
         [](LevelDef& d, LevelEntry&) {
             // Slot 8 is past the 1-7 sprite slots; the same box path compiles with the default
             // slot.
             d.bonus_round = BonusRoundLink{.round = &bonus_round_entry(),
                                            .box_path = {{4, 0, 20}, {-4, 0, 20}},
                                            .box_slot = 8};
         },
         "TEST: a bonus round's box needs a path of legs of 1 step or more, and sprite slots "
         "1-7"},
        {"a walk in direction 12",
         [](LevelDef& d, LevelEntry&) {
             // Direction 12 is refused under the empty-path message, so a walk's direction is
             // checked along with its step count.
             two_robots(d, {{WALK, 10, 12}, {WAIT_OP}});
         },
         "TEST: robot at (100, 150) has an empty path or a walk of 0 steps"},
        {"a path step of op 5",
         [](LevelDef& d, LevelEntry&) {
             // Op 5 is none of the path ops and shares that message.
             two_robots(d, {{WALK, 10, 1}, {WAIT_OP}, {5, 0, 0}});
         },
         "TEST: robot at (100, 150) has an empty path or a walk of 0 steps"},
        {"a foe restarting outside its path",
         [](LevelDef& d, LevelEntry&) {
             // The dragon path has steps 0-3, so restarting at step 4 is an entry out of the path.
             dragons(d);
             d.foes->restart_step = 4;
         },
         "TEST: robot at (100, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"door of a bomb sprite that isn't there",
         [](LevelDef& d, LevelEntry&) {
             // The same door compiles with four places later; with one place it is refused under
             // the bomb-sprite message.
             d.bomb_sprites = BombSpriteSet{.places = {{104, 32}}, .bars = {{0x1FFFFF, 0}}};
             d.bomb_sprites->door = BarDoor{3, 56, 199, 152, 2, 11};
         },
         "TEST: 1 bomb sprites with 1 darts (1 or more, 7 sprites in all, no saucers)"},
        {"a spear arc too long for its byte",
         [](LevelDef& d, LevelEntry&) {
             // 256 arc entries can't be counted in a byte, whose largest value is 255; the refusal
             // uses the gun message.
             dragons(d);
             d.spear_arc.assign(256, 0);
         },
         "TEST: a gun of 1 bullets stepping (6, 0) (1-7 bullets, steps over 0; a spear: one, "
         "an arc, no lines)"},
    });
}

TEST(Compile, TheSmallerBreachesOfEachRule) {
    run_cases({
        {"goal above the bombs", [](LevelDef& d, LevelEntry&) { d.goal = 4; },
         "TEST: a goal of 4 bombs of 3 (1 to all, or None)"},
        {"no falling bombs",
         [](LevelDef& d, LevelEntry&) {
             // Zero is below the 1-7 range.
             d.falling_bombs = FallingBombs{0, 2};
         },
         "TEST: 0 falling bombs (1-7, or None)"},
        {"birds without places",
         [](LevelDef& d, LevelEntry&) {
             // Roosting birds with no places count as 0 bats, below 1.
             d.fliers = Fliers{{}, {5, flier::Roosting{}}};
         },
         "TEST: 0 bats (Roosting) with 1 darts (1 or more, 7 sprites in all, waking every 1 "
         "bomb or more)"},
        {"bats that never wake",
         [](LevelDef& d, LevelEntry&) {
             // Hanging{0} wakes every 0 bombs, that is never; 1 or more is needed.
             d.fliers = Fliers{{{40, 40}}, {12, flier::Hanging{0}}};
         },
         "TEST: 1 bats (Hanging) with 1 darts (1 or more, 7 sprites in all, waking every 1 "
         "bomb or more)"},
        {"no hailstones", [](LevelDef& d, LevelEntry&) { d.hail = 0; },
         "TEST: 0 hailstones with 1 darts (1 or more, 7 sprites in all, no falling bombs, gun "
         "or saucers)"},
        {"gun with no vertical step",
         [](LevelDef& d, LevelEntry&) {
             // Without dragons, a (6, 0) step is a gun with no vertical step, refused because
             // steps must be over 0.
             d.weapon = WeaponDef{.step = {6, 0}, .bullets = 3};
         },
         "TEST: a gun of 3 bullets stepping (6, 0) (1-7 bullets, steps over 0; a spear: one, "
         "an arc, no lines)"},
        {"spear of two bullets",
         [](LevelDef& d, LevelEntry&) {
             // A spear must be exactly one bullet.
             dragons(d);
             d.weapon->bullets = 2;
         },
         "TEST: a gun of 2 bullets stepping (6, 0) (1-7 bullets, steps over 0; a spear: one, "
         "an arc, no lines)"},
        {"no saucers",
         [](LevelDef& d, LevelEntry&) {
             // Zero saucers is below 1.
             d.weapon = WeaponDef{.step = {6, 3}, .bullets = 3};
             d.saucers = SaucerSet{25, 0, 7};
         },
         "TEST: 0 saucers with 3 bullets (1 or more, 7 sprites in all)"},
        {"sparks with bats",
         [](LevelDef& d, LevelEntry&) {
             // Sparks allow no other sprites, bats included.
             d.sparks = SparkSet{3, 3, 80};
             d.fliers = Fliers{{{40, 40}}, {12, flier::Hanging{3}}};
         },
         "TEST: 3 sparks with 1 darts (1 or more, 7 sprites in all, a step every 1 or more "
         "frames, a freeze of 1 or more, no other sprites)"},
        {"clones with hail",
         [](LevelDef& d, LevelEntry&) {
             // Clones allow no other sprites, hail included.
             d.clones = 2;
             d.hail = 1;
         },
         "TEST: 2 clones with 1 darts (1 or more, 7 sprites in all, no other sprites)"},
        {"movers starting on a leg that isn't there",
         [](LevelDef& d, LevelEntry&) {
             // The path has only leg 0, so a mover starting on leg 1 starts on a leg that isn't
             // there.
             d.movers = MoverSet{.motion = MoverPath{{{0, 1, 96}}}, .movers = {{72, 80, 7, 1}}};
         },
         "TEST: movers on sprites after the 1 darts, on a path of legs of 1 step or more (each "
         "reading one) or bouncing between turns they reach, and no other sprites"},
        {"movers bouncing past a turn they never meet",
         [](LevelDef& d, LevelEntry&) {
             // x starts at 152 and steps by -4, reaching 96 after 14 steps but never 98, since 152
             // - 98 = 54 is not a multiple of 4; the same movers compile with the turn at 96.
             d.movers = MoverSet{.motion = MoverBounce{{-4, -1}, {98, 208}, {24, 84}},
                                 .movers = {{152, 84, 6}, {152, 102, 6}}};
         },
         "TEST: movers on sprites after the 1 darts, on a path of legs of 1 step or more (each "
         "reading one) or bouncing between turns they reach, and no other sprites"},
        {"movers with falling bombs",
         [](LevelDef& d, LevelEntry&) {
             // Movers allow no falling bombs.
             d.movers = MoverSet{.motion = MoverPath{{{0, 1, 96}}}, .movers = {{72, 80, 7, 0}}};
             d.falling_bombs = FallingBombs{1, 2};
         },
         "TEST: movers on sprites after the 1 darts, on a path of legs of 1 step or more (each "
         "reading one) or bouncing between turns they reach, and no other sprites"},
        {"running bombs with a goal",
         [](LevelDef& d, LevelEntry&) {
             // Running bombs may not have a goal.
             d.running_bombs = RunningBombs{2, 1, 8};
             d.goal = 2;
         },
         "TEST: 2 running bombs on 3 places (1 to all, at most 32 plain places, no goal)"},
        {"more running bombs than places",
         [](LevelDef& d, LevelEntry&) {
             // Four running bombs, but only 3 places.
             d.running_bombs = RunningBombs{4, 1, 8};
         },
         "TEST: 4 running bombs on 3 places (1 to all, at most 32 plain places, no goal)"},
        {"running bombs on bonus places",
         [](LevelDef& d, LevelEntry&) {
             // Bomb 0 becomes a Bonus, so not every place is plain; 2 running bombs fit 3 places,
             // yet the same message refuses.
             d.running_bombs = RunningBombs{2, 1, 8};
             d.bombs[0].kind = bomb::Bonus{500};
         },
         "TEST: 2 running bombs on 3 places (1 to all, at most 32 plain places, no goal)"},
        {"no bomb sprites shown",
         [](LevelDef& d, LevelEntry&) {
             // No bars are given, and the message counts 0 bomb sprites despite the one place.
             d.bomb_sprites = BombSpriteSet{.places = {{104, 32}}};
         },
         "TEST: 0 bomb sprites with 1 darts (1 or more, 7 sprites in all, no saucers)"},
        {"dragons that never build a stair",
         [](LevelDef& d, LevelEntry&) {
             // stair_every 0 means no stair is ever built.
             dragons(d);
             d.foes->stair_every = 0;
         },
         "TEST: 2 dragons need the spear, 7 sprites in all with 1 darts, no saucers, and a "
         "stair every 1 or more hits"},
        {"gunmen with stairs",
         [](LevelDef& d, LevelEntry&) {
             // Gunmen allow no stairs.
             gunmen(d);
             d.stairs = {{40, 96, 4}};
         },
         "TEST: 2 gunmen need level 26's gun, 8 sprites in all with 1 darts, their bullets and "
         "the stray, no saucers or stairs"},
        {"a stair off the grid",
         [](LevelDef& d, LevelEntry&) {
             // x 41 is odd.
             dragons(d);
             d.stairs[0].x = 41;
         },
         "TEST: a stair off the double-wide pixel grid or of no pieces"},
        {"robot walk of 0 steps",
         [](LevelDef& d, LevelEntry&) {
             // A walk of 0 steps.
             two_robots(d, {{WALK, 0, 1}, {WAIT_OP}});
         },
         "TEST: robot at (100, 150) has an empty path or a walk of 0 steps"},
        {"robot starting outside its path",
         [](LevelDef& d, LevelEntry&) {
             // plain_path has steps 0-3, so start step 4 is outside it.
             two_robots(d, plain_path());
             d.robots[1].start_step = 4;
         },
         "TEST: robot at (200, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"robot looping on jumps",
         [](LevelDef& d, LevelEntry&) {
             // Step 2 jumps to 3 and step 3 jumps back to 2, cycling without a walk.
             two_robots(d, {{WALK, 10, 1}, {WAIT_OP}, {JUMP_OP, 3, 0}, {JUMP_OP, 2, 0}});
         },
         "TEST: robot at (100, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"robot whose waits loop when released",
         [](LevelDef& d, LevelEntry&) {
             // Step 2 jumps to step 1, the wait, so once released the robot comes back to the wait
             // with no walk between.
             two_robots(d, {{WALK, 10, 1}, {WAIT_OP}, {JUMP_OP, 1, 0}});
         },
         "TEST: robot at (100, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"patrol looping while the hero is in one quadrant",
         [](LevelDef& d, LevelEntry&) {
             // In quadrant 3, step 0 branches to step 2, which jumps to 0 again, so the robot
             // never walks while the hero stays there.
             two_robots(d, {{BRANCH, 3, 2}, {WALK, 4, 1}, {JUMP_OP, 0, 0}});
             d.patrol = PatrolDef{{160, 94}, 4};
         },
         "TEST: robot at (100, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"branch on a quadrant that isn't one",
         [](LevelDef& d, LevelEntry&) {
             // Quadrant 4 is refused, while the paths that compile use quadrant 0.
             two_robots(d, {{BRANCH, 4, 1}, {WALK, 4, 1}});
             d.patrol = PatrolDef{{160, 94}, 4};
         },
         "TEST: robot at (100, 150) has a jump or entry out of its path, or a loop of jumps "
         "with no walk"},
        {"plain robot branching",
         [](LevelDef& d, LevelEntry&) {
             // A plain robot may not branch.
             two_robots(d, {{WALK, 10, 1}, {WAIT_OP}, {BRANCH, 0, 0}});
         },
         "TEST: robot at (100, 150): a patrol's robots, dragons and barrels never wait, and "
         "only the first two look where the hero is"},
        {"patrol robot waiting",
         [](LevelDef& d, LevelEntry&) {
             // Patrol robots never wait, and plain_path waits twice.
             two_robots(d, plain_path());
             d.patrol = PatrolDef{{160, 94}, 4};
         },
         "TEST: robot at (100, 150): a patrol's robots, dragons and barrels never wait, and "
         "only the first two look where the hero is"},
        {"dragon branching",
         [](LevelDef& d, LevelEntry&) {
             // Robot 1 gets the branching patrol path, which dragons refuse, so the message names
             // (200, 150).
             dragons(d);
             d.robots[1].path = patrol_path();
         },
         "TEST: robot at (200, 150): a patrol's robots, dragons and barrels never wait, and "
         "only the first two look where the hero is"},
        {"barrel robot with a dragon jump",
         [](LevelDef& d, LevelEntry&) {
             // Barrel robots refuse the dragon jump.
             two_robots(d, dragon_path());
             d.barrels = BarrelDef{1, 2};
         },
         "TEST: robot at (100, 150): a patrol's robots, dragons and barrels never wait, and "
         "only the first two look where the hero is"},
        {"patrol without robots",
         [](LevelDef& d, LevelEntry&) {
             // small_def has no robots.
             d.patrol = PatrolDef{{160, 94}, 4};
         },
         "TEST: a patrol needs robots and a clock of 1 or more frames"},
        {"barrels without robots",
         [](LevelDef& d, LevelEntry&) {
             // small_def has no robots for the barrels either.
             d.barrels = BarrelDef{1, 2};
         },
         "TEST: barrels need robots, and are neither a patrol nor dragons"},
        {"hunting robot with a path",
         [](LevelDef& d, LevelEntry&) {
             // Hunting robots must have empty paths.
             hunt(d);
             d.robots[0].path = plain_path();
         },
         "TEST: 2 hunting robots with 1 darts (1 or more, 7 sprites in all), no paths, each "
         "starting on a node, and not a patrol, dragons or barrels"},
        {"hunt way from a node that isn't there",
         [](LevelDef& d, LevelEntry&) {
             // The nodes are 0-2, so node 3 is not there.
             hunt(d);
             d.hunt_graph.ways[0].node = 3;
         },
         "TEST: a hunt's walk of 10 from node 3 in direction 3 ends off the graph"},
        {"hunt way ending off the graph",
         [](LevelDef& d, LevelEntry&) {
             // Eleven steps back from x 140, at 4 px each, reach 96, past node 0 at 100.
             hunt(d);
             d.hunt_graph.ways[0].length = 11;
         },
         "TEST: a hunt's walk of 11 from node 1 in direction 3 ends off the graph"},
        {"a build site without pieces to carry",
         [](LevelDef& d, LevelEntry&) {
             // A build site with no bomb giving a piece; the same site compiles once a bomb does.
             d.build_site = BuildSite{{156, 70}, {152, 72}, {0, -8}, 8, Ladder};
         },
         "TEST: bombs that give a piece to carry need a build site, and a build site needs "
         "them"},
        {"a build site off the grid",
         [](LevelDef& d, LevelEntry&) {
             // Bomb 2 gives the piece, so the pairing holds and the odd ladder x 151 is what is
             // refused.
             d.bombs[2].kind = bomb::GivesPiece{};
             d.build_site = BuildSite{{156, 70}, {151, 72}, {0, -8}, 8, Ladder};
         },
         "TEST: Ladder at x 151 is off the double-wide pixel grid"},
        {"a ring on its own bomb",
         [](LevelDef& d, LevelEntry&) {
             // A ring may not sit on the bomb that draws it.
             d.bombs[0].changes = {{Bomb, 112, 170, 0, 0, 1}};
         },
         "TEST: the bomb at (112, 170) draws a ring at (112, 170), where no other bomb is"},
        {"a second ring of a piece where no bomb is",
         [](LevelDef& d, LevelEntry&) {
             // Two units 80 px apart land at 112 and 192; bomb 0 stands at 112 but none at 192, so
             // the message quotes (192, 170).
             d.bombs[2].changes = {{Bomb, 112, 170, 80, 0, 2}};
         },
         "TEST: the bomb at (16, 130) draws a ring at (192, 170), where no other bomb is"},
        {"one slide column for two ropes",
         [](LevelDef& d, LevelEntry&) {
             // Ropes at 100, and at 200 through bomb 0's change, need a column each; one column
             // leaves 200 without, and the message lists both ropes.
             d.pieces.push_back({DownRope, 100, 100, 0, 8, 4});
             d.bombs[0].changes = {{DownRope, 200, 100, 0, 8, 4}};
             d.slide_columns = {{100, 100}};
         },
         "TEST: slide columns [(100, 100)] for the down-ropes at [(100, 100), (200, 100)] (one "
         "each, a multiple of 4, within 4 px)"},
        {"slide column off its grid",
         [](LevelDef& d, LevelEntry&) {
             // 102 is within 2 px of the rope but not a multiple of 4.
             d.pieces.push_back({DownRope, 100, 100, 0, 8, 4});
             d.slide_columns = {{102, 100}};
         },
         "TEST: slide columns [(102, 100)] for the down-ropes at [(100, 100)] (one each, a "
         "multiple of 4, within 4 px)"},
    });
}

// Levels that use each group the way the built-in levels do all compile.
TEST(Compile, GroupsUsedWithinTheRulesCompile) {
    // Each row must compile, so an empty message is the pass.
    run_cases({
        {"three bats and four darts",
         [](LevelDef& d, LevelEntry& e) {
             // Three bats plus 4 darts make 7 sprites, the whole budget.
             d.fliers = Fliers{{{40, 40}, {80, 40}, {120, 40}}, {12, flier::Hanging{3}}};
             e.darts = 4;
         },
         ""},
        {"plain robots", [](LevelDef& d, LevelEntry&) { two_robots(d, plain_path()); }, ""},
        {"a patrol",
         [](LevelDef& d, LevelEntry&) {
             two_robots(d, patrol_path());
             d.patrol = PatrolDef{{160, 94}, 4};
         },
         ""},
        {"barrels",
         [](LevelDef& d, LevelEntry&) {
             // This path has no waits, which a plain robot would refuse.
             two_robots(d, {{WALK, 10, 1}, {WALK, 10, 3}});
             d.barrels = BarrelDef{1, 2};
         },
         ""},
        {"dragons",
         [](LevelDef& d, LevelEntry& e) {
             // The dragon messages count darts, and this row drops them to 0.
             dragons(d);
             e.darts = 0;
         },
         ""},
        {"gunmen",
         [](LevelDef& d, LevelEntry& e) {
             // The gunmen's 8 sprites count darts, their bullets and the stray; this row drops
             // darts to 0.
             gunmen(d);
             e.darts = 0;
         },
         ""},
        {"a hunt",
         [](LevelDef& d, LevelEntry& e) {
             // The hunt messages count darts, and this row drops them to 0.
             hunt(d);
             e.darts = 0;
         },
         ""},
        {"a gun and saucers",
         [](LevelDef& d, LevelEntry& e) {
             // Zero darts, 3 bullets and 4 saucers make 7.
             d.weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8};
             d.saucers = SaucerSet{25, 4, 7};
             e.darts = 0;
         },
         ""},
        {"sparks",
         [](LevelDef& d, LevelEntry&) {
             // Step interval 3 and no other sprites.
             d.sparks = SparkSet{3, 3, 80};
         },
         ""},
        {"seven clones",
         [](LevelDef& d, LevelEntry& e) {
             // Seven clones and 0 darts make 7.
             d.clones = 7;
             e.darts = 0;
         },
         ""},
        {"movers on a loop",
         [](LevelDef& d, LevelEntry& e) {
             // Legs (0, 1) × 96, (2, 0) × 64, (0, -1) × 96 and (-2, 0) × 64 cancel out, so the
             // path closes into a loop; the second mover starts on leg 2.
             d.movers =
                 MoverSet{.motion = MoverPath{{{0, 1, 96}, {2, 0, 64}, {0, -1, 96}, {-2, 0, 64}}},
                          .movers = {{72, 80, 7, 0}, {200, 80, 7, 2}}};
             // Two darts, with the movers on the sprites after them.
             e.darts = 2;
         },
         ""},
        {"movers bouncing",
         [](LevelDef& d, LevelEntry&) {
             // From x 152, stepping by -4, the movers reach the turn at 96 after 14 steps.
             d.movers = MoverSet{.motion = MoverBounce{{-4, -1}, {96, 208}, {24, 84}},
                                 .movers = {{152, 84, 6}, {152, 102, 6}, {152, 120, 6}},
                                 .climbable = 1,
                                 .carries = 1,
                                 .platform = 1,
                                 .colour = 6};
         },
         ""},
        {"running bombs",
         [](LevelDef& d, LevelEntry& e) {
             // Two running bombs on the 3 plain places, with no goal.
             d.running_bombs = RunningBombs{2, 4, 8};
             e.darts = 2;
         },
         ""},
        {"burning floors", [](LevelDef& d, LevelEntry&) { d.burning = hot_work_burning(); }, ""},
        {"hail", [](LevelDef& d, LevelEntry&) { d.hail = 4; }, ""},
        {"falling bombs",
         [](LevelDef& d, LevelEntry&) {
             // Three falling bombs, within 1-7.
             d.falling_bombs = FallingBombs{3, 2};
         },
         ""},
        {"a build site with pieces to carry and pointed bombs",
         [](LevelDef& d, LevelEntry&) {
             // Bomb 0 gives a piece for the build site, bomb 1 is a Bonus, and a goal of 2 stays
             // within the 3 bombs.
             d.bombs[0].kind = bomb::GivesPiece{};
             d.bombs[1].kind = bomb::Bonus{500};
             d.goal = 2;
             d.build_site = BuildSite{{156, 70}, {152, 72}, {0, -8}, 8, Ladder};
         },
         ""},
        {"treasure and prize bombs with bomb sprites",
         [](LevelDef& d, LevelEntry& e) {
             // Picture 7 is the last of 0-7; the bomb pushed at (40, 40) carries a NoTreasure
             // change there and a prize.
             d.pieces.push_back({Treasure, 40, 40, 0, 0, 1, 7});
             d.bombs.push_back({40, 40, {{NoTreasure, 40, 40, 0, 0, 1}}, bomb::Prize{500}});
             // Four places with four bars; the door refused with one place compiles here.
             d.bomb_sprites =
                 BombSpriteSet{.places = {{104, 32}, {104, 72}, {104, 112}, {104, 152}},
                               .bars = {{0x1FFFFF, 0x1FFFFF}, {3, 3}, {3, 3}, {3, 3}},
                               .points_frames = 122,
                               .door = BarDoor{3, 56, 199, 152, 2, 11},
                               .swing = BarSwing{1, 3, 11, 3},
                               .row_changes = {{1, 2, true, 3, 9}}};
             // A goal of 3 of the 4 bombs now present.
             d.goal = 3;
             e.darts = 0;
         },
         ""},
        {"a bonus round link",
         [](LevelDef& d, LevelEntry&) {
             // The box path steps (4, 0) for 20 steps and then back; the slot stays at its
             // default.
             d.bonus_round = BonusRoundLink{.round = &bonus_round_entry(),
                                            .box_path = {{4, 0, 20}, {-4, 0, 20}},
                                            .box_start = {56, 46},
                                            .threshold = 2};
         },
         ""},
        {"bombs revealing each other in a cycle",
         [](LevelDef& d, LevelEntry&) {
             // Bombs 0 and 1 reveal each other, and such a cycle compiles.
             d.bombs[0].changes = {{Bomb, 200, 170, 0, 0, 1}};
             d.bombs[1].changes = {{Bomb, 112, 170, 0, 0, 1}};
         },
         ""},
        {"slide columns listed one per rope",
         [](LevelDef& d, LevelEntry&) {
             // The rope at 102 uses column 104, 2 px away and a multiple of 4; bomb 0's rope at
             // 200 uses 196, exactly 4 px away, so the 4 px limit is inclusive.
             d.pieces.push_back({DownRope, 102, 100, 0, 8, 4});
             d.bombs[0].changes = {{DownRope, 200, 100, 0, 8, 4}};
             d.slide_columns = {{104, 100}, {196, 100}};
         },
         ""},
    });
}

// Three rules break at once: hail with falling bombs, 9 falling bombs, and no bombs. Only the
// first in check order is reported, and removing each one in turn exposes the next.
TEST(Compile, GroupRulesComeBeforeBombRules) {
    LevelDef def = small_def();
    def.bombs.clear();
    def.hail = 2;
    def.falling_bombs = FallingBombs{9, 2};
    // Hail is checked before falling bombs, and both before the bombs.
    EXPECT_EQ(compile_message(def, test_entry()),
              "TEST: 2 hailstones with 1 darts (1 or more, 7 sprites in all, no falling bombs, "
              "gun or saucers)");
    // Without hail, the falling-bomb count is what fails.
    def.hail.reset();
    EXPECT_EQ(compile_message(def, test_entry()), "TEST: 9 falling bombs (1-7, or None)");
    // With no groups left, the empty bomb list is reported.
    def.falling_bombs.reset();
    EXPECT_EQ(compile_message(def, test_entry()), "TEST: no bombs");
}

// Unlike compile_message, a refusal here is a test failure: ADD_FAILURE records it and the test
// goes on with a default level, whose fields then fail the comparisons that follow.
CompiledLevel compiled(const LevelDef& def, const LevelEntry& base = test_entry()) {
    LevelEntry entry = base;
    entry.source.value = LevelSource::BuiltIn{&def};
    auto result = compile(entry);
    if (const std::string* message = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<CompiledLevel>(std::move(result));
}

// hidden holds one flag per bomb, in bomb order.
TEST(Compile, HiddenBombs) {
    LevelDef def = small_def();
    // The bomb at (16, 130) shows the one at (200, 170), which shows the one
    // at (112, 170): both are hidden until then.
    def.bombs[2].changes = {{Bomb, 200, 170, 0, 0, 1}};
    // The NoWalkway change ahead of the Bomb change doesn't stop bomb 1 from revealing bomb 0.
    // Both are hidden, while bomb 2, which nothing reveals, is not.
    def.bombs[1].changes = {{NoWalkway, 192, 176, 8, 0, 1}, {Bomb, 112, 170, 0, 0, 1}};
    EXPECT_EQ(compiled(def).hidden, (std::vector<bool>{true, true, false}));
    // A piece of several rings reveals a bomb at each of its units.
    def.bombs[1].changes.clear();
    // Units at 112 and 112 + 88 = 200 land on bombs 0 and 1, so one piece leaves both hidden.
    def.bombs[2].changes = {{Bomb, 112, 170, 88, 0, 2}};
    EXPECT_EQ(compiled(def).hidden, (std::vector<bool>{true, true, false}));
}

TEST(Compile, ColumnsComeFromEveryPieceThatCanBeDrawn) {
    LevelDef def = small_def();
    // Ropes at 140 and 142 both give column 140, listed once.
    def.pieces.push_back({DownRope, 140, 60, 0, 8, 4});
    def.pieces.push_back({DownRope, 142, 100, 0, 8, 4});
    def.pieces.push_back({DownRope, -2, 100, 0, 8, 1});  // rounds down to -4
    // Units at 200 and 224 give columns 204 and 228.
    def.pieces.push_back({Ladder, 200, 0, 24, 8, 2});    // each unit its own column
    // A ladder only a bomb draws, and the build site's ladder, count from the start.
    def.bombs[0].changes = {{Ladder, 96, 96, 0, 8, 5}, {DownRope, 250, 100, 0, 8, 2}};
    def.bombs[1].kind = bomb::GivesPiece{};
    // The build site's ladder at 152 adds 156.
    def.build_site = BuildSite{{156, 70}, {152, 72}, {0, -8}, 8, Ladder};
    const CompiledLevel level = compiled(def);
    // Each ladder column is x + 4 (48 → 52, 96 → 100, 152 → 156, 200 → 204, 224 → 228), sorted
    // ascending.
    EXPECT_EQ(level.ladder_columns, (std::vector<std::int32_t>{52, 100, 156, 204, 228}));
    // Slide columns round x down to a multiple of 4 and are deduplicated and sorted: -2 → -4, 140
    // and 142 → 140, 250 → 248.
    EXPECT_EQ(level.slide_columns, (std::vector<std::int32_t>{-4, 140, 248}));
}

TEST(Compile, StartAndColoursOfABuiltInLevel) {
    LevelDef def = small_def();
    def.start = {100, 136};
    LevelEntry entry = test_entry();
    entry.colors = {5, 6, 2};
    entry.blocks = 1;
    entry.darts = 4;
    const CompiledLevel level = compiled(def, entry);
    EXPECT_EQ(level.name, "TEST");
    // The start (100, 136) compiles to (104, 124), that is x + 4 and y - 12.
    EXPECT_EQ(level.start_pos, (Point{104, 124}));
    EXPECT_EQ(level.colors, entry.colors);
    EXPECT_EQ(level.blocks, 1);
    EXPECT_EQ(level.darts, 4);
    // A built-in level expects background 0 and bomb colour 8, and its rope colours 5 and 6 equal
    // the entry's first two colours here.
    EXPECT_EQ(level.background, 0);
    EXPECT_EQ(level.bomb_colour, 8);
    EXPECT_EQ(level.uprope_colour, 5);
    EXPECT_EQ(level.downrope_colour, 6);
    // The compiled level keeps a definition equal to def.
    EXPECT_EQ(level.def, def);
}

TEST(Compile, ACustomLevelDrawsInItsOwnColours) {
    // The custom level supplies background and colours other than the built-in values 0 and 8.
    auto custom = std::make_shared<CustomLevel>();
    custom->def = small_def();
    custom->def.fliers = Fliers{{{40, 40}}, {12, flier::Hanging{3}}};
    custom->def.burning = hot_work_burning();
    custom->background = 11;
    custom->bomb_colour = 7;
    custom->uprope_colour = 13;
    custom->downrope_colour = 14;
    LevelEntry entry = test_entry();
    entry.name = "MINE";
    entry.bonus = 3000;
    entry.colors = {13, 14, 2};
    // The source holds the shared pointer; the expected refusal further down shows the next
    // compile reads later edits to custom->def.
    entry.source.value = LevelSource::Custom{custom};
    auto result = compile(entry);
    // A refusal stops the test here and prints its message.
    ASSERT_TRUE(std::holds_alternative<CompiledLevel>(result)) << std::get<std::string>(result);
    const CompiledLevel& level = std::get<CompiledLevel>(result);
    EXPECT_EQ(level.name, "MINE");
    EXPECT_EQ(level.background, 11);
    EXPECT_EQ(level.bomb_colour, 7);
    EXPECT_EQ(level.uprope_colour, 13);
    EXPECT_EQ(level.downrope_colour, 14);
    EXPECT_EQ(level.def.burning, hot_work_burning());
    // A custom level breaks rules like any other.
    custom->def.bombs.clear();
    // The prefix is now the entry's name, MINE.
    EXPECT_EQ(std::get<std::string>(compile(entry)), "MINE: no bombs");
}

TEST(Compile, AnEntryWithoutADefinitionIsRefused) {
    // test_entry sets no source, and that default is refused as having no definition.
    LevelEntry entry = test_entry();
    EXPECT_EQ(std::get<std::string>(compile(entry)), "TEST: no definition");
    // A Custom source with no level gives the same refusal.
    entry.source.value = LevelSource::Custom{};
    EXPECT_EQ(std::get<std::string>(compile(entry)), "TEST: no definition");
}

TEST(Compile, HotWorkBurning) {
    // Checks the fixed values hot_work_burning returns, which the burning-floor cases above pass
    // to compile.
    const BurningFloors burning = hot_work_burning();
    EXPECT_EQ(burning.burn_offset, (Point{-4, 12}));
    EXPECT_EQ(burning.flame_offset, (Point{-16, 7}));
    EXPECT_EQ(burning.flame_colours, (std::array<std::uint8_t, 5>{1, 7, 8, 2, 5}));
    EXPECT_EQ(burning.burn_kind, Burn);
}

}  // namespace
}  // namespace zipfoot
