// A walkway piece that a defused bomb lets fall: it lands on the walkways it
// meets, raising a unit of each, and drops on through.
#pragma once

#include "level/level_def.h"
#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// Starts the piece falling from a bomb's drop point.
void drop_piece(PlayState& state, Point from);

// One ticking frame of the falling piece.
void move_dropped_piece(PlayState& state, PlayEvents& events);

}  // namespace zipfoot
