// The sixteen colour numbers, their names and their RGB values.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zipfoot {

namespace colour {
enum : std::uint8_t {
    Black = 0,
    White = 1,
    Red = 2,
    Cyan = 3,
    Purple = 4,
    Green = 5,
    Blue = 6,
    Yellow = 7,
    Orange = 8,
    Brown = 9,
    LightRed = 10,
    DarkGray = 11,
    Gray = 12,
    LightGreen = 13,
    LightBlue = 14,
    LightGray = 15,
};
}  // namespace colour

// Frame pixels are 0x00RRGGBB words, exactly these values.
inline constexpr std::array<std::uint32_t, 16> PALETTE = {
    0x000000,  // black
    0xFFFFFF,  // white
    0x8A3E35,  // red
    0x6FC3C9,  // cyan
    0x8C45A0,  // purple
    0x58A445,  // green
    0x40329A,  // blue
    0xC8D37A,  // yellow
    0x8F5A2A,  // orange
    0x584200,  // brown
    0xBC6E64,  // light red
    0x4F4F4F,  // dark gray
    0x7A7A7A,  // gray
    0x9CE58A,  // light green
    0x7C6ED8,  // light blue
    0xA8A8A8,  // light gray
};

// The names the level builder lists, in colour-number order.
inline constexpr std::array<std::string_view, 16> COLOUR_NAMES = {
    "BLACK", "WHITE",       "RED",        "CYAN",       "PURPLE",    "GREEN",
    "BLUE",  "YELLOW",      "ORANGE",     "BROWN",      "LIGHT RED", "DARK GRAY",
    "GRAY",  "LIGHT GREEN", "LIGHT BLUE", "LIGHT GRAY",
};

}  // namespace zipfoot
