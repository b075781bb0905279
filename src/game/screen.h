// The eighteen screens the game can show.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zipfoot {

enum class Screen : std::uint8_t {
    Title = 0,
    Options = 1,
    Keys = 2,
    LevelMenu = 3,
    ClimbSelect = 4,
    CustomList = 5,
    Builder = 6,
    Import = 7,
    IncludeCustom = 8,
    Players = 9,
    GetReady = 10,
    Playing = 11,
    LevelComplete = 12,
    TowerCleared = 13,
    MissionCompleted = 14,
    PlayerOut = 15,
    GameOver = 16,
    NewHighScore = 17,
};

// One past the last screen: a list kept per screen has this many entries.
inline constexpr std::size_t SCREEN_COUNT = static_cast<std::size_t>(Screen::NewHighScore) + 1;

}  // namespace zipfoot
