// Burning floors: a jump scorches the walkway it leaves, and a short flame
// rises from it.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// One frame: the flame ages; on the ticking frame after the first step of a
// jump the floor burns.
void burn_floors(PlayState& state, bool tick, PlayEvents& events);

}  // namespace zipfoot
