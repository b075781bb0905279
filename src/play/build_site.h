// The build site: the hero carries pieces there from the bombs that give
// them, and puts each down where the last one ends.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// Every frame: a dying hero drops his piece; a carrying hero standing at the
// site's next place puts his piece there.
void update_build_site(PlayState& state, PlayEvents& events);

// Puts the next piece of the site in place, drawn and logged.
void place_site_piece(PlayState& state);

}  // namespace zipfoot
