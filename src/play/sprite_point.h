// Hazards keep the chip's sprite coordinates, as its registers held them: a
// play-area point plus (24, 50), wrapping where the registers wrap. Drawing
// and collisions take play-area points again.
#pragma once

#include <cstdint>

namespace zipfoot {

inline constexpr std::int32_t SPRITE_DX = 24;
inline constexpr std::int32_t SPRITE_DY = 50;

}  // namespace zipfoot
