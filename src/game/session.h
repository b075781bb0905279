// What is being played: the climb chosen and the level list it climbs.
#pragma once

#include <cstdint>
#include <variant>

#include "custom/level_file.h"

namespace zipfoot {

enum class Climb : std::uint8_t { Copper, Steel, Glass, Custom, Full, Shuffle };

namespace session {

// The built-in levels; a shuffle may have the custom levels added.
struct Towers {
    bool custom_included = false;  // such a game enters no high score
    friend bool operator==(const Towers&, const Towers&) = default;
};
// The custom list: chosen in the level menu, or back from a custom game.
struct CustomLevels {
    friend bool operator==(const CustomLevels&, const CustomLevels&) = default;
};
// One custom level, played from the custom list or tested from the builder.
struct OneLevel {
    LevelFile level;
    bool from_builder = false;
    friend bool operator==(const OneLevel&, const OneLevel&) = default;
};

}  // namespace session

struct Session {
    Climb climb = Climb::Copper;
    std::variant<session::Towers, session::CustomLevels, session::OneLevel> list;

    // The level list is custom: stage tiers and bonuses count as the copper tower's.
    bool custom_mode() const { return !std::holds_alternative<session::Towers>(list); }
    bool custom_included() const {
        const auto* towers = std::get_if<session::Towers>(&list);
        return towers != nullptr && towers->custom_included;
    }
    // The one custom level in play, or none.
    const session::OneLevel* one_level() const { return std::get_if<session::OneLevel>(&list); }
    session::OneLevel* one_level() { return std::get_if<session::OneLevel>(&list); }
    bool builder_test() const {
        const session::OneLevel* one = one_level();
        return one != nullptr && one->from_builder;
    }
};

}  // namespace zipfoot
