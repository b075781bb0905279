// The 64 by 64 window icon: the hero standing on a walkway.
#pragma once

#include <array>
#include <cstdint>

namespace zipfoot {

inline constexpr int ICON_SIZE = 64;

// Pixels row by row, four bytes each: red, green, blue, alpha.
std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4> window_icon_rgba();

}  // namespace zipfoot
