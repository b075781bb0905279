// Test helpers: compiled levels made from hand-written definitions.
#include "support/levels.h"

#include <variant>

#include "base/check.h"
#include "level/level_table.h"

namespace zipfoot::testing {

CompiledLevel compiled_level(const LevelDef& def, const LevelOptions& options) {
    LevelEntry entry;
    entry.name = options.name;
    entry.source.value = LevelSource::BuiltIn{&def};
    entry.darts = options.darts;
    entry.blocks = options.blocks;
    entry.colors = {BUILTIN_UPROPE_COLOUR, BUILTIN_DOWNROPE_COLOUR, TOWER_COLOURS[0]};
    auto result = compile(entry);
    if (auto* message = std::get_if<std::string>(&result)) fail(*message);
    return std::get<CompiledLevel>(std::move(result));
}

const CompiledLevel& first_shift() {
    static const CompiledLevel level = [] {
        const std::vector<LevelEntry> entries = builtin_levels();
        auto result = compile(entries.at(0));
        check(std::holds_alternative<CompiledLevel>(result), "FIRST SHIFT compiles");
        return std::get<CompiledLevel>(std::move(result));
    }();
    return level;
}

}  // namespace zipfoot::testing
