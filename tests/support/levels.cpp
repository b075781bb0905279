// Test helpers: compiled levels made from hand-written definitions.
#include "support/levels.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/check.h"
#include "level/level_table.h"

namespace zipfoot::testing {

// On a compile error the message becomes a non-fatal gtest failure, and the test carries on with
// an empty CompiledLevel.
CompiledLevel compiled_entry(const LevelEntry& entry) {
    auto result = compile(entry);
    if (const std::string* message = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<CompiledLevel>(std::move(result));
}

// The entry refers to def by address, so def has to stay alive while compile runs. The colours are
// always the built-in rope colours and the first tower colour, and a compile error goes to fail
// instead of gtest.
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
    // The first entry of builtin_levels() is compiled on the first call and kept for every later
    // one.
    static const CompiledLevel level = [] {
        const std::vector<LevelEntry> entries = builtin_levels();
        auto result = compile(entries.at(0));
        check(std::holds_alternative<CompiledLevel>(result), "FIRST SHIFT compiles");
        return std::get<CompiledLevel>(std::move(result));
    }();
    return level;
}

namespace {

const std::vector<LevelEntry>& builtin_table() {
    // Built once, so builtin_entry can hand out references into this table that stay valid.
    static const std::vector<LevelEntry> entries = builtin_levels();
    return entries;
}

// A linear search that returns the first entry with exactly this name; an unknown name goes to
// fail.
std::size_t builtin_index(std::string_view name) {
    const std::vector<LevelEntry>& entries = builtin_table();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name) return i;
    }
    fail("no built-in level named " + std::string(name));
}

}  // namespace

const LevelEntry& builtin_entry(std::string_view name) {
    return builtin_table()[builtin_index(name)];
}

const CompiledLevel& builtin_level(std::string_view name) {
    // Compiled levels are cached by table index on first request; map nodes do not move, so
    // earlier references stay valid.
    static std::map<std::size_t, CompiledLevel> compiled;
    const std::size_t i = builtin_index(name);
    auto it = compiled.find(i);
    if (it == compiled.end()) {
        auto result = compile(builtin_table()[i]);
        if (auto* message = std::get_if<std::string>(&result)) fail(*message);
        it = compiled.emplace(i, std::get<CompiledLevel>(std::move(result))).first;
    }
    return it->second;
}

namespace {

using enum PieceKind;

}  // namespace

const CompiledLevel& floor_level() {
    // One walkway from x 8 to 304 at y 176, the start at x 96 on it and a single bomb at (296,
    // 10).
    static const CompiledLevel level = compiled_level(
        {.pieces = {{Walkway, 8, 176, 8, 0, 38}}, .bombs = {{296, 10}}, .start = {96, 176}},
        {.name = "FLOOR"});
    return level;
}

namespace {

// The field every family's level shares.
LevelDef family_field() {
    // The floor spans x 8 to 304 at y 176 and the middle walkway x 88 to 224 at y 120, with a
    // ladder at x 200 from y 112 to 168; two bombs sit on each of the two walkways.
    return {.pieces = {{Walkway, 8, 176, 8, 0, 38},
                       {Walkway, 88, 120, 8, 0, 18},
                       {Ladder, 200, 112, 0, 8, 8}},
            .bombs = {{16, 170}, {296, 170}, {96, 114}, {224, 114}},
            .start = {152, 176}};
}

LevelDef family_def(FamilyLevel family) {
    LevelDef d = family_field();
    switch (family) {
        case FamilyLevel::FallingBombs:
            d.falling_bombs = FallingBombs{.count = 3, .colour = 2};
            break;
        case FamilyLevel::Hail: d.hail = 3; break;
        case FamilyLevel::Bats:
            d.fliers = Fliers{.places = {{40, 20}, {152, 20}, {264, 20}},
                              .set = {.colour = 12, .state = flier::Hanging{.wake_every = 1}}};
            break;
        case FamilyLevel::Birds:
            d.fliers = Fliers{.places = {{24, 164}, {120, 164}, {280, 164}},
                              .set = {.colour = 5, .state = flier::Roosting{}}};
            break;
        case FamilyLevel::BurningFloors: d.burning = hot_work_burning(); break;
        case FamilyLevel::DroppedPieces:
            d.pieces.push_back({Walkway, 120, 64, 8, 0, 8});  // x 120-183
            d.pieces.push_back({Ladder, 168, 56, 0, 8, 8});   // down to the middle walkway
            // Each bomb's unit of the upper walkway falls from just below it.
            d.bombs.push_back(
                {128, 58, {{NoWalkway, 128, 64}}, bomb::DropsPiece{.from = {128, 70}}});
            d.bombs.push_back(
                {144, 58, {{NoWalkway, 144, 64}}, bomb::DropsPiece{.from = {144, 70}}});
            break;
    }
    return d;
}

// Names are matched to FamilyLevel by position, because family i is built from
// static_cast<FamilyLevel>(i), so this order must follow the enum's.
constexpr std::array<const char*, 6> FAMILY_NAMES = {
    "FALLING BOMBS", "HAIL", "BATS", "BIRDS", "BURNING FLOORS", "DROPPED PIECES"};

struct Family {
    LevelDef def;
    LevelEntry entry;
    CompiledLevel level;
};

const Family& family(FamilyLevel which) {
    // Each Family lives on the heap so that the address its entry keeps of def does not change
    // when the array is returned and stored.
    static const std::array<std::unique_ptr<Family>, FAMILY_NAMES.size()> families = [] {
        std::array<std::unique_ptr<Family>, FAMILY_NAMES.size()> all;
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i] = std::make_unique<Family>();
            Family& f = *all[i];
            f.def = family_def(static_cast<FamilyLevel>(i));
            f.entry.name = FAMILY_NAMES[i];
            f.entry.source.value = LevelSource::BuiltIn{&f.def};
            f.entry.colors = {BUILTIN_UPROPE_COLOUR, BUILTIN_DOWNROPE_COLOUR, TOWER_COLOURS[0]};
            auto result = compile(f.entry);
            if (auto* message = std::get_if<std::string>(&result)) fail(*message);
            f.level = std::get<CompiledLevel>(std::move(result));
        }
        return all;
    }();
    // which is used directly as an index, so its value must lie below FAMILY_NAMES.size().
    return *families[static_cast<std::size_t>(which)];
}

}  // namespace

const LevelEntry& family_entry(FamilyLevel which) {
    return family(which).entry;
}

const CompiledLevel& family_level(FamilyLevel which) {
    return family(which).level;
}

}  // namespace zipfoot::testing
