// Movers: platforms on sprites that follow a loop of legs or bounce between
// turn lines, and carry the hero who rides them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "level/level_def.h"
#include "play/hazards.h"

namespace zipfoot {

struct PlayState;

// The movers at their places (sprite coordinates, wrapping in a byte), the
// path kind before its first leg, the bouncing kind on its starting step.
void setup_movers(PlayState& state);

// One tick of every mover, while the hero's death has not run its course.
void move_movers(PlayState& state);

// How a mover carries its rider on his next step: sideways by its dx on a
// set that carries, otherwise only down, 2 pixels while it moves down.
Point mover_carry(const PlayState& state, std::size_t mover);

// A dying hero who touches a mover is carried at once, as a rider would be
// on his next step.
void carry_dying_hero(PlayState& state, std::optional<std::uint8_t> touched);

// A path-kind mover's or the bonus box's step along a loop of legs: a new
// leg when the last is done, then a move with x and y wrapped by the masks.
void follow_legs(Mover& mover, const std::vector<MoverLeg>& legs, std::int32_t x_mask,
                 std::int32_t y_mask);

// The movers in the slots after the darts.
void fill_mover_slots(PlayState& state);

}  // namespace zipfoot
