// The families' test levels.
#include "support/family_levels.h"

#include <array>
#include <map>

#include "level/level_table.h"
#include "support/levels.h"

namespace zipfoot::testing {
namespace {

using enum PieceKind;

// Seventeen entries in the enum's order; family_cases hands them out as they stand, and the names
// end up in picture file names.
constexpr std::array<FamilyCase, 17> CASES = {{
    {Family::PlainRobots, "plain_robots"},
    {Family::Patrol, "patrol"},
    {Family::Barrels, "barrels"},
    {Family::Dragons, "dragons"},
    {Family::Gunmen, "gunmen"},
    {Family::Hunting, "hunting"},
    {Family::Gun, "gun"},
    {Family::Sparks, "sparks"},
    {Family::Clones, "clones"},
    {Family::PathMovers, "path_movers"},
    {Family::BouncingMovers, "bouncing_movers"},
    {Family::RunningBombs, "running_bombs"},
    {Family::BuildSite, "build_site"},
    {Family::BombSprites, "bomb_sprites"},
    {Family::BonusBox, "bonus_box"},
    {Family::Vanishing, "vanishing"},
    {Family::Dark, "dark"},
}};

// A floor, a walkway on each side at y 128 with a ladder up from the floor,
// and a top walkway at y 80 reached by a ladder from the right one.
LevelDef base() {
    // Expanded, the floor covers x 8 to 304, the side walkways x 8 to 128 and 184 to 304, the top
    // one x 88 to 224; the ladders run y 120 to 168 at x 48 and 264, and y 72 to 120 at x 200.
    // Each bomb sits 6 above its walkway's y (170 on 176, 122 on 128, 74 on 80).
    return {
        .pieces =
            {
                // kind    x    y   dx  dy  count
                {Walkway, 8, 176, 8, 0, 38},
                {Walkway, 8, 128, 8, 0, 16},
                {Walkway, 184, 128, 8, 0, 16},
                {Walkway, 88, 80, 8, 0, 18},
                {Ladder, 48, 120, 0, 8, 7},
                {Ladder, 264, 120, 0, 8, 7},
                {Ladder, 200, 72, 0, 8, 7},
            },
        .bombs = {{24, 122}, {296, 122}, {152, 74}, {296, 170}},
        .start = {152, 176},
    };
}

// Each helper fills a PathStep as op and two operands: walk gives steps then direction, branch a
// condition then a target step, and jump puts its target first with 0 after it.
PathStep walk(std::uint8_t steps, std::uint8_t dir) {
    return {path_op::Walk, steps, dir};
}
PathStep wait() {
    return {path_op::Wait, 0, 0};
}
PathStep branch(std::uint8_t condition, std::uint8_t to) {
    return {path_op::Branch, condition, to};
}
PathStep jump(std::uint8_t to) {
    return {path_op::Jump, to, 0};
}

// Towards the hero's side: right when he is right of the point, else left.
std::vector<PathStep> towards_hero() {
    // Steps 0 and 1 both branch to step 4, which walks direction 1 and jumps back to 0; when
    // neither branch is taken, step 2 walks direction 3 and step 3 jumps back, so the robot
    // decides again after every four-step walk.
    return {branch(1, 4), branch(3, 4), walk(4, 3), jump(0), walk(4, 1), jump(0)};
}

// Used only by the Dragons level, as its spear_arc.
const std::vector<std::int32_t> SPEAR_ARC = {-2, 0, -2, 0, -2, 0, 0, 0, 2, 0, 2,
                                             0,  2, 0,  2, 0,  2, 2, 2, 2, 2, 2};

// Every family level is named TEST LEVEL; darts stays 0 unless make raises it.
LevelOptions options(std::uint8_t darts = 0) {
    return {.name = "TEST LEVEL", .darts = darts};
}

// Starts from base() and adds one family's group. Only Hunting, Vanishing and Dark set darts to 1.
// The cases that change d.bombs rely on base's four bombs keeping indices 0 to 3.
CompiledLevel make(Family family) {
    LevelDef d = base();
    std::uint8_t darts = 0;
    switch (family) {
        case Family::PlainRobots:
            d.robots = {{16, 118, {walk(20, 1), wait(), walk(20, 3), wait()}, 3, 0},
                        {200, 118, {walk(12, 1), wait(), walk(12, 3), wait()}, 7, 0}};
            break;
        case Family::Patrol:
            d.robots = {{16, 118, towards_hero(), 3, 0},
                        {56, 118, towards_hero(), 4, 0},
                        {200, 118, towards_hero(), 7, 0},
                        {240, 118, towards_hero(), 13, 0}};
            d.patrol = PatrolDef{{160, 94}, 4};
            break;
        case Family::Barrels:
            d.robots = {{16, 118, {walk(16, 1), walk(16, 3)}, 9, 0},
                        {200, 118, {walk(12, 1), walk(12, 3)}, 10, 1}};
            d.barrels = BarrelDef{0, 1};
            break;
        case Family::Dragons:
            d.robots = {{16, 166, {walk(20, 1), walk(20, 3)}, 5, 0},
                        {272, 166, {walk(16, 3), walk(16, 1)}, 13, 0}};
            d.foes = FoeSet{.kind = FoeKind::Dragons,
                            .restart = {-24, 166},  // on the floor, his row
                            .restart_step = 0,
                            .points = 50,
                            .stair_every = 4};
            d.weapon = WeaponDef{.step = {6, 0}, .bullets = 1, .cooldown = 0};
            d.spear_arc = SPEAR_ARC;
            d.stairs = {{88, 80, 3}, {112, 80, 3}};
            break;
        case Family::Gunmen:
            d.robots = {{16, 118, towards_hero(), 12, 0}, {280, 118, towards_hero(), 12, 2}};
            d.foes = FoeSet{.kind = FoeKind::Gunmen,
                            .restart = {372, 126},
                            .restart_step = 0,
                            .points = 100,
                            .reference_points = {{{80, 36}, {152, 76}, {232, 116}, {152, 76}}}};
            d.weapon = WeaponDef{.step = {6, 3}, .bullets = 1, .cooldown = 0, .kind = 1};
            break;
        case Family::Hunting:
            darts = 1;
            // Four nodes along the floor and two on the left walkway; the way
            // on to the floor's right end opens with the first bomb.
            d.hunt_graph.nodes = {
                {24, 166, {0, 16, 0, 0}},    // 0
                {88, 166, {24, 16, 0, 16}},  // 1
                {152, 166, {0, 16, 0, 16}},  // 2
                {216, 166, {0, 0, 0, 16}},   // 3
                {280, 166, {0, 0, 0, 16}},   // 4
                {88, 118, {0, 0, 24, 16}},   // 5
                {24, 118, {0, 16, 0, 0}},    // 6
            };
            d.hunt_graph.ways = {{0, 3, 1, 16}};
            // The three robots have empty paths and stand on nodes 0, 4 and 6 of the hunt graph.
            d.robots = {{24, 166, {}, 7, 0}, {280, 166, {}, 7, 0}, {24, 118, {}, 7, 0}};
            break;
        case Family::Gun:
            d.weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8};
            d.saucers = SaucerSet{.points = 25, .count = 4, .colour = 7};
            break;
        case Family::Sparks: d.sparks = SparkSet{3, 3, 80}; break;
        case Family::Clones: d.clones = 7; break;
        case Family::PathMovers:
            d.movers =
                MoverSet{.motion = MoverPath{{{0, 1, 96}, {2, 0, 64}, {0, -1, 96}, {-2, 0, 64}}},
                         .movers = {{72, 60, 7, 0}, {200, 60, 7, 2}},
                         .platform = 0,
                         .colour = 4};
            break;
        case Family::BouncingMovers:
            d.movers = MoverSet{.motion = MoverBounce{{-4, -1}, {96, 208}, {24, 84}},
                                .movers = {{152, 84, 6}, {152, 102, 6}, {152, 120, 6}},
                                .climbable = 1,
                                .carries = 1,
                                .platform = 1,
                                .colour = 6};
            break;
        case Family::RunningBombs:
            // The base bombs are dropped for 18 new ones: 8 on the floor at y 170, 8 on the side
            // walkways at y 122 (x 16 to 128 and 192 to 304, inside their spans) and 2 on the top
            // walkway at y 74.
            d.bombs.clear();
            for (std::int32_t x : {16, 48, 80, 112, 200, 232, 264, 296})
                d.bombs.push_back({x, 170});
            for (std::int32_t x : {16, 56, 96, 128, 192, 232, 272, 304})
                d.bombs.push_back({x, 122});
            for (std::int32_t x : {96, 160}) d.bombs.push_back({x, 74});
            d.running_bombs = RunningBombs{12, 4, 8};
            break;
        case Family::BuildSite:
            // Bombs 0 and 1 are base's (24, 122) and (296, 122), on the left and right walkways.
            d.bombs[0].kind = bomb::GivesPiece{};
            d.bombs[1].kind = bomb::GivesPiece{};
            d.build_site = BuildSite{{244, 164}, {240, 168}, {0, -8}, 4, Ladder};
            break;
        case Family::BombSprites:
            // The two prize bombs are appended after base's four, so they are bombs 4 and 5;
            // scripted_defusals defuses bomb 4.
            d.pieces.push_back({Treasure, 112, 96, 0, 0, 1, 4});
            d.pieces.push_back({Treasure, 112, 136, 0, 0, 1, 6});
            d.bombs.push_back({120, 98, {{NoTreasure, 112, 96, 0, 0, 1}}, bomb::Prize{500}});
            d.bombs.push_back({120, 138, {{NoTreasure, 112, 136, 0, 0, 1}}, bomb::Prize{500}});
            d.goal = 4;
            d.bomb_sprites = BombSpriteSet{
                .places = {{104, 32}, {104, 72}, {104, 112}, {104, 152}},
                .bars = {{0x1FFFFF, 0x1FFFFF},
                         {0x1FF00F, 0x1FFFFF},
                         {0x1FFFFF, 0x1FF00F},
                         {0x000003, 0x000003}},
                .colour = 3,
                .points_slot = 6,
                .points_frames = 122,
                .door = BarDoor{3, 56, 199, 152, 2, 11},
                .swing = BarSwing{0, 3, 11, 3},
                .row_changes = {{0, 1, false, 4, 12}},
            };
            break;
        case Family::BonusBox:
            // Appended as bombs 4 and 5, for six in all.
            d.bombs.push_back({72, 170});
            d.bombs.push_back({232, 170});
            d.bonus_round = BonusRoundLink{
                .round = &bonus_round_entry(),
                .box_path = {{4, 0, 20},
                             {0, 2, 40},
                             {4, 0, 24},
                             {0, 2, 20},
                             {-4, 0, 48},
                             {0, -2, 40},
                             {4, 0, 4},
                             {0, -2, 20}},
                .box_start = {56, 46},
                .box_slot = 7,
                .threshold = 4,
            };
            break;
        case Family::Vanishing:
            darts = 1;
            d.vanishing = true;
            break;
        case Family::Dark:
            darts = 1;
            d.dark = true;
            break;
    }
    // A compile error goes to fail rather than returning a level.
    return compiled_level(d, options(darts));
}

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const FamilyCase> family_cases() {
    return CASES;
}

const CompiledLevel& family_level(Family family) {
    // Each family is compiled on its first request; std::map does not move its nodes on insert, so
    // references handed out earlier stay valid.
    static std::map<Family, CompiledLevel> levels;
    auto it = levels.find(family);
    if (it == levels.end()) it = levels.emplace(family, make(family)).first;
    return it->second;
}

Controls family_script(Family family, int frame) {
    switch (family) {
        case Family::Gun: {
            // Straight up; now and then up and to one side, walking that way.
            const int phase = (frame / 100) % 4;
            // Frames 0 to 99 hold up alone, 100 to 199 add right, 200 to 299 up alone again, 300
            // to 399 add left, and the cycle repeats every 400 frames.
            return {.up = true, .left = phase == 3, .right = phase == 1, .jump = true};
        }
        case Family::Dragons:
            // Two ticks' worth of throws to the left, two to the right.
            return {.left = (frame / 6) % 2 == 0, .right = (frame / 6) % 2 == 1, .jump = true};
        case Family::Gunmen:
            // Left on frames 0 to 79 and right on 80 to 159; up only on the second half of each
            // 80-frame stretch, e.g. 40 to 79 and 120 to 159.
            return {.up = (frame / 40) % 2 == 1,
                    .left = (frame / 80) % 2 == 0,
                    .right = (frame / 80) % 2 == 1,
                    .jump = true};
        default: {
            // Right for frames 0 to 59, left for 60 to 119; jump is held only on frames 25, 75,
            // 125 and so on.
            const bool right = (frame / 60) % 2 == 0;
            return {.left = !right, .right = right, .jump = frame % 50 == 25};
        }
    }
}

PlayState start_family(Family family, std::uint64_t& rng) {
    PlayState state = start_play(family_level(family), {}, nullptr, rng);
    set_god_mode(state, true);
    return state;
}

// rng is seeded in the initializer list, so start_family draws from the seeded generator; state is
// built empty first and then replaced.
FamilyRun::FamilyRun(Family f, std::uint64_t seed) : family(f), rng(seed) {
    state = start_family(f, rng);
}

// The frames on which a scripted run defuses a bomb, and which.
struct Defusal {
    int frame;
    std::size_t bomb;
};

// Bomb indices refer to the family's level as make builds it; a family not listed gets no
// defusals.
std::vector<Defusal> scripted_defusals(Family family) {
    switch (family) {
        case Family::PlainRobots: return {{60, 0}, {200, 1}};
        case Family::Hunting: return {{50, 0}};
        case Family::Clones: return {{30, 0}, {60, 1}, {90, 2}};
        case Family::BuildSite: return {{20, 0}};
        case Family::BombSprites: return {{40, 0}, {100, 4}};
        case Family::BonusBox: return {{10, 0}, {20, 1}};
        case Family::Vanishing: return {{30, 0}, {90, 1}};
        default: return {};
    }
}

PlayEvents FamilyRun::advance() {
    // Speed 30 is passed on each frame; the flag is taken before the defusals and the step so both
    // see the same frame.
    const bool tick = next_step_flag(state, 30);
    PlayEvents events;
    for (const Defusal& d : scripted_defusals(family)) {
        // A defusal fires only on its exact frame and only once the intro is over; if the intro is
        // still running then, that defusal never happens.
        if (d.frame == frame && state.intro == 0) defuse_bomb(state, d.bomb, events);
    }
    // Defusal events come first in the result, then the step's own events in their order.
    for (const PlayEvent& e : step(state, family_script(family, frame), tick, rng)) {
        events.push(e);
    }
    // Counted after the step, so the first call plays frame 0.
    ++frame;
    return events;
}

void FamilyRun::advance(int frames) {
    for (int i = 0; i < frames; ++i) advance();
}

bool FamilyRun::advance_until(EventCode code, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        // Stops on the first frame whose events hold the code, so no later frames run; at most
        // max_frames are played.
        if (advance().contains(code)) return true;
    }
    return false;
}

}  // namespace zipfoot::testing
