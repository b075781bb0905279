// The program's icon: its pixels at each size and the .ico file that holds
// them for the executable.
#include "display/window_icon.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/picture.h"
#include "vic/frame.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

// All four bytes set cannot occur in a 0x00RRGGBB value, so it never collides with a real colour.
constexpr std::uint32_t CLEAR = 0xFFFFFFFF;

// The pixel as 0x00RRGGBB, or CLEAR where it is transparent.
std::uint32_t pixel(const std::vector<std::uint8_t>& rgba, unsigned size, unsigned x, unsigned y) {
    // The buffer is RGBA, four bytes per pixel, in row-major order.
    const std::uint8_t* p = &rgba[(y * size + x) * 4];
    if (p[3] == 0) return CLEAR;
    // Every pixel that is not fully clear must be fully opaque: the icon has no partial
    // transparency.
    EXPECT_EQ(p[3], 255);
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

TEST(WindowIcon, HeroStandsOnAGreenWalkway) {
    // Called with no argument, it gives the 64 by 64 icon.
    const auto icon = window_icon_rgba();
    ASSERT_EQ(icon.size(), 64u * 64 * 4);
    struct Spot {
        unsigned x, y;
        std::uint32_t colour;
    };
    // Each spot pairs a pixel with the palette colour or transparency it must have. The spots are
    // taken from the edges and the inner parts of each shape.
    const Spot spots[] = {
        {0, 0, CLEAR},
        {63, 63, CLEAR},
        {32, 2, CLEAR},  // clear top and bottom rows
        {24, 4, PALETTE[colour::White]},
        {39, 11, PALETTE[colour::White]},  // hat
        {23, 4, CLEAR},
        {40, 4, CLEAR},  // hat edges
        {16, 12, PALETTE[colour::Red]},
        {8, 16, PALETTE[colour::Red]},  // head, left arm
        {16, 16, CLEAR},
        {55, 19, PALETTE[colour::Red]},
        {56, 19, CLEAR},  // gap, right arm
        {16, 20, PALETTE[colour::White]},
        {24, 20, PALETTE[colour::Red]},
        {24, 24, PALETTE[colour::Purple]},
        {39, 39, PALETTE[colour::Purple]},  // body
        {23, 30, CLEAR},
        {16, 40, PALETTE[colour::White]},  // feet
        {0, 44, PALETTE[colour::Green]},
        {63, 47, PALETTE[colour::Green]},  // walkway top
        {0, 48, PALETTE[colour::Green]},
        {8, 48, CLEAR},
        {60, 55, CLEAR},  // holes
        {63, 59, PALETTE[colour::Green]},
    };
    for (const Spot& spot : spots) {
        EXPECT_EQ(pixel(icon, 64, spot.x, spot.y), spot.colour) << spot.x << "," << spot.y;
    }
}

TEST(WindowIcon, SmallerSizesShowTheSameBlocksExactly) {
    const auto large = window_icon_rgba(64);
    for (const unsigned size : {16u, 32u}) {
        const auto small = window_icon_rgba(size);
        ASSERT_EQ(small.size(), size * size * 4);
        // The step is 4 for 16 and 2 for 32. Each small pixel must equal every pixel of its step
        // by step block in the large icon, so every such block in the large icon must be a single
        // colour.
        const unsigned step = 64 / size;
        for (unsigned y = 0; y < 64; ++y) {
            for (unsigned x = 0; x < 64; ++x) {
                ASSERT_EQ(pixel(small, size, x / step, y / step), pixel(large, 64, x, y))
                    << size << ": " << x << "," << y;
            }
        }
    }
}

TEST(WindowIcon, LooksRightOnAFrame) {
    // Drawn over gray at 1x and 3x, to be looked at.
    std::vector<std::uint32_t> frame(FRAME_PIXELS, PALETTE[colour::Gray]);
    const auto icon = window_icon_rgba();
    for (unsigned scale : {1u, 3u}) {
        // At 3 times, the icon is 192 wide and starts at column 120, so it sits to the right of
        // the 1 times copy at columns 16 to 79.
        const unsigned left = scale == 1 ? 16 : 120;
        for (unsigned y = 0; y < 64 * scale; ++y) {
            for (unsigned x = 0; x < 64 * scale; ++x) {
                const std::uint32_t c = pixel(icon, 64, x / scale, y / scale);
                // Clear pixels are skipped, so the gray shows through them as it would behind a
                // window.
                if (c != CLEAR) frame[(40 + y) * FRAME_WIDTH + left + x] = c;
            }
        }
    }
    // The saved picture is meant to be looked at by eye; the test only checks that the file was
    // written.
    const auto path = testing::save_picture("window_icon", frame);
    EXPECT_TRUE(std::filesystem::exists(path));
}

std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Little-endian reads. at() throws on a file that is too short instead of reading past its
    // end.
    return b.at(at) | (std::uint32_t{b.at(at + 1)} << 8);
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

TEST(IconFile, HoldsEverySizeAsBitmapWithMaskThatDecodesToTheIcon) {
    const auto file = icon_file();
    ASSERT_GE(file.size(), 6u);
    // The icon header: a reserved word of 0, type 1 for an icon, then the image count.
    EXPECT_EQ(u16(file, 0), 0u);
    EXPECT_EQ(u16(file, 2), 1u);  // icon
    ASSERT_EQ(u16(file, 4), std::size(ICON_FILE_SIZES));
    // The images start right after the 6-byte header and one 16-byte directory entry per size.
    std::size_t expected_offset = 6 + 16 * std::size(ICON_FILE_SIZES);
    for (std::size_t i = 0; i < std::size(ICON_FILE_SIZES); ++i) {
        const unsigned size = ICON_FILE_SIZES[i];
        SCOPED_TRACE(size);
        const std::size_t entry = 6 + 16 * i;
        // The width and height bytes of the directory entry, each holding the side length.
        EXPECT_EQ(file[entry], size);
        EXPECT_EQ(file[entry + 1], size);
        EXPECT_EQ(u16(file, entry + 4), 1u);   // planes
        EXPECT_EQ(u16(file, entry + 6), 32u);  // bits per pixel
        const std::uint32_t length = u32(file, entry + 8);
        const std::uint32_t offset = u32(file, entry + 12);
        EXPECT_EQ(offset, expected_offset);  // images follow each other
        // AND mask rows are padded to whole 32-bit words. A 32 icon needs 4 bytes per row, so its
        // image is 40 + 4096 + 128 = 4264 bytes.
        const unsigned mask_stride = (size + 31) / 32 * 4;
        ASSERT_EQ(length, 40 + size * size * 4 + mask_stride * size);
        ASSERT_LE(offset + length, file.size());
        expected_offset = offset + length;

        // A 40-byte bitmap header comes first. Its height is twice the side because it covers the
        // colour rows and the mask rows together, and compression 0 means uncompressed.
        EXPECT_EQ(u32(file, offset), 40u);
        EXPECT_EQ(u32(file, offset + 4), size);
        EXPECT_EQ(u32(file, offset + 8), size * 2);
        EXPECT_EQ(u16(file, offset + 14), 32u);
        EXPECT_EQ(u32(file, offset + 16), 0u);

        const auto icon = window_icon_rgba(size);
        const std::size_t colours = offset + 40;
        const std::size_t mask = colours + size * size * 4;
        for (unsigned y = 0; y < size; ++y) {
            const unsigned row = size - 1 - y;  // bitmaps run bottom up
            for (unsigned x = 0; x < size; ++x) {
                // Colour bytes are stored as B, G, R, A.
                const std::uint8_t* bgra = &file[colours + (row * size + x) * 4];
                // Mask bits run most significant first within each byte, and a set bit marks a
                // transparent pixel.
                const bool masked = (file[mask + row * mask_stride + x / 8] >> (7 - x % 8)) & 1;
                const std::uint32_t expected = pixel(icon, size, x, y);
                if (expected == CLEAR) {
                    EXPECT_TRUE(masked) << x << "," << y;
                    EXPECT_EQ(bgra[3], 0);
                } else {
                    EXPECT_FALSE(masked) << x << "," << y;
                    EXPECT_EQ(bgra[3], 255);
                    EXPECT_EQ(
                        (std::uint32_t{bgra[2]} << 16) | (std::uint32_t{bgra[1]} << 8) | bgra[0],
                        expected);
                }
            }
        }
    }
    // The last image ends exactly at the end of the file: no bytes follow it.
    EXPECT_EQ(expected_offset, file.size());
}

TEST(WindowIconDeath, OnlyTheExactSizes) {
    // 48 is refused with that message, and the process dies, instead of producing a scaled icon.
    EXPECT_DEATH(window_icon_rgba(48), "icon size must be 16, 32 or 64");
}

}  // namespace
}  // namespace zipfoot
