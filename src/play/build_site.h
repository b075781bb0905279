// The build site: the hero carries pieces there from the bombs that give
// them, and puts each down where the last one ends.
#pragma once

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;
struct Hero;

// Every frame: a dying hero drops his piece; a carrying hero at the site's
// column whose figure reaches the next piece's place puts his piece there.
void update_build_site(PlayState& state, PlayEvents& events);

// A hero carrying a piece there would put it down: at the site's column (or
// 4 pixels beside it), his figure reaching the next piece's place.
bool at_build_site(const PlayState& state, const Hero& hero);

// Puts the next piece of the site in place, drawn and logged.
void place_site_piece(PlayState& state);

}  // namespace zipfoot
