// Hunting robots: they roam a graph of walkways, choosing at every node a way
// that leads towards the hero; bombs open further ways.
#pragma once

#include <cstddef>

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// The nodes' own ways, unless a snapshot already holds the open ones.
void setup_hunt(PlayState& state);

// One tick of every hunting robot: a walk step, or on a node a random pick of
// a way that is open and leads towards the hero.
void move_hunting_robots(PlayState& state);

// Defusing a bomb opens the ways that name it; a way already open keeps its
// length.
void open_hunt_ways(PlayState& state, std::size_t bomb);

// A frame on which a hunting robot touches the hero: it growls at a random
// pitch.
void hunting_robot_growls(PlayState& state, PlayEvents& events);

}  // namespace zipfoot
