// Which sprite slots the robots, foes, weapons and extras fill, and what the
// dispatcher draws in them.
#include <gtest/gtest.h>

#include <vector>

#include "art/sprite_art.h"
#include "play/play_state.h"
#include "play/slots.h"
#include "play/sprites.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

// Each family level starts from seed 13, so the layout is the same every run.
PlayState slots_level(Family family) {
    std::uint64_t seed = 13;
    return testing::start_family(family, seed);
}

// Every step ticks, and the generator restarts at 5 on each call, so calls are repeatable too.
void slot_frames(PlayState& state, int count, Controls keys = {}) {
    std::uint64_t rng = 5;
    for (int i = 0; i < count; ++i) step(state, keys, true, rng);
}

// The pointers point into the list: a temporary list would leave them dangling.
std::vector<const PlaySprite*> of_family(SpriteList&&, SpriteFamily) = delete;

// Returns pointers into sprites in drawing order; the list must outlive the result, which is why
// the overload for temporaries is deleted.
std::vector<const PlaySprite*> of_family(const SpriteList& sprites, SpriteFamily family) {
    std::vector<const PlaySprite*> found;
    for (const PlaySprite& s : sprites) {
        if (s.family == family) found.push_back(&s);
    }
    return found;
}

TEST(ExtraSlots, OnTheDragonsLevelSlotsSixAndSevenAreTheDragonsAndFiveTheSpear) {
    PlayState state = slots_level(Family::Dragons);
    // One step moving left with jump leaves the spear's slot 5 on frame 23.
    slot_frames(state, 1, {.left = true, .jump = true});
    EXPECT_EQ(state.slots[5].frame, 23);
    EXPECT_TRUE(state.slots[5].enabled);
    // Each dragon's slot x is its robot's x plus 24.
    EXPECT_EQ(state.slots[6].x, state.hazards.robots.list[0].x + 24);
    EXPECT_EQ(state.slots[7].x, state.hazards.robots.list[1].x + 24);
    const SpriteList sprites = play_sprites(state);
    const std::vector<const PlaySprite*> spear = of_family(sprites, SpriteFamily::Spear);
    ASSERT_EQ(spear.size(), 1u);
    // Spear + 1 is the left-pointing picture.
    EXPECT_EQ(spear[0]->image, &sprite_catalogue()[sprite::Spear + 1]);  // pointing left
    EXPECT_EQ(spear[0]->colour, 2);
    const std::vector<const PlaySprite*> dragons = of_family(sprites, SpriteFamily::Dragon);
    ASSERT_EQ(dragons.size(), 2u);
    // Drawn last first: slot 7, the second dragon, walking left.
    EXPECT_EQ(dragons[0]->index, 1);
    // The picture alternates with bit 1 of the hero's animation counter, starting from Dragon + 4,
    // the left-walking pair.
    EXPECT_EQ(dragons[0]->image,
              &sprite_catalogue()[sprite::Dragon + 4 + (state.hero.anim >> 1 & 1)]);
    EXPECT_EQ(dragons[0]->colour, 13);
}

TEST(ExtraSlots, OnTheGunmenLevelHisShotComesFirstThenTheirBulletsThenThem) {
    PlayState state = slots_level(Family::Gunmen);
    state.hazards.weapon.shots[0] = {100, 100, 6, 0, true, false};
    state.hazards.foes.gunman_bullets[0] = {120, 100, 6, 0, true, false};
    state.hazards.foes.gunman_bullets[1] = {140, 100, 6, 0, true, false};
    // Robots are made visible by hand so the gunmen show without stepping.
    for (Robot& r : state.hazards.robots.list) r.visible = true;
    rebuild_slots(state);
    EXPECT_EQ(state.slots[1].x, 100);
    EXPECT_EQ(state.slots[2].x, 120);
    EXPECT_EQ(state.slots[3].x, 140);
    const SpriteList sprites = play_sprites(state);
    EXPECT_EQ(of_family(sprites, SpriteFamily::HeroShot).size(), 1u);
    EXPECT_EQ(of_family(sprites, SpriteFamily::GunmanBullet).size(), 2u);
    const std::vector<const PlaySprite*> gunmen = of_family(sprites, SpriteFamily::Gunman);
    ASSERT_EQ(gunmen.size(), 2u);
    EXPECT_EQ(gunmen[0]->colour, 12);
    // A standing gunman borrows the hero's frame-32 picture.
    EXPECT_EQ(gunmen[0]->image, sprite_catalogue().hero(32));  // standing: the hero's picture
}

TEST(ExtraSlots, EachFamilyInItsSlots) {
    struct Case {
        Family family;
        int slot_frames;
        SpriteFamily drawn;
        std::size_t first_slot;
        std::size_t count;
    };
    // Each row gives the family, steps to run, drawn family, first slot and slot count; sparks and
    // patrol need more steps before all their slots fill.
    const Case cases[] = {
        {Family::Sparks, 3, SpriteFamily::Spark, 5, 3},
        {Family::Gun, 1, SpriteFamily::Saucer, 4, 4},
        {Family::PathMovers, 1, SpriteFamily::Mover, 1, 2},
        {Family::BouncingMovers, 1, SpriteFamily::Mover, 1, 3},
        {Family::Hunting, 1, SpriteFamily::HuntingRobot, 5, 3},
        {Family::Patrol, 4, SpriteFamily::Robot, 4, 4},
    };
    for (const Case& c : cases) {
        PlayState state = slots_level(c.family);
        slot_frames(state, c.slot_frames);
        for (std::size_t k = c.first_slot; k < c.first_slot + c.count; ++k) {
            EXPECT_TRUE(state.slots[k].enabled) << static_cast<int>(c.family) << " slot " << k;
        }
        const SpriteList sprites = play_sprites(state);
        // Hunting robots show twice, in the robots' layer and in their slots.
        const std::size_t layers = c.family == Family::Hunting ? 2 : 1;
        EXPECT_EQ(of_family(sprites, c.drawn).size(), c.count * layers)
            << static_cast<int>(c.family);
    }
}

TEST(ExtraSlots, ARunningBombIsDrawnOnlyWhereItOverlapsThePlayArea) {
    PlayState state = slots_level(Family::RunningBombs);
    std::vector<RunningBomb>& runners = state.hazards.running_bombs.list;
    runners[0] = {100, 100, 4, 0, 16, 1};
    // The bitmap row is y less 50: 234 gives 184, just below the play area, while 233 puts its top
    // row on 183 and is still drawn.
    runners[1] = {100, 234, 4, 0, 16, 1};  // bitmap row 184: below the play area
    runners[2] = {100, 233, 4, 0, 16, 1};  // its top row on 183
    runners[3] = {500, 100, 4, 0, 16, 1};  // off to the right
    rebuild_slots(state);
    const SpriteList sprites = play_sprites(state);
    const std::vector<const PlaySprite*> drawn = of_family(sprites, SpriteFamily::RunningBomb);
    // Only runners 0 and 2 are drawn, and index keeps their list positions.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0]->index, 0);
    EXPECT_EQ(drawn[1]->index, 2);
    EXPECT_EQ(drawn[0]->colour, 8);
}

}  // namespace
}  // namespace zipfoot
