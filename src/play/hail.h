// Hail: stones that drop on the hero, hop where they hit the terrain and
// melt through it, and start again above him.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// The level's hailstones, none in play yet: the first tick drops them all.
void setup_hail(PlayState& state);

// One ticking frame of every stone.
void move_hail(PlayState& state, PlayEvents& events);

// The stones take the slots after the darts'.
void fill_hail_slots(PlayState& state);

}  // namespace zipfoot
