// Sparks: they wander the field, turn towards the hero on his row or column,
// and freeze him when they touch him.
#pragma once

#include <cstdint>

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// The level's sparks, all gone: they start on their first step.
void setup_sparks(PlayState& state);

// Every frame: sparks the hero touched (bit i: spark i) restart and freeze
// him; every few frames all sparks step.
void update_sparks(PlayState& state, std::uint32_t touched, PlayEvents& events);

// The sparks in the last sprite slots.
void fill_spark_slots(PlayState& state);

}  // namespace zipfoot
