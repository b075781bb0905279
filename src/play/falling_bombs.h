// Falling bombs: they drop from random places along the top, whistling, and
// burst on reaching the floor.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// The level's falling bombs, none of them dropping yet.
void setup_falling_bombs(PlayState& state);

// One frame: on ticking frames idle bombs may start and dropping ones fall;
// a burst goes on on every odd frame.
void move_falling_bombs(PlayState& state, bool tick, PlayEvents& events);

}  // namespace zipfoot
