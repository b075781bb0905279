// Burning floors: a jump scorches the walkway it leaves, and a short flame
// rises from it.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// One frame: on ticking frames the flame ages, and on the one after the first
// step of a jump the floor burns.
void burn_floors(PlayState& state, bool tick, PlayEvents& events);

// The flame takes slot 7.
void fill_flame_slot(PlayState& state);

}  // namespace zipfoot
