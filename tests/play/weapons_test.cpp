/*
 * Tests the hero's gun and spear. Each test starts a family level from a fixed seed and steps it
 * one frame at a time with chosen keys; a frame only moves weapons when its tick flag is set. The
 * tests check which key combinations aim or throw, when the gun fires as cooldown and free shot
 * slots allow, how a shot moves and where it ends at the screen edges, the spear's arc, and that
 * the hero's own weapons never harm him.
 */
#include "play/weapons.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;
using testing::family_level;

// The seed is fixed, so each test gets the same level state on every run.
PlayState armed_level(Family family) {
    std::uint64_t seed = 11;
    return testing::start_family(family, seed);
}

// The random value is reset to 5 on every call, so no frame's result depends on the frames before
// it.
PlayEvents frame(PlayState& state, Controls controls, bool tick) {
    std::uint64_t rng = 5;
    return step(state, controls, tick, rng);
}

std::size_t shots_in_flight(const PlayState& state) {
    std::size_t n = 0;
    for (const Shot& shot : state.hazards.weapon.shots) n += shot.active ? 1 : 0;
    return n;
}

TEST(WeaponAim, EightDirectionsAndNoAimForOpposites) {
    struct Case {
        Controls keys;
        std::optional<Aim> aim;
    };
    // In each case a missing aim means no key direction at all, jump alone, or two opposite keys.
    // Opposite keys cancel aim even when a third direction key is held.
    const Case cases[] = {
        {{.up = true}, Aim{0, -1}},
        {{.down = true}, Aim{0, 1}},
        {{.left = true}, Aim{-1, 0}},
        {{.right = true}, Aim{1, 0}},
        {{.up = true, .left = true}, Aim{-1, -1}},
        {{.down = true, .left = true}, Aim{-1, 1}},
        {{.up = true, .right = true}, Aim{1, -1}},
        {{.down = true, .right = true}, Aim{1, 1}},
        {{}, std::nullopt},
        {{.jump = true}, std::nullopt},
        {{.left = true, .right = true}, std::nullopt},
        {{.up = true, .down = true, .right = true}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(weapon_aim(c.keys), c.aim)
            << c.keys.up << c.keys.down << c.keys.left << c.keys.right;
    }
}

TEST(Gun, FiresEveryNinthFrameWhileAShotIsFreeAndWaitsWithAllInFlight) {
    // With a cooldown of 8, a shot fired on frame 0 blocks frames 1 to 8, so the next shot comes
    // on frame 9. Frame 27 fires nothing because all three slots are busy.
    PlayState state = armed_level(Family::Gun);  // 3 shots, cooldown 8
    std::vector<int> fired_on;
    for (int f = 0; f < 40; ++f) {
        // Frames without a tick: the shots stay where they were fired.
        if (frame(state, {.right = true, .jump = true}, false).contains(EventCode::GunFires)) {
            fired_on.push_back(f);
        }
    }
    EXPECT_EQ(fired_on, (std::vector<int>{0, 9, 18}));
    EXPECT_EQ(shots_in_flight(state), 3u);
    // A shot leaves the screen: the next frame fires again.
    state.hazards.weapon.shots[1].active = false;
    EXPECT_TRUE(frame(state, {.right = true, .jump = true}, false).contains(EventCode::GunFires));
    // Firing sets the cooldown back to 8. This is the frame that reuses the freed slot, so the
    // count starts over from here.
    EXPECT_EQ(state.hazards.weapon.cooldown, 8);
}

TEST(Gun, ShotsStartAtTheHerosReferencePointAndFlyOnTicks) {
    PlayState state = armed_level(Family::Gun);
    const Hero hero = state.hero;
    frame(state, {.up = true, .left = true, .jump = true}, false);
    const Shot& shot = state.hazards.weapon.shots[0];
    EXPECT_EQ(shot.x, hero.x + 20);
    EXPECT_EQ(shot.y, hero.y + 52);
    // Up-left aims at (-1, -1): 6 pixels a tick across and 3 down the screen. The start point is
    // 20 right and 52 down from the hero's position.
    EXPECT_EQ(shot.dx, -6);
    EXPECT_EQ(shot.dy, -3);
    EXPECT_TRUE(shot.fresh);
    frame(state, {}, true);
    // One tick moves the shot from (+20, +52) to (+20−6, +52−3) = (+14, +49) and clears its fresh
    // mark.
    EXPECT_EQ(shot.x, hero.x + 14);
    EXPECT_EQ(shot.y, hero.y + 49);
    EXPECT_FALSE(shot.fresh);
}

TEST(Gun, OppositeKeysWithJumpFireNothing) {
    PlayState state = armed_level(Family::Gun);
    for (int f = 0; f < 20; ++f) {
        EXPECT_FALSE(frame(state, {.left = true, .right = true, .jump = true}, f % 3 == 0)
                         .contains(EventCode::GunFires));
    }
    EXPECT_EQ(shots_in_flight(state), 0u);
}

TEST(Gun, AShotEndsWhereItWouldLeaveTheScreen) {
    struct Case {
        Shot shot;
        bool flies;
    };
    // Each shot moves one step first, then is checked. Its point is 12 left of x and 6 above y,
    // and it must stay within 0..331 across and 0..213 down.
    const Case cases[] = {
        {{300, 100, 6, 0, true, false}, true},   // x − 12 = 294
        {{340, 100, 6, 0, true, false}, false},  // 346 − 12 is past 331
        {{16, 100, -6, 0, true, false}, false},  // 10 − 12 is left of 0
        {{100, 9, 0, -3, true, false}, true},    // 6 − 6 = 0
        {{100, 8, 0, -3, true, false}, false},   // 5 − 6 is above 0
        {{100, 216, 0, 3, true, false}, true},   // 219 − 6 = 213
        {{100, 217, 0, 3, true, false}, false},
        {{508, 100, 6, 0, true, false}, false},  // wraps to 2: off the left
    };
    for (const Case& c : cases) {
        Shot shot = c.shot;
        move_shot(shot);
        EXPECT_EQ(shot.active, c.flies) << c.shot.x << "," << c.shot.y;
    }
}

TEST(Gun, TheGunmenLevelsGunHasOneShotAndNoCooldown) {
    PlayState state = armed_level(Family::Gunmen);
    ASSERT_EQ(state.hazards.weapon.shots.size(), 1u);
    EXPECT_TRUE(frame(state, {.up = true, .jump = true}, false).contains(EventCode::GunFires));
    EXPECT_FALSE(frame(state, {.up = true, .jump = true}, false).contains(EventCode::GunFires));
    state.hazards.weapon.shots[0].active = false;
    EXPECT_TRUE(frame(state, {.up = true, .jump = true}, false).contains(EventCode::GunFires));
    // The cooldown here stays 0, so the only limit on firing is the single shot slot.
    EXPECT_EQ(state.hazards.weapon.cooldown, 0);
}

TEST(Spear, FliesAlongItsArcAndIsGoneAfterTheLastStep) {
    PlayState state = armed_level(Family::Dragons);
    // Robots are removed so the spear runs its full arc without hitting one.
    state.hazards.robots.list.clear();  // nothing in its way
    const std::int32_t x0 = state.hero.x + 20;
    const std::int32_t y0 = state.hero.y + 52;
    // A spear is only thrown on a frame with a tick. It counts once in the frame's events.
    const PlayEvents thrown = frame(state, {.right = true, .jump = true}, true);
    EXPECT_EQ(thrown.count(EventCode::SpearThrown), 1u);
    const Spear& spear = *state.hazards.weapon.spear;
    EXPECT_EQ(spear.picture, 22);
    // Its first arc step comes on the tick it is thrown.
    std::vector<std::int32_t> rise = {spear.shot.y - y0};
    // The throw tick plus ticks 2 to 22 give 22 arc steps. Each one also moves the spear 6 across,
    // so 22 × 6 = 132.
    for (int tick = 2; tick <= 22; ++tick) {
        state.hero.x = 156;  // he walked; put him back
        frame(state, {}, true);
        rise.push_back(spear.shot.y - y0);
    }
    EXPECT_EQ(rise, (std::vector<std::int32_t>{-2, -2, -4, -4, -6, -6, -6, -6, -4, -4, -2,
                                               -2, 0,  0,  2,  2,  4,  6,  8,  10, 12, 14}));
    EXPECT_EQ(spear.shot.x - x0, 132);
    EXPECT_NE(spear.arc, 0);
    frame(state, {}, true);
    EXPECT_EQ(spear.arc, 0);
    EXPECT_FALSE(spear.shot.active);
    // Thrown to the left it points left.
    frame(state, {.left = true, .jump = true}, true);
    EXPECT_EQ(spear.picture, 23);
    EXPECT_EQ(spear.shot.dx, -6);
}

TEST(Spear, IsNotThrownWithoutASidewaysKey) {
    PlayState state = armed_level(Family::Dragons);
    for (const Controls keys : {Controls{.up = true, .jump = true}, Controls{.jump = true},
                                Controls{.left = true, .right = true, .jump = true}}) {
        EXPECT_FALSE(frame(state, keys, true).contains(EventCode::SpearThrown));
    }
    // Down with right counts as sideways, so the diagonal throws. Up or jump alone do not.
    EXPECT_TRUE(frame(state, {.down = true, .right = true, .jump = true}, true)
                    .contains(EventCode::SpearThrown));
}

TEST(HeroWeapons, HisOwnShotsAndSpearNeverHarmHim) {
    struct Case {
        Family family;
        Controls keys;
    };
    const Case cases[] = {
        {Family::Gun, {.up = true, .jump = true}},
        {Family::Gun, {.down = true, .right = true, .jump = true}},
        {Family::Gunmen, {.down = true, .jump = true}},
        {Family::Dragons, {.right = true, .jump = true}},
    };
    for (const Case& c : cases) {
        PlayState state = armed_level(c.family);
        // Robots and gunman bullets are removed, so his own weapon is the only thing that could
        // kill him.
        state.hazards.robots.list.clear();
        state.hazards.foes.gunman_bullets.clear();
        // The spear goes on a tick and moves at once; a shot waits for one.
        const bool spear = state.hazards.weapon.spear.has_value();
        frame(state, c.keys, spear);
        const Shot& weapon =
            spear ? state.hazards.weapon.spear->shot : state.hazards.weapon.shots[0];
        ASSERT_TRUE(weapon.active);
        // He stands where it is, its point on his reference point; frames
        // without a tick keep them there.
        state.hero.x = weapon.x - 20;
        state.hero.y = weapon.y - 52;
        // No tick is set here, so neither the weapon nor he moves while the collision is checked
        // for five frames.
        for (int f = 0; f < 5; ++f) frame(state, {}, false);
        EXPECT_FALSE(hero_dying(state)) << static_cast<int>(c.family);
    }
}

}  // namespace
}  // namespace zipfoot
