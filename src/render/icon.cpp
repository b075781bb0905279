// The 64 by 64 window icon: the hero standing on a walkway.
#include "render/icon.h"

#include <string_view>

#include "vic/palette.h"

namespace zipfoot {

namespace {

// One character per 4 by 4 block: "." transparent, a digit a colour number.
constexpr std::array<std::string_view, 16> ICON_BLOCKS = {
    "................",  //
    "......1111......",  // hat
    "......1111......",  //
    "....22222222....",  // head
    "..22..2222..22..",  // arms
    "....11222211....",  //
    "......4444......",  // body
    "......4444......",  //
    "......4444......",  //
    "......4444......",  //
    "....11111111....",  // feet
    "5555555555555555",  // walkway
    "55..55..55..55..",  //
    "55..55..55..55..",  //
    "5555555555555555",  //
    "................",  //
};

}  // namespace

std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4> window_icon_rgba() {
    std::array<std::uint8_t, ICON_SIZE * ICON_SIZE * 4> rgba{};
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            const char block = ICON_BLOCKS[y / 4][x / 4];
            if (block == '.') continue;
            const std::uint32_t rgb = PALETTE[block - '0'];
            std::uint8_t* pixel = &rgba[(y * ICON_SIZE + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(rgb >> 16);
            pixel[1] = static_cast<std::uint8_t>(rgb >> 8);
            pixel[2] = static_cast<std::uint8_t>(rgb);
            pixel[3] = 0xFF;
        }
    }
    return rgba;
}

}  // namespace zipfoot
