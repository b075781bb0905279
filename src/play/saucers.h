// Flying saucers: they appear at the top, drift down and sideways, and fall
// whistling when the hero's gun hits them.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// The level's saucers, all new.
void setup_saucers(PlayState& state);

// One tick: every saucer placed, flying or falling; then a shot that touches
// a flying saucer brings it down.
void move_saucers(PlayState& state, PlayEvents& events);

// The saucers in the last sprite slots.
void fill_saucer_slots(PlayState& state);

}  // namespace zipfoot
