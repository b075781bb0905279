// Geometry of the composed frame and of the part of it the window shows.
#pragma once

#include <cstdint>

namespace zipfoot {

inline constexpr int FRAME_WIDTH = 384;
inline constexpr int FRAME_HEIGHT = 272;
inline constexpr int FRAME_PIXELS = FRAME_WIDTH * FRAME_HEIGHT;  // 104448

inline constexpr int BITMAP_WIDTH = 320;
inline constexpr int BITMAP_HEIGHT = 200;
inline constexpr int BITMAP_PIXELS = BITMAP_WIDTH * BITMAP_HEIGHT;
// Where the bitmap's top-left pixel lands in the frame.
inline constexpr int BITMAP_LEFT = 32;
inline constexpr int BITMAP_TOP = 35;

// The play area is the bitmap's top 184 rows; the status rows lie below it.
inline constexpr int PLAY_AREA_HEIGHT = 184;

struct VisibleWindow {
    int left;
    int top;
    int width;
    int height;
    friend bool operator==(const VisibleWindow&, const VisibleWindow&) = default;
};

// The part of the frame shown for border setting 0 (FULL), 1 (HALF) or 2 (OFF).
// Out-of-range settings are treated as FULL.
constexpr VisibleWindow visible_window(std::uint8_t border_setting) {
    constexpr int tops[3] = {0, 17, 35};
    const int s = border_setting <= 2 ? border_setting : 0;
    return {16 * s, tops[s], FRAME_WIDTH - 32 * s, FRAME_HEIGHT - 36 * s};
}

}  // namespace zipfoot
