// The collision phase of a play step: the hero against every sprite as the
// previous frame left it, judged by the harm rules (play/harm.h), and the
// families that bounce off the terrain against it.
#pragma once

#include <cstdint>
#include <optional>

#include "level/terrain.h"
#include "play/play_event.h"
#include "vic/sprite_image.h"

namespace zipfoot {

struct PlayState;

// What the hero touched, for the families that act on it later in the step.
struct Contacts {
    std::optional<std::uint8_t> mover;         // the first he touches, in list order
    std::optional<std::uint8_t> running_bomb;  // the last he touches
    std::uint32_t sparks = 0;                  // bit i: he touches spark i
    bool hunting_robot = false;                // one touches him
};

// Kills or trips the hero, notes his contacts, and marks the hailstones, birds
// and dropped piece that touch the terrain.
Contacts collide(PlayState& state, PlayEvents& events);

// A solid pixel of the picture, with its top-left at bitmap (x, y), lies on a
// terrain cell that is not empty.
bool touches_terrain(const SpriteImage& image, std::int32_t x, std::int32_t y,
                     const TerrainMap& map);

}  // namespace zipfoot
