// What a sound level keeps beyond what compiling asks: ladders that end on
// walkways, nothing drawn inside anything else, no bomb on a rail, and
// changes that erase only what they name. A level can compile and play and
// still look broken; these find where.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/compile.h"
#include "level/level_def.h"

namespace zipfoot {

enum class FaultKind : std::uint8_t {
    LadderFoot,         // a ladder's foot is on no walkway top
    LadderHead,         // a ladder doesn't reach 8 px above a walkway
    RopeInLadder,       // a rope drawn over a ladder's rails or rungs
    LaddersInterleave,  // two ladders drawn into each other
    RopesCross,         // an up-rope and a down-rope drawn into each other
    InFloorRows,        // a ladder or rope reaching into the floor's rows
    OutsidePlayArea,    // a unit drawn partly outside the play area
    BombOnPiece,        // a bomb's place over a ladder, a rope or inside a walkway
    ChangeBites,        // an erasing change clears some of a unit it doesn't name
    ChangeMisses,       // an erasing change names a unit that isn't there
};

struct SoundnessFault {
    FaultKind kind = FaultKind::LadderFoot;
    std::string text;  // names the pieces, e.g. "ladder (128, 8) x 7: ..."
};

// One unit of a piece at its place.
struct PlacedUnit {
    PieceKind kind = PieceKind::Walkway;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Whether two units drawn at their places spoil each other's picture: a rope
// in a ladder, an up-rope and a down-rope in each other, or two ladders
// whose rails or rungs interleave. Ladders in one column whose rungs keep
// step are one ladder; a ladder or a rope across a walkway is how they are
// meant to be drawn.
std::optional<FaultKind> drawn_into(const PlacedUnit& a, const PlacedUnit& b);

// Every ladder, its units stacked by column with those the changes and the
// build site draw later, stands on a walkway's top and reaches 8 px above
// the walkway it leads to.
std::vector<SoundnessFault> ladder_end_faults(const CompiledLevel& level);

// No unit the level ever draws lies inside another (drawn_into), reaches
// into the floor's rows or out of the play area.
std::vector<SoundnessFault> drawn_inside_faults(const CompiledLevel& level);

// No bomb's place (running bombs' places included) lies over a ladder or a
// rope, or inside a walkway, that the level or another bomb's change draws.
std::vector<SoundnessFault> bomb_place_faults(const CompiledLevel& level);

// Every erasing change names units that are there, and clears no pixel of
// any other unit: taking a ladder away leaves the girders it crosses whole.
std::vector<SoundnessFault> change_faults(const CompiledLevel& level);

// The kind's name as a player reads it ("ladder", "up-rope").
std::string_view unit_name(PieceKind kind);

}  // namespace zipfoot
