/*
 * Tests play_sprites, which builds a SpriteList from the play state. The checks cover each layer's
 * pictures, positions, colours and the order in which layers are drawn. Slot sprites are read from
 * state.slots, and the level definition (foes, clones, movers) decides which family a slot is
 * shown as, or none. The helpers filter the list by layer and fetch catalogue entries by number,
 * so images are compared as pointers. The last test runs step to show that a harmful sprite over
 * the hero kills him while a mover does not.
 */
#include "play/sprites.h"

#include <gtest/gtest.h>

#include <vector>

#include "art/sprite_art.h"
#include "play/play_state.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

PlayState plain_state() {
    std::uint64_t rng = 9;
    // The play is started without a snapshot.
    return start_play(testing::floor_level(), {}, nullptr, rng);
}

std::vector<PlaySprite> in_layer(const SpriteList& list, SpriteLayer layer) {
    std::vector<PlaySprite> found;
    for (const PlaySprite& s : list) {
        if (s.layer == layer) found.push_back(s);
    }
    return found;
}

const SpriteImage* picture(std::uint8_t n) {
    // Images are compared by address, so a sprite matches only the very same catalogue entry.
    return &sprite_catalogue()[n];
}

TEST(SpriteLayers, BatsShowTheirFlightStateUpToPicture60) {
    PlayState state = plain_state();
    state.level.def.fliers = Fliers{.places = {}, .set = {.colour = 12}};
    for (std::uint8_t s : {0, 6, 7, 12}) {
        // The x of 536 is 512 past 24, so the 9-bit wrap brings the drawn x to 0. The y of 100 is
        // drawn at 50.
        state.hazards.fliers.list.push_back({.x = 24 + 512, .y = 100, .state = s});
    }
    const auto bats = in_layer(play_sprites(state), SpriteLayer::Fliers);
    ASSERT_EQ(bats.size(), 4u);
    // Last first.
    EXPECT_EQ(bats[0].image, picture(60));
    EXPECT_EQ(bats[1].image, picture(60));
    EXPECT_EQ(bats[2].image, picture(59));
    EXPECT_EQ(bats[3].image, picture(53));
    EXPECT_EQ(bats[3].x, 0);  // the 9-bit register wraps
    EXPECT_EQ(bats[3].y, 50);
    EXPECT_EQ(bats[3].colour, 12);

    // Roosting bats use picture 62 instead.
    state.level.def.fliers->set.state = flier::Roosting{};
    state.hazards.fliers.list = {{.x = 100, .y = 100, .state = 9}};
    EXPECT_EQ(in_layer(play_sprites(state), SpriteLayer::Fliers)[0].image, picture(62));
}

TEST(SpriteLayers, RunningBombsOnlyWhereTheyOverlapThePlayArea) {
    PlayState state = plain_state();
    state.level.def.running_bombs = RunningBombs{.count = 2, .runners = 2, .colour = 8};
    state.hazards.running_bombs.list = {{.x = 100, .y = 234, .state = 1},   // rows 184-189
                                        {.x = 100, .y = 228, .state = 1}};  // rows 178-183
    // Runners 0 and 1 use slots 6 and 7. Each must be enabled before it can show.
    state.slots[6].enabled = true;
    state.slots[7].enabled = true;
    const auto bombs = in_layer(play_sprites(state), SpriteLayer::RunningBombs);
    // Drawn rows are y minus 50, so only the runner on rows 178–183 is inside the play area.
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0].index, 1);
    EXPECT_EQ(bombs[0].image, picture(sprite::Cross));
    EXPECT_EQ(bombs[0].family, SpriteFamily::RunningBomb);
    // A disabled slot hides it.
    state.slots[7].enabled = false;
    EXPECT_TRUE(in_layer(play_sprites(state), SpriteLayer::RunningBombs).empty());
}

TEST(SlotDispatcher, DragonsAndTheSpear) {
    PlayState state = plain_state();
    state.level.def.foes = FoeSet{.kind = FoeKind::Dragons};
    state.hazards.robots.list = {{.colour = 3}, {.colour = 7}};
    // Each slot is given as x, y, frame and enabled.
    state.slots[5] = {100, 100, 23, true};
    state.slots[6] = {120, 100, 16, true};
    state.slots[7] = {140, 100, 21, true};
    const auto slots = in_layer(play_sprites(state), SpriteLayer::Slots);
    ASSERT_EQ(slots.size(), 3u);             // 7, 6, 5
    EXPECT_EQ(slots[0].image, picture(87));  // (21 − 16) mod 6 = 5
    // Slots 7 and 6 take their colours from robots 1 and 0.
    EXPECT_EQ(slots[0].colour, 7);
    EXPECT_EQ(slots[1].image, picture(88));
    EXPECT_EQ(slots[1].colour, 3);
    // Slot sprites are drawn 4 left and 50 up from the slot position.
    EXPECT_EQ(slots[1].x, 96);
    EXPECT_EQ(slots[1].y, 50);
    EXPECT_EQ(slots[2].image, picture(93));  // frame 23: pointing left
    EXPECT_EQ(slots[2].family, SpriteFamily::Spear);
    // Frame 22 turns the spear to picture 92.
    state.slots[5].frame = 22;
    EXPECT_EQ(in_layer(play_sprites(state), SpriteLayer::Slots)[2].image, picture(92));
}

TEST(SlotDispatcher, NothingWithoutAFamily) {
    PlayState state = plain_state();
    // Frame 33 in every slot from 1 on, but no family is set, so nothing is drawn.
    for (std::size_t k = 1; k < SPRITE_SLOTS; ++k) state.slots[k] = {100, 100, 33, true};
    EXPECT_TRUE(in_layer(play_sprites(state), SpriteLayer::Slots).empty());
    // Slots beyond the chip's x are never shown.
    state.level.def.clones = 7;
    state.slots[3].x = 504;
    const auto clones = in_layer(play_sprites(state), SpriteLayer::Slots);
    EXPECT_EQ(clones.size(), 6u);
    EXPECT_EQ(clones[0].image, sprite_catalogue().hero(33));  // a hero picture by pose code
    EXPECT_EQ(clones[0].family, SpriteFamily::Clone);
}

TEST(SpriteLayers, InDrawingOrderWithTheHeroLast) {
    PlayState state = plain_state();
    // A falling bomb at frame 5 is drawn as picture 50.
    state.hazards.falling_bombs = {{.x = 10, .y = 10, .frame = 5, .colour = 2, .active = true}};
    state.carrying = true;
    // The points sign belongs to enabled slot 6.
    state.popup = {.countdown = 10, .x = 50, .y = 50, .slot = 6};
    state.slots[6].enabled = true;
    const SpriteList list = play_sprites(state);
    // One sprite per layer, in a fixed order with the hero last.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].layer, SpriteLayer::FallingBombs);
    EXPECT_EQ(list[0].image, picture(50));  // bursting, stage 2
    EXPECT_EQ(list[1].layer, SpriteLayer::CarriedPiece);
    EXPECT_EQ(list[2].layer, SpriteLayer::PointsSign);
    EXPECT_EQ(list[3].layer, SpriteLayer::Hero);
    // hero_sprite returns a pointer into the list itself.
    EXPECT_EQ(hero_sprite(list), &list[3]);
}

TEST(Collisions, AHarmfulSpriteOnTheHeroKillsHim) {
    PlayState state = plain_state();
    std::uint64_t rng = 1;
    // A falling bomb over his head, as the previous frame left it.
    state.hazards.falling_bombs = {
        {.x = state.hero.x - 4, .y = state.hero.y + 2, .frame = 0, .colour = 2, .active = true}};
    EXPECT_TRUE(step(state, Controls{}, false, rng).contains(EventCode::HeroDies));

    // A mover carries, and never kills.
    PlayState riding = plain_state();
    riding.level.def.movers = MoverSet{};
    riding.hazards.movers = {{}};
    // Offsets of 20 and 52 put the mover at the hero's reference point, so it touches him.
    riding.slots[1] = {riding.hero.x + 20, riding.hero.y + 52, 0, true};
    EXPECT_EQ(in_layer(play_sprites(riding), SpriteLayer::Movers).size(), 1u);
    // Touching the mover does not kill him.
    EXPECT_FALSE(step(riding, Controls{}, false, rng).contains(EventCode::HeroDies));
}

}  // namespace
}  // namespace zipfoot
