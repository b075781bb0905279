// The foes: dragons that the spear sends back and whose hits lower the
// stairs, and gunmen that shoot along the hero's row and column and that his
// gun sends back.
#pragma once

#include <cstddef>

#include "level/level_def.h"
#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// One bullet per gunman, at rest.
void setup_foes(PlayState& state);

// The gunmen's current reference point, which their branches look from.
Point reference_point(const PlayState& state);

// Each gunman without a bullet in flight fires along the hero's row or
// column when he is on it; then the bullets fly on.
void gunmen_shoot(PlayState& state, PlayEvents& events);

// The spear hitting a dragon and the hero's shots hitting a gunman send the
// foe back to its restart place; every few dragon hits build a stair.
void hit_foes(PlayState& state, PlayEvents& events);

// Lowers stair n: logged at once, drawn unit by unit by the change clock.
void build_stair(PlayState& state, std::size_t n);

// The gunmen's bullets in the slots after the hero's shots.
void fill_foe_slots(PlayState& state);

}  // namespace zipfoot
