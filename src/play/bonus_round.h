// The way into the bonus round: a box that circles the level that leads
// there, lit once few enough bombs are left; touching it then starts the
// round in place of the level, after an opening.
#pragma once

#include <cstdint>

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// Frames of the bonus round's opening.
inline constexpr std::uint8_t BONUS_ROUND_OPENING = 90;
inline constexpr std::uint8_t BOX_COLOUR = 2;      // red
inline constexpr std::uint8_t BOX_LIT_COLOUR = 7;  // yellow: it can be taken

// The box at its start point, on a level with a bonus-round link.
void setup_bonus_box(PlayState& state);

// One tick of the box along its loop of legs.
void move_bonus_box(PlayState& state);

// Every frame: the box lights up once it can be taken.
void light_bonus_box(PlayState& state);

// The box can be taken: at most the link's threshold of bombs are left.
bool bonus_box_open(const PlayState& state);

// The hero's picture touches the box's.
bool hero_touches_bonus_box(const PlayState& state);

// The bonus round compiled and set up in place of the level: its terrain,
// the hero at its start spinning through the opening, its darts to come when
// the opening ends.
void start_bonus_round(PlayState& state, PlayEvents& events);

// The box in its sprite slot.
void fill_bonus_box_slot(PlayState& state);

}  // namespace zipfoot
