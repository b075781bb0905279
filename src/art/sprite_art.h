// The catalogue of every sprite picture of the game, and the hero's pose codes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "vic/sprite_image.h"

namespace zipfoot {

inline constexpr std::size_t SPRITE_COUNT = 103;

// First picture numbers of the groups; a frame is added to the first number.
namespace sprite {
enum : std::uint8_t {
    Hero = 0,               // 0-18, chosen through pose codes
    Dot = 19,               // darts, hailstones, bullets
    Block = 20,             // darts of a level with blocks
    BombSprite = 21,        // 21-22, a walking bomb's flickering fuse
    Robot = 23,             // 23-28: front, left, right, two frames each
    PatrolRobot = 29,       // 29-34
    BarrelRobot = 35,       // 35-40
    HuntingRobot = 41,      // 41-44
    FallingBomb = 45,       // 45-48
    FallingBombBurst = 49,  // 49-52, four stages
    Bat = 53,               // 53-60, 60 for every state from 7 on
    Bird = 61,              // 61-68
    Saucer = 69,            // 69-72
    SaucerBreaking = 73,    // 73-76
    LadderUnit = 77,        // the piece carried to the build site
    PointsSign = 78,        // 500
    WalkwayUnit = 79,       // the piece that falls from a defused bomb
    Flame = 80,             // 80-84, a burning floor
    Cross = 85,             // a running bomb on the move
    Dragon = 86,            // 86-87 front, 88-91 side
    Spear = 92,             // 92 pointing right, 93 left
    Platform = 94,          // 94-95
    LadderPlatform = 96,
    SlabPlatform = 97,
    BonusBox = 98,
    Spark = 99,  // 99-102
};
}  // namespace sprite

// The picture number a hero pose code shows; none for codes outside 32-54
// and 57, and then the hero is neither drawn nor hit.
constexpr std::optional<std::uint8_t> hero_picture(std::uint8_t pose_code) {
    if (pose_code == 32 || pose_code == 57) return 0;
    if (pose_code >= 33 && pose_code <= 38) return static_cast<std::uint8_t>(pose_code - 32);
    if (pose_code == 39 || pose_code == 41) return 7;
    if (pose_code == 40 || pose_code == 42) return 8;
    if (pose_code == 43 || pose_code == 45) return 9;
    if (pose_code == 44 || pose_code == 46) return 10;
    if (pose_code == 47) return 11;
    if (pose_code == 48) return 12;
    if (pose_code >= 49 && pose_code <= 54) return static_cast<std::uint8_t>(pose_code - 36);
    return std::nullopt;
}

// Built once from the art on first use and never changed; drawing and the
// collision tests share the one copy that sprite_catalogue() returns.
class SpriteCatalogue {
  public:
    SpriteCatalogue(const SpriteCatalogue&) = delete;
    SpriteCatalogue& operator=(const SpriteCatalogue&) = delete;

    // Stops the program for a number outside 0-102: callers pass group bases
    // plus frame offsets from fixed tables.
    const SpriteImage& operator[](std::size_t number) const;

    // The hero's picture for a pose code, or nullptr when the code has none.
    const SpriteImage* hero(std::uint8_t pose_code) const;

    std::span<const SpriteImage, SPRITE_COUNT> pictures() const { return pictures_; }

  private:
    SpriteCatalogue();
    friend const SpriteCatalogue& sprite_catalogue();

    std::array<SpriteImage, SPRITE_COUNT> pictures_;
};

const SpriteCatalogue& sprite_catalogue();

}  // namespace zipfoot
