// The window icon at the executable's icon sizes and the .ico file that
// holds them.
#include "render/icon_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "render/icon.h"

namespace zipfoot {
namespace {

// Opaque results of pixel() use only the low 24 bits, so all ones can only mean transparent.
constexpr std::uint32_t CLEAR = 0xFFFFFFFF;

// The pixel as 0x00RRGGBB, or CLEAR where it is transparent.
std::uint32_t pixel(const std::uint8_t* rgba, unsigned size, unsigned x, unsigned y) {
    // Rows are size pixels of 4 RGBA bytes each; for size 16, pixel (1, 2) starts at byte (2 × 16
    // + 1) × 4 = 132.
    const std::uint8_t* p = &rgba[(y * size + x) * 4];
    if (p[3] == 0) return CLEAR;
    // Only fully clear or fully opaque pixels are expected, so any partial alpha fails here.
    EXPECT_EQ(p[3], 255);
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// At every size, each of the 16 by 16 blocks of the art is a square of one
// colour (or clear), the colour of that block in the 64-pixel icon.
TEST(IconFile, EverySizeShowsTheWindowIconsBlocksExactly) {
    const auto large = window_icon_rgba();
    std::vector<unsigned> sizes(std::begin(ICON_FILE_SIZES), std::end(ICON_FILE_SIZES));
    sizes.insert(sizes.end(), std::begin(THEME_ICON_SIZES), std::end(THEME_ICON_SIZES));
    for (const unsigned size : sizes) {
        const auto icon = icon_rgba_at(size);
        ASSERT_EQ(icon.size(), size * size * 4);
        // The art is 16 blocks to a side, so block is the side of one block at this size; size 32
        // gives 2-pixel blocks.
        const unsigned block = size / 16;
        for (unsigned y = 0; y < size; ++y) {
            for (unsigned x = 0; x < size; ++x) {
                // The 64-pixel icon has 4-pixel blocks, so x / block * 4 is the left column of the
                // same block there. For example, size 32 and x = 5 gives block 2 and x = 8 in the
                // large icon.
                ASSERT_EQ(pixel(icon.data(), size, x, y),
                          pixel(large.data(), ICON_SIZE, x / block * 4, y / block * 4))
                    << size << ": " << x << "," << y;
            }
        }
    }
}

// Reads little-endian through at(), so a file that is too short throws instead of being read past
// its end.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | (std::uint32_t{b.at(at + 1)} << 8);
}
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

TEST(IconFile, HoldsEverySizeAsBitmapAndMaskThatDecodeToTheIcon) {
    const auto file = icon_file();
    ASSERT_GE(file.size(), 6u);
    // The ICO header is a reserved 0, type 1 and the image count, two bytes each.
    EXPECT_EQ(u16(file, 0), 0u);
    EXPECT_EQ(u16(file, 2), 1u);  // an icon
    ASSERT_EQ(u16(file, 4), std::size(ICON_FILE_SIZES));
    // Image data starts after the 6-byte header and one 16-byte directory entry per size.
    std::size_t expected_offset = 6 + 16 * std::size(ICON_FILE_SIZES);
    for (std::size_t i = 0; i < std::size(ICON_FILE_SIZES); ++i) {
        const unsigned size = ICON_FILE_SIZES[i];
        SCOPED_TRACE(size);
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(file[entry], size);
        EXPECT_EQ(file[entry + 1], size);
        EXPECT_EQ(u16(file, entry + 4), 1u);   // planes
        EXPECT_EQ(u16(file, entry + 6), 32u);  // bits per pixel
        const std::uint32_t length = u32(file, entry + 8);
        const std::uint32_t offset = u32(file, entry + 12);
        EXPECT_EQ(offset, expected_offset);  // the images follow each other
        // Each mask row holds size bits, padded to whole 32-bit words; size 48 gives 2 words, 8
        // bytes.
        const unsigned mask_stride = (size + 31) / 32 * 4;
        // A 40-byte header, then 32-bit colours, then the 1-bit mask; for size 16 that is 40 +
        // 1024 + 4 × 16 = 1128.
        ASSERT_EQ(length, 40 + size * size * 4 + mask_stride * size);
        ASSERT_LE(offset + length, file.size());
        expected_offset = offset + length;

        EXPECT_EQ(u32(file, offset), 40u);
        EXPECT_EQ(u32(file, offset + 4), size);
        // The header height counts the colour rows and the mask rows together, so it is twice the
        // size.
        EXPECT_EQ(u32(file, offset + 8), size * 2);
        EXPECT_EQ(u16(file, offset + 14), 32u);
        // Compression 0 means plain RGB.
        EXPECT_EQ(u32(file, offset + 16), 0u);

        const auto icon = icon_rgba_at(size);
        const std::size_t colours = offset + 40;
        const std::size_t mask = colours + size * size * 4;
        unsigned clear = 0;
        for (unsigned y = 0; y < size; ++y) {
            const unsigned row = size - 1 - y;  // bitmaps run bottom up
            for (unsigned x = 0; x < size; ++x) {
                const std::uint8_t* bgra = &file[colours + (row * size + x) * 4];
                // Mask bits run from the most significant bit of each byte, and a set bit marks
                // the pixel clear.
                const bool masked = (file[mask + row * mask_stride + x / 8] >> (7 - x % 8)) & 1;
                const std::uint32_t expected = pixel(icon.data(), size, x, y);
                if (expected == CLEAR) {
                    ++clear;
                    EXPECT_TRUE(masked) << x << "," << y;
                    EXPECT_EQ(bgra[3], 0);
                } else {
                    EXPECT_FALSE(masked) << x << "," << y;
                    EXPECT_EQ(bgra[3], 255);
                    // Colours are stored blue, green, red, alpha, so bytes 2, 1 and 0 give red,
                    // green and blue.
                    const std::uint32_t rgb =
                        (std::uint32_t{bgra[2]} << 16) | (std::uint32_t{bgra[1]} << 8) | bgra[0];
                    EXPECT_EQ(rgb, expected) << x << "," << y;
                }
            }
        }
        // Enough of both kinds that a mask or a row order mix-up shows.
        EXPECT_GT(clear, size * size / 3);
        EXPECT_LT(clear, size * size * 2 / 3);
    }
    // Once every image is checked, no bytes may follow the last one.
    EXPECT_EQ(expected_offset, file.size());
}

TEST(IconFileDeath, OnlyTheExactSizes) {
    for (const unsigned size : {0u, 8u, 40u, 272u}) {
        // 0 and 272 lie outside 16 to 256, while 8 and 40 are not multiples of 16; each must abort
        // with this message.
        EXPECT_DEATH(icon_rgba_at(size), "icon size must be a multiple of 16 to 256") << size;
    }
}

}  // namespace
}  // namespace zipfoot
