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

// The steps of a robot's path, for the level data.
namespace path_steps {
constexpr PathStep walk(std::uint8_t steps, std::uint8_t direction) {
    return {path_op::Walk, steps, direction};
}
constexpr PathStep branch(std::uint8_t quarter, std::uint8_t to) {
    return {path_op::Branch, quarter, to};
}
constexpr PathStep jump(std::uint8_t to) {
    return {path_op::Jump, to, 0};
}
}  // namespace path_steps

std::span<const TowerRow> copper_tower_rows();
std::span<const TowerRow> steel_tower_rows();
std::span<const TowerRow> glass_tower_rows();

}  // namespace zipfoot
