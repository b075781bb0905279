// The rows of the built-in level table, one file of level data per tower.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "level/level_def.h"

namespace zipfoot {

// One row per screen, in table order; the third colour marks the tower.
struct TowerRow {
    std::string_view name;
    const LevelDef& (*def)();
    std::uint8_t darts;
    std::uint8_t blocks;
    std::uint8_t colour;
    std::optional<std::uint32_t> bonus;
    std::optional<std::uint32_t> stage_link;
};

std::span<const TowerRow> copper_tower_rows();
std::span<const TowerRow> steel_tower_rows();
std::span<const TowerRow> glass_tower_rows();

}  // namespace zipfoot
