// Test helpers: compiled levels made from hand-written definitions, and the
// built-in FIRST SHIFT.
#pragma once

#include <cstdint>
#include <string>

#include "level/compile.h"
#include "level/level_def.h"

namespace zipfoot::testing {

struct LevelOptions {
    std::string name = "TEST LEVEL";
    std::uint8_t darts = 0;
    std::uint8_t blocks = 0;
};

// Compiles the definition as a built-in entry with colours (5, 6, 9); stops
// the test run when it does not compile.
CompiledLevel compiled_level(const LevelDef& def, const LevelOptions& options = {});

// FIRST SHIFT as the level table holds it.
const CompiledLevel& first_shift();

// Small levels made to exercise one family each: a floor at y 176, a middle
// walkway at y 120 over x 88-231 with a ladder at x 200 down to the floor,
// the hero starting at (152, 176), and the family's group. Compiled once.
const CompiledLevel& falling_bombs_level();  // 3 falling bombs
const CompiledLevel& hail_level();           // 3 hailstones
const CompiledLevel& bats_level();           // 3 bats, one wakes per defusal
const CompiledLevel& birds_level();          // 3 birds roosting on the floor
const CompiledLevel& burning_level();        // floors that burn like HOT WORK's
const CompiledLevel& dropped_piece_level();  // bombs on an upper walkway drop pieces

}  // namespace zipfoot::testing
