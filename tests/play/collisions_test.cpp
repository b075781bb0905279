/*
 * Checks how the collision pass treats the hero touching each family of sprite or hazard, and what
 * it reports back. Each harm case builds a PlayState from a plain floor level and places a slot,
 * flier, falling piece or popup over the hero. It then runs collide and compares the HeroDies
 * event with hero_dying. Further tests check that the returned Contacts name the right spark,
 * mover, running bomb or hunting robot, and that terrain touches are per pixel. The rest cover how
 * slot 6 is shared and how move_hero applies a mover's carry, floor probe and 4-pixel rounding.
 */
#include "play/collisions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "art/sprite_art.h"
#include "play/play_state.h"
#include "play/slots.h"
#include "play/sprites.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

// The hero standing at (100, 164) on a floor.
PlayState on_a_floor() {
    // A fixed seed makes every test that starts here begin from the same state.
    std::uint64_t rng = 9;
    return start_play(testing::floor_level(), {}, nullptr, rng);
}

// A slot whose dot (drawn at slot − (18, 46)) sits on the hero's body: his
// reference point, where his own shots start.
SpriteSlot dot_on_hero(const PlayState& state) {
    // With the hero at (100, 164) the slot is (120, 216), so the dot is drawn at (102, 170).
    return {state.hero.x + 20, state.hero.y + 52, 0, true};
}

// A slot whose 16 by 10 picture covers the hero's.
SpriteSlot picture_on_hero(const PlayState& state, std::uint8_t frame = 0) {
    // Same place as dot_on_hero; only the frame differs, so a caller can stand any family's
    // picture on him by its frame number.
    return {state.hero.x + 20, state.hero.y + 52, frame, true};
}

PlayState gunmen_level() {
    PlayState state = on_a_floor();
    // The Gunmen foe set with a one-bullet weapon of kind 1; the two robot entries are the two
    // gunmen whose bullets the cases below put in slots 2 and 3.
    state.level.def.foes = FoeSet{.kind = FoeKind::Gunmen};
    state.level.def.weapon = WeaponDef{.step = {6, 3}, .bullets = 1, .kind = 1};
    state.hazards.robots.list = {{.colour = 12}, {.colour = 12}};
    return state;
}

// One row of the harm table: a label printed on failure, a function that reshapes the fresh floor
// state, and whether the touch must kill.
struct Touch {
    std::string what;
    std::function<void(PlayState&)> set_up;
    bool kills;
};

TEST(HarmRules, WhatTouchingEachFamilyDoes) {
    // Cases needing the gunmen set replace the whole state; the rest only edit the floor state the
    // loop hands them, so nothing from one case reaches the next.
    const Touch cases[] = {
        {"his own bullet on the gunmen level (slot 1)",
         [](PlayState& s) {
             s = gunmen_level();
             s.slots[1] = dot_on_hero(s);
         },
         false},
        {"a gunman's bullet (slot 2)",
         [](PlayState& s) {
             s = gunmen_level();
             s.slots[2] = dot_on_hero(s);
         },
         true},
        {"the second gunman's bullet (slot 3)",
         [](PlayState& s) {
             s = gunmen_level();
             s.slots[3] = dot_on_hero(s);
         },
         true},
        {"a gunman (slot 7)",
         [](PlayState& s) {
             s = gunmen_level();
             s.slots[7] = picture_on_hero(s, 32);
         },
         true},
        {"his own shot on a gun level",
         [](PlayState& s) {
             s.level.def.weapon = WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8};
             s.level.def.saucers = SaucerSet{.count = 4, .colour = 7};
             s.slots[2] = dot_on_hero(s);
         },
         false},
        {"a flying saucer",
         [](PlayState& s) {
             s.level.def.saucers = SaucerSet{.count = 4, .colour = 7};
             s.slots[5] = picture_on_hero(s, 16);
         },
         true},
        {"a saucer breaking up",
         [](PlayState& s) {
             s.level.def.saucers = SaucerSet{.count = 4, .colour = 7};
             s.slots[5] = picture_on_hero(s, 20);
         },
         false},
        {"the spear",
         [](PlayState& s) {
             s.level.def.foes = FoeSet{.kind = FoeKind::Dragons};
             s.hazards.robots.list = {{.colour = 3}, {.colour = 7}};
             // The spear sits 4 rows lower than the other pictures, at hero + (20, 56), on frame
             // 22.
             s.slots[5] = {s.hero.x + 20, s.hero.y + 56, 22, true};
         },
         false},
        {"a dragon",
         [](PlayState& s) {
             s.level.def.foes = FoeSet{.kind = FoeKind::Dragons};
             s.hazards.robots.list = {{.colour = 3}, {.colour = 7}};
             s.slots[6] = picture_on_hero(s, 16);
         },
         true},
        {"a clone",
         [](PlayState& s) {
             s.level.def.clones = 7;
             s.slots[1] = picture_on_hero(s, 32);
         },
         true},
        {"a hanging bat",
         [](PlayState& s) {
             s.level.def.fliers = Fliers{.set = {.colour = 12}};
             // Fliers are placed through the hazard list, not a slot, at the same offset a slot
             // picture uses.
             s.hazards.fliers.list = {{.x = s.hero.x + 20, .y = s.hero.y + 52, .state = 7}};
         },
         true},
        {"a bird",
         [](PlayState& s) {
             s.level.def.fliers = Fliers{.set = {.colour = 5, .state = flier::Roosting{}}};
             s.hazards.fliers.list = {{.x = s.hero.x + 20, .y = s.hero.y + 52, .state = 0}};
         },
         true},
        {"a hailstone",
         [](PlayState& s) {
             s.level.def.hail = 1;
             s.slots[1] = dot_on_hero(s);
         },
         true},
        {"a falling piece",
         [](PlayState& s) {
             // The falling piece is placed 4 below the hero's position and needs no slot.
             s.hazards.dropped = {.active = true, .x = s.hero.x, .y = s.hero.y + 4};
         },
         true},
        {"a mover",
         [](PlayState& s) {
             s.level.def.movers = MoverSet{};
             s.hazards.movers = {{}};
             s.slots[1] = picture_on_hero(s);
         },
         false},
        {"a spark",
         [](PlayState& s) {
             s.level.def.sparks = SparkSet{.count = 3, .step_every = 3, .freeze = 80};
             s.slots[6] = picture_on_hero(s);
         },
         false},
        {"the points sign",
         [](PlayState& s) {
             s.level.def.bombs[0].kind = bomb::Bonus{500};
             // The popup owns slot 6 only because a bomb carries a Bonus, as the slot test below
             // shows.
             s.popup = {.countdown = 50, .x = s.hero.x - 4, .y = s.hero.y - 4, .slot = 6};
             s.slots[6].enabled = true;
         },
         false},
        {"the piece he carries", [](PlayState& s) { s.carrying = true; }, false},
    };
    // Each case starts from a fresh floor, and both checks run, so a kill must raise the event and
    // set the dying state together.
    for (const Touch& c : cases) {
        PlayState state = on_a_floor();
        c.set_up(state);
        PlayEvents events;
        collide(state, events);
        EXPECT_EQ(events.contains(EventCode::HeroDies), c.kills) << c.what;
        EXPECT_EQ(hero_dying(state), c.kills) << c.what;
    }
}

TEST(HarmRules, HisOwnFreshShotNeverKillsHimInPlay) {
    // On the gunmen level his one shot starts at his reference point and is
    // in slot 1 on the frame after it is fired.
    PlayState state = gunmen_level();
    state.slots[1] = dot_on_hero(state);
    std::uint64_t rng = 1;
    // A full step rather than collide alone, to show that his shot lying on his body on its first
    // frame does not end the run.
    const PlayEvents events = step(state, Controls{}, true, rng);
    EXPECT_FALSE(events.contains(EventCode::HeroDies));
}

TEST(HarmRules, ContactsGoToTheFamiliesThatActOnThem) {
    PlayState state = on_a_floor();
    state.level.def.sparks = SparkSet{.count = 3, .step_every = 3, .freeze = 80};
    // Sparks take slots 5 to 7 in order, so slot 5 is spark 0 and slot 7 spark 2.
    state.slots[5] = picture_on_hero(state);  // spark 0
    state.slots[7] = picture_on_hero(state);  // spark 2
    PlayEvents events;
    Contacts contacts = collide(state, events);
    // Bit i of contacts.sparks stands for spark i: sparks 0 and 2 give 0b101, and a touching spark
    // never kills.
    EXPECT_EQ(contacts.sparks, 0b101u);
    EXPECT_FALSE(hero_dying(state));

    // The first mover in list order, the last running bomb.
    PlayState riding = on_a_floor();
    riding.level.def.movers = MoverSet{};
    riding.level.def.running_bombs = RunningBombs{.count = 2, .runners = 2, .colour = 8};
    riding.hazards.movers = {{}, {}};
    // Both movers cover him, and contacts.mover keeps the first in list order, 0.
    riding.slots[1] = picture_on_hero(riding);
    riding.slots[2] = picture_on_hero(riding);
    // Both running bombs overlap him, and contacts.running_bomb keeps the last, 1.
    riding.hazards.running_bombs.list = {
        {.x = riding.hero.x + 24, .y = riding.hero.y + 54, .state = 1},
        {.x = riding.hero.x + 26, .y = riding.hero.y + 54, .state = 1}};
    riding.slots[6].enabled = true;
    riding.slots[7].enabled = true;
    // events still holds the sparks check's output; only the returned Contacts are compared here.
    contacts = collide(riding, events);
    EXPECT_EQ(contacts.mover, 0);
    EXPECT_EQ(contacts.running_bomb, 1);
    EXPECT_FALSE(hero_dying(riding));

    // A hunting robot kills, and is noted as touching him.
    PlayState hunted = on_a_floor();
    // Giving the level a hunt graph, here with one node, makes the listed robot a hunting robot.
    hunted.level.def.hunt_graph.nodes = {{}};
    hunted.hazards.robots.list = {{.colour = 7}};
    hunted.slots[7] = picture_on_hero(hunted);
    contacts = collide(hunted, events);
    EXPECT_TRUE(contacts.hunting_robot);
    EXPECT_TRUE(hero_dying(hunted));
}

TEST(TerrainTouch, ASolidPixelOnAnyTerrainCell) {
    PlayState state = on_a_floor();
    // The dot is 4 by 2, so at y 175 its lower row lies on 176, the floor's top, and at 174 it
    // ends one row above.
    const SpriteImage& dot = sprite_catalogue()[sprite::Dot];  // 4 by 2
    const TerrainMap& map = state.terrain.map;
    EXPECT_TRUE(touches_terrain(dot, 100, 175, map));   // its lower row on the floor's top
    EXPECT_FALSE(touches_terrain(dot, 100, 174, map));  // just above
    // Pixels outside the field count as no terrain.
    EXPECT_FALSE(touches_terrain(dot, 100, -10, map));  // off the field
    EXPECT_FALSE(touches_terrain(dot, -20, 176, map));  // off the field sideways
    EXPECT_TRUE(touches_terrain(dot, 294, 11, map));    // the bomb's ring
    // Row 184 and below lie outside the play area and count as no terrain.
    EXPECT_FALSE(touches_terrain(dot, 100, 184, map));  // below the play area
}

TEST(Slots, SlotSixIsThePointsSignsOnlyOnALevelWithPointedBombs) {
    // Four darts and two hailstones: the second stone is in slot 6.
    PlayState state = on_a_floor();
    // Four darts take the slots before the stones, so the two stones fill slots 5 and 6.
    state.level.def.hail = 2;
    state.darts.darts.assign(4, Dart{});
    state.hazards.hail.list = {{.x = 40, .y = 60, .active = true},
                               {.x = 80, .y = 60, .active = true}};
    rebuild_slots(state);
    EXPECT_TRUE(state.slots[5].enabled);
    EXPECT_TRUE(state.slots[6].enabled);
    EXPECT_EQ(state.slots[6].x, 80);

    // With a pointed bomb the sign owns it, shown while it counts down.
    PlayState pointed = on_a_floor();
    pointed.level.def.bombs[0].kind = bomb::Bonus{500};
    rebuild_slots(pointed);
    // Without a countdown the sign's slot stays off.
    EXPECT_FALSE(pointed.slots[6].enabled);
    pointed.popup = {.countdown = 5, .x = 10, .y = 20, .slot = 6};
    rebuild_slots(pointed);
    EXPECT_TRUE(pointed.slots[6].enabled);
    // The popup at (10, 20) becomes slot (34, 70), an offset of (24, 50).
    EXPECT_EQ(pointed.slots[6].x, 34);
    EXPECT_EQ(pointed.slots[6].y, 70);
}

TEST(MoverHooks, TheCarryComesBeforeTheProbesAndTheGridWithout) {
    // All three cases start from the floor level's start, x 100 and y 164.
    const CompiledLevel& level = testing::floor_level();
    const TerrainMap map = build_terrain(level, {});
    PlayEvents events;

    // Carried 4 to the left: he then walks on from there.
    Hero hero = hero_at_start(level);
    HeroRules rules{&level};
    rules.on_mover = true;
    // From x 100 the carry puts him at 96 and one step right brings him back to 100: the carry is
    // applied first, then the walk.
    rules.mover_carry = {-4, 0};
    move_hero(hero, map, rules, Controls{.right = true}, events);
    EXPECT_EQ(hero.x, 100);

    // On a climbable mover the floor is probed where the carry put him: 2
    // above the floor and carried down 2, his feet find it.
    Hero climbing = hero_at_start(level);
    climbing.y -= 2;
    rules.mover_column = 300;
    // He starts at 162 and the carry moves him down 2 to 164, where the floor probe finds the
    // floor and he stands.
    rules.mover_carry = {0, 2};
    move_hero(climbing, map, rules, Controls{}, events);
    EXPECT_EQ(climbing.y, 164);
    EXPECT_EQ(climbing.state, HeroState::Standing);

    // Touching no mover on a carrying level puts him on the 4-pixel grid.
    Hero off = hero_at_start(level);
    // 103 rounds down to 100, the multiple of 4 below it.
    off.x = 103;
    HeroRules grid{&level};
    grid.round_x_to_4 = true;
    move_hero(off, map, grid, Controls{}, events);
    EXPECT_EQ(off.x, 100);
}

}  // namespace
}  // namespace zipfoot
