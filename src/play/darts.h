// Darts: where they enter the field, how they creep, line up with the hero
// and fly at him.
#pragma once

#include <cstdint>
#include <vector>

#include "level/compile.h"
#include "play/hero.h"
#include "play/play_event.h"

namespace zipfoot {

// A starting place and creeping direction, in play-area pixels.
struct DartStart {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const DartStart&, const DartStart&) = default;
};

enum class DartState : std::uint8_t { Idle = 0, Creeping = 1, Flying = 2 };

struct Dart {
    std::int32_t x = DART_IDLE_X;
    std::int32_t y = DART_IDLE_Y;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    DartState state = DartState::Idle;
    friend bool operator==(const Dart&, const Dart&) = default;

    // Where a dart waits off the field before it takes a start.
    static constexpr std::int32_t DART_IDLE_X = -19;
    static constexpr std::int32_t DART_IDLE_Y = -48;
};

struct DartField {
    std::vector<DartStart> starts;
    std::vector<Dart> darts;
    friend bool operator==(const DartField&, const DartField&) = default;
};

// The corners, the diagonals, eight places along the top, and both edges of
// every level walkway row from y 16 down.
std::vector<DartStart> dart_starts(const CompiledLevel& level);

// The start list and the level's darts, all waiting.
DartField setup_darts(const CompiledLevel& level);

// Every dart back to its waiting place, as when GOD MODE is switched on.
void idle_darts(DartField& field);

// One update of every dart, from the last to the first. The game's random
// generator picks the starts.
void move_darts(DartField& field, const Hero& hero, std::uint64_t& rng_state, PlayEvents& events);

// The dart's picture and where it is drawn and hit: a dot, or on a level
// with blocks a block.
struct DartLook {
    std::uint8_t picture;
    std::int32_t x;
    std::int32_t y;
};
DartLook dart_look(const Dart& dart, bool blocks);

// Where a trip on a level with blocks throws the hero: two bits of the
// level's generator pick down, left, left or up, each with jump.
Controls trip_controls(std::uint16_t lfsr_value);

}  // namespace zipfoot
