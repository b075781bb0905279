// Test helpers: compiled levels made from hand-written definitions.
#include "support/levels.h"

#include <variant>
#include <vector>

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

namespace {

using enum PieceKind;

// The field every family's level shares.
LevelDef family_field() {
    return {.pieces = {{Walkway, 8, 176, 8, 0, 38},
                       {Walkway, 88, 120, 8, 0, 18},
                       {Ladder, 200, 112, 0, 8, 8}},
            .bombs = {{16, 170}, {296, 170}, {96, 114}, {224, 114}},
            .start = {152, 176}};
}

}  // namespace

const CompiledLevel& falling_bombs_level() {
    static const CompiledLevel level = [] {
        LevelDef d = family_field();
        d.falling_bombs = FallingBombs{.count = 3, .colour = 2};
        return compiled_level(d, {.name = "FALLING BOMBS"});
    }();
    return level;
}

const CompiledLevel& hail_level() {
    static const CompiledLevel level = [] {
        LevelDef d = family_field();
        d.hail = 3;
        return compiled_level(d, {.name = "HAIL"});
    }();
    return level;
}

const CompiledLevel& bats_level() {
    static const CompiledLevel level = [] {
        LevelDef d = family_field();
        d.fliers = Fliers{.places = {{40, 20}, {152, 20}, {264, 20}},
                          .set = {.colour = 12, .state = flier::Hanging{.wake_every = 1}}};
        return compiled_level(d, {.name = "BATS"});
    }();
    return level;
}

const CompiledLevel& birds_level() {
    static const CompiledLevel level = [] {
        LevelDef d = family_field();
        d.fliers = Fliers{.places = {{24, 164}, {120, 164}, {280, 164}},
                          .set = {.colour = 5, .state = flier::Roosting{}}};
        return compiled_level(d, {.name = "BIRDS"});
    }();
    return level;
}

const CompiledLevel& burning_level() {
    static const CompiledLevel level = [] {
        LevelDef d = family_field();
        d.burning = hot_work_burning();
        return compiled_level(d, {.name = "BURNING FLOORS"});
    }();
    return level;
}

const CompiledLevel& dropped_piece_level() {
    static const CompiledLevel level = [] {
        LevelDef d = family_field();
        d.pieces.push_back({Walkway, 120, 64, 8, 0, 8});  // x 120-183
        d.pieces.push_back({Ladder, 168, 56, 0, 8, 8});   // down to the middle walkway
        // Each bomb's unit of the upper walkway falls from just below it.
        d.bombs.push_back({128, 58, {{NoWalkway, 128, 64}}, bomb::DropsPiece{.from = {128, 70}}});
        d.bombs.push_back({144, 58, {{NoWalkway, 144, 64}}, bomb::DropsPiece{.from = {144, 70}}});
        return compiled_level(d, {.name = "DROPPED PIECES"});
    }();
    return level;
}

}  // namespace zipfoot::testing
