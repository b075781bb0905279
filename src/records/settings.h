// The player's lasting choices (interim record; the settings file comes next).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input/key_code.h"

namespace zipfoot {

enum class Video : std::uint8_t { Pal, Ntsc };
enum class Pixels : std::uint8_t { Tv, Square };
enum class Border : std::uint8_t { Full, Half, Off };

struct WindowPlacement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct Settings {
    std::string author;
    std::optional<WindowPlacement> window;
    Video video = Video::Pal;
    bool fullscreen = false;
    bool live_speed = true;
    Pixels pixels = Pixels::Tv;
    bool border_color = true;
    Border border = Border::Half;
    GameKeys keys = DEFAULT_GAME_KEYS;
    std::uint8_t speed = 3;
    std::uint8_t volume = 7;
    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace zipfoot
