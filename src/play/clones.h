// Clones: each defusal adds one more copy of the hero that retraces his path
// at a fixed delay, from a trail of his last 256 ticks.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "play/hazards.h"

namespace zipfoot {

struct PlayState;

// An empty trail on a level with clones, and a clone for every bomb already
// defused.
void setup_clones(PlayState& state);

// What a lost life keeps of the clones: how far behind the hero each one
// walks, in ticks, into `into` (its storage reused).
void take_clone_delays(const PlayState& state, std::vector<std::uint8_t>& into);

// Spreads the clones of a resumed life on the fresh trail, each as far behind
// as before the death, the nearest no nearer than a new trail's first clone
// (the others that much further, keeping their spacing); a list that does
// not match the clones is ignored.
void resume_clones(PlayState& state, std::span<const std::uint8_t> delays);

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
