// Fliers: bats that hang until enough bombs are defused, then fly at the
// hero and wrap around the field; birds that rise from their roosts after
// him.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// Bats hanging (as many woken as the bombs already defused woke) or birds on
// their roosts.
void setup_fliers(PlayState& state);

// A defusal counts towards waking the next bat.
void count_defusal_for_bats(PlayState& state);

// One frame: woken bats move every sixth frame, birds on ticking frames.
void move_fliers(PlayState& state, bool tick, PlayEvents& events);

}  // namespace zipfoot
