#include "render/icon.h"

#include <gtest/gtest.h>

#include "vic/palette.h"

namespace zipfoot {
namespace {

std::uint32_t rgba_at(const std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4>& icon, int x,
                      int y) {
    const std::uint8_t* p = &icon[(y * ICON_SIZE + x) * 4];
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

TEST(WindowIcon, BlocksOfTheHeroOnAWalkway) {
    const auto icon = window_icon_rgba();
    const auto opaque = [](std::uint8_t c) { return PALETTE[c] << 8 | 0xFF; };
    struct Case {
        int x, y;
        std::uint32_t rgba;
    };
    const Case cases[] = {
        {0, 0, 0},                         // transparent corner
        {24, 4, opaque(colour::White)},    // hat, block (6, 1)
        {39, 11, opaque(colour::White)},   // hat, block (9, 2)
        {40, 4, 0},                        // beside the hat
        {8, 16, opaque(colour::Red)},      // left arm, block (2, 4)
        {16, 16, 0},                       // gap beside the arm
        {24, 24, opaque(colour::Purple)},  // body
        {16, 40, opaque(colour::White)},   // feet
        {0, 44, opaque(colour::Green)},    // walkway
        {8, 48, 0},                        // hole in the walkway
        {63, 59, opaque(colour::Green)},   // walkway, last row
        {63, 63, 0},                       // bottom row transparent
    };
    for (const Case& c : cases) EXPECT_EQ(rgba_at(icon, c.x, c.y), c.rgba) << c.x << "," << c.y;
}

}  // namespace
}  // namespace zipfoot
