// One row of a level table: a name, where its definition comes from, and the
// values the table gives it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "level/level_def.h"

namespace zipfoot {

struct LevelFile;

// A custom level widened into a full definition, with the drawing colours its
// file names (built-in levels draw with fixed ones).
struct CustomLevel {
    LevelDef def{};
    std::uint8_t background = 0;
    std::uint8_t bomb_colour = 8;
    std::uint8_t uprope_colour = 0;
    std::uint8_t downrope_colour = 0;
};

namespace level_source {
// A constant definition of the built-in table.
struct BuiltIn {
    const LevelDef* def = nullptr;
};
// A custom level, shared by the list that loaded it and the games playing
// it, with the file record it was made from.
struct Custom {
    std::shared_ptr<const CustomLevel> level{};
    std::shared_ptr<const LevelFile> file{};
};
}  // namespace level_source

struct LevelSource {
    using BuiltIn = level_source::BuiltIn;
    using Custom = level_source::Custom;

    std::variant<BuiltIn, Custom> value{};

    const LevelDef* builtin() const {
        const BuiltIn* b = std::get_if<BuiltIn>(&value);
        return b ? b->def : nullptr;
    }
    const CustomLevel* custom() const {
        const Custom* c = std::get_if<Custom>(&value);
        return c ? c->level.get() : nullptr;
    }
    const LevelFile* custom_file() const {
        const Custom* c = std::get_if<Custom>(&value);
        return c ? c->file.get() : nullptr;
    }
};

struct LevelEntry {
    std::string name{};  // upper case
    LevelSource source{};
    std::optional<std::uint32_t> bonus{};  // a fixed bonus instead of the tower's
    // Set on the screens of a multi-screen stage: 0 on the first, a number on
    // the later ones, which also decides where a lost life restarts.
    std::optional<std::uint32_t> stage_link{};
    std::uint8_t blocks = 0;  // 1: darts trip the hero instead of killing him
    std::uint8_t darts = 0;
    // The three drawing colours; the third is the border's (the tower's, on
    // built-in levels).
    std::array<std::uint8_t, 3> colors{};

    // The definition, whichever source holds it; nullptr when there is none.
    const LevelDef* def() const {
        if (const LevelDef* d = source.builtin()) return d;
        const CustomLevel* c = source.custom();
        return c ? &c->def : nullptr;
    }
};

}  // namespace zipfoot
