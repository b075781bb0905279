// Level compilation: a level entry checked against the rules every playable
// level keeps, and widened into the field that play starts from.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "level/level_entry.h"

namespace zipfoot {

struct CompiledLevel {
    std::string name{};
    LevelDef def{};   // the widened definition, owning its lists
    Point start_pos;  // the hero's start sprite position: the start + (4, −12)
    // Per bomb: revealed only when another bomb's Bomb change draws it.
    std::vector<bool> hidden{};
    // Where the hero snaps onto a ladder: every Ladder unit's x + 4, those
    // that bombs' changes or the build site draw later included; sorted,
    // no repeats.
    std::vector<std::int32_t> ladder_columns{};
    // Where the hero slides down a down-rope: every DownRope unit's x
    // rounded down to a multiple of 4, from the same sources; sorted, no
    // repeats.
    std::vector<std::int32_t> slide_columns{};
    std::uint8_t blocks = 0;
    std::uint8_t darts = 0;
    std::array<std::uint8_t, 3> colors{};
    std::uint8_t background = 0;
    std::uint8_t bomb_colour = 0;
    std::uint8_t uprope_colour = 0;
    std::uint8_t downrope_colour = 0;
};

// The compiled level, or the first rule it breaks as a message that starts
// with the level's name. Never stops the program, whatever the definition.
std::variant<CompiledLevel, std::string> compile(const LevelEntry& entry);

}  // namespace zipfoot
