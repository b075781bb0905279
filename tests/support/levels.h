// Test helpers: compiled levels made from hand-written definitions, and the
// built-in FIRST SHIFT.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "level/compile.h"
#include "level/level_def.h"
#include "level/level_entry.h"

namespace zipfoot::testing {

struct LevelOptions {
    std::string name = "TEST LEVEL";
    std::uint8_t darts = 0;
    std::uint8_t blocks = 0;
};

// Compiles the definition as a built-in entry with colours (5, 6, 9); stops
// the test run when it does not compile.
CompiledLevel compiled_level(const LevelDef& def, const LevelOptions& options = {});

// An entry of a level table compiled; a compile message fails the test and
// gives an empty level.
CompiledLevel compiled_entry(const LevelEntry& entry);

// FIRST SHIFT as the level table holds it.
const CompiledLevel& first_shift();

// A built-in level by its name, as the table holds it; stops the test run
// when there is none of that name.
const LevelEntry& builtin_entry(std::string_view name);
const CompiledLevel& builtin_level(std::string_view name);

// A floor at y 176, one bomb out of reach at (296, 10), the hero starting at
// (96, 176): a quiet place to put sprites on him.
const CompiledLevel& floor_level();

// Small levels made to exercise one family each: a floor at y 176, a middle
// walkway at y 120 over x 88-231 with a ladder at x 200 down to the floor,
// four bombs, the hero starting at (152, 176), and the family's group.
enum class FamilyLevel {
    FallingBombs,   // 3 falling bombs
    Hail,           // 3 hailstones
    Bats,           // 3 bats, one waking per defusal
    Birds,          // 3 birds roosting on the floor
    BurningFloors,  // floors that burn like HOT WORK's
    DroppedPieces,  // two bombs on an upper walkway drop its units
};

// The level's entry, for games driven through the real update, and the level
// compiled (once).
const LevelEntry& family_entry(FamilyLevel family);
const CompiledLevel& family_level(FamilyLevel family);

}  // namespace zipfoot::testing
