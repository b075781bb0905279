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

}  // namespace zipfoot::testing
