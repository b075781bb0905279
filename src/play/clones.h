// Clones: each defusal adds one more copy of the hero that retraces his path
// at a fixed delay, from a trail of his last 256 ticks.
#pragma once

#include "play/hazards.h"

namespace zipfoot {

struct PlayState;

// An empty trail on a level with clones, and a clone for every bomb already
// defused.
void setup_clones(PlayState& state);

// One tick: the hero's place and picture go into the trail, and every clone
// moves one entry on.
void move_clones(PlayState& state);

// A defusal adds a clone while fewer than the level's exist.
void add_clone(PlayState& state);

// Where clone i stands and what it shows.
const TrailEntry& clone_entry(const CloneTrail& trail, std::size_t clone);

// The clones in the slots after the darts.
void fill_clone_slots(PlayState& state);

}  // namespace zipfoot
