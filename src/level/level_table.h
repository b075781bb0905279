// The built-in level table, its stages and towers, and the bonuses they give.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "level/level_entry.h"

namespace zipfoot {

// The built-in entries in table order: one per screen, every one with a
// BuiltIn source.
std::vector<LevelEntry> builtin_levels();

// TOPPING OUT's bonus round: not part of the table, reached through the
// bonus-round link of the level that leads into it.
const LevelEntry& bonus_round_entry();

// A stage: the entries [first, end) of a table, one screen or several.
struct StageRange {
    std::size_t first = 0;
    std::size_t end = 0;
    friend bool operator==(const StageRange&, const StageRange&) = default;
};

// Joins an entry to the stage before it when its stage_link is set and not 0
// and that stage starts with an entry whose stage_link is set; every other
// entry starts a stage of its own.
std::vector<StageRange> stages(std::span<const LevelEntry> entries);

// The stage (counted from 0) that holds an entry, if any does.
std::optional<std::size_t> stage_of_entry(std::span<const StageRange> stages, std::size_t entry);

// Stages are counted from 0 here; the status row shows them from 1.
enum class Tower : std::uint8_t { Copper, Steel, Glass };

inline constexpr std::array<std::size_t, 3> TOWER_FIRST_STAGE = {0, 8, 18};
inline constexpr std::size_t TOWER_STAGES_END = 30;  // one past the glass tower's last stage

constexpr Tower tower_of_stage(std::size_t stage) {
    if (stage < TOWER_FIRST_STAGE[1]) return Tower::Copper;
    if (stage < TOWER_FIRST_STAGE[2]) return Tower::Steel;
    return Tower::Glass;
}

// A tower's stages [first, end), as far as a table of stage_count stages
// reaches.
StageRange tower_stages(Tower tower, std::size_t stage_count);

// The third of `colors` on built-in levels: the tower's colour, and the two
// exceptions every tower has.
inline constexpr std::array<std::uint8_t, 3> TOWER_COLOURS = {9, 6, 2};
inline constexpr std::uint8_t WEAPON_LEVEL_COLOUR = 11;
inline constexpr std::uint8_t SPECIAL_LEVEL_COLOUR = 5;
// The first two of `colors` on built-in levels.
inline constexpr std::uint8_t BUILTIN_UPROPE_COLOUR = 5;
inline constexpr std::uint8_t BUILTIN_DOWNROPE_COLOUR = 6;
inline constexpr std::uint8_t BUILTIN_BACKGROUND = 0;
inline constexpr std::uint8_t BUILTIN_BOMB_COLOUR = 8;

// The lives a player starts a game with.
inline constexpr std::uint32_t STARTING_LIVES = 5;

inline constexpr std::array<std::uint32_t, 3> TOWER_BONUS = {2000, 3000, 4000};
inline constexpr std::uint32_t CUSTOM_BONUS = 2000;

// The bonus a stage starts with when its entry has none of its own.
constexpr std::uint32_t default_bonus(std::size_t stage) {
    return TOWER_BONUS[static_cast<std::size_t>(tower_of_stage(stage))];
}

// The entry's own bonus (0 included), else the tower's; custom tables
// count as the copper tower throughout.
std::uint32_t starting_bonus(const LevelEntry& entry, std::size_t stage, bool custom_mode);

}  // namespace zipfoot
