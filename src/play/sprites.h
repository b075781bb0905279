// Every sprite of a level in play, in drawing order: what the play screen
// draws and, with the same pictures at the same places, what the hero is
// tested against.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "play/harm.h"
#include "vic/sprite_image.h"

namespace zipfoot {

struct PlayState;

// The layers, bottom first.
enum class SpriteLayer : std::uint8_t {
    Flame,
    Robots,
    BombSprites,
    Movers,
    BonusBox,
    DroppedPiece,
    Fliers,
    Slots,  // sprite slots 7 down to 1, through the slot dispatcher
    FallingBombs,
    CarriedPiece,
    PointsSign,
    RunningBombs,
    Darts,
    Hero,
};

struct PlaySprite {
    const SpriteImage* image = nullptr;
    std::int32_t x = 0;  // bitmap coordinates
    std::int32_t y = 0;
    std::uint8_t colour = 1;
    bool shadow = false;
    SpriteLayer layer = SpriteLayer::Hero;
    SpriteFamily family = SpriteFamily::Hero;  // what touching it does: play/harm.h
    std::uint8_t index = 0;                    // which of its family's list
};

// Held inline: built every step for the collision phase.
class SpriteList {
  public:
    static constexpr std::size_t CAPACITY = 64;

    void push(const PlaySprite& sprite);
    std::size_t size() const { return size_; }
    const PlaySprite& operator[](std::size_t i) const { return sprites_[i]; }
    const PlaySprite* begin() const { return sprites_.data(); }
    const PlaySprite* end() const { return sprites_.data() + size_; }

  private:
    std::array<PlaySprite, CAPACITY> sprites_{};
    std::size_t size_ = 0;
};

// The sprites of the level as they stand, hero last; pictures without a
// picture (a pose code that has none) are left out.
SpriteList play_sprites(const PlayState& state);

// The hero's entry, when he has a picture now.
const PlaySprite* hero_sprite(const SpriteList& sprites);

}  // namespace zipfoot
