// Multicolour sprite pictures: building from text art, expanding, mirroring
// and pixel-exact collision.
#include "vic/sprite_image.h"

#include <algorithm>
#include <string>

#include "base/check.h"

namespace zipfoot {

namespace {
// A hardware sprite is 24 by 21 pixels; multicolour art has 12 characters a row.
constexpr std::size_t MAX_ROWS = 21;
constexpr std::size_t MAX_ROW_CHARS = 12;
// The width limit for expansion: a picture already 48 wide from expand_x is refused a second time.
constexpr unsigned MAX_WIDTH = 24;
constexpr unsigned MAX_HEIGHT = 21;
constexpr std::string_view EXPAND_REFUSAL = "only an unexpanded sprite can be expanded";
}  // namespace

SpriteImage SpriteImage::from_rows(std::span<const std::string_view> rows) {
    SpriteImage image;
    // No rows give an empty 0 by 0 picture, which collides with nothing.
    if (rows.empty()) return image;
    // Only the first row's length is checked here; the loop holds every row to that length.
    check(rows.size() <= MAX_ROWS && rows.front().size() <= MAX_ROW_CHARS,
          "sprite larger than 24x21");
    const std::size_t row_chars = rows.front().size();
    // Each character is two pixels wide, so 12 characters make 24. The row "1.2" becomes
    // 1,1,0,0,2,2 with width 6.
    image.width = static_cast<unsigned>(row_chars * 2);
    image.height = static_cast<unsigned>(rows.size());
    image.pixels.reserve(image.width * image.height);
    for (const std::string_view row : rows) {
        check(row.size() == row_chars, "ragged sprite row");
        for (const char c : row) {
            std::uint8_t value = 0;
            switch (c) {
                case '.': value = 0; break;
                case '1': value = 1; break;
                case '2': value = 2; break;
                case '3': value = 3; break;
                // Any other character, a space included, stops the program and names the
                // character.
                default: fail(std::string("multicolor sprites can't use '") + c + "'");
            }
            image.pixels.push_back(value);
            image.pixels.push_back(value);
        }
    }
    return image;
}

SpriteImage SpriteImage::expand_x(const SpriteImage& source) {
    // A 24-wide source becomes 48; each pixel is written twice in place, and row order is
    // unchanged.
    check(source.width <= MAX_WIDTH, EXPAND_REFUSAL);
    SpriteImage image;
    image.width = source.width * 2;
    image.height = source.height;
    image.pixels.reserve(image.width * image.height);
    for (const std::uint8_t value : source.pixels) {
        image.pixels.push_back(value);
        image.pixels.push_back(value);
    }
    return image;
}

SpriteImage SpriteImage::expand_y(const SpriteImage& source) {
    // Each source row is appended twice, so 21 rows become 42.
    check(source.height <= MAX_HEIGHT, EXPAND_REFUSAL);
    SpriteImage image;
    image.width = source.width;
    image.height = source.height * 2;
    image.pixels.reserve(image.width * image.height);
    for (unsigned y = 0; y < source.height; ++y) {
        const auto row = source.pixels.begin() + y * source.width;
        image.pixels.insert(image.pixels.end(), row, row + source.width);
        image.pixels.insert(image.pixels.end(), row, row + source.width);
    }
    return image;
}

SpriteImage SpriteImage::mirror(const SpriteImage& source) {
    // Works on a copy and reverses each row, leaving the size and the pixel values as they were.
    SpriteImage image = source;
    for (unsigned y = 0; y < image.height; ++y) {
        const auto row = image.pixels.begin() + y * image.width;
        std::reverse(row, row + image.width);
    }
    return image;
}

bool SpriteImage::collides(const SpriteImage& a, std::int32_t ax, std::int32_t ay,
                           const SpriteImage& b, std::int32_t bx, std::int32_t by) {
    // 64-bit sums: positions come from play and may be anywhere in int32.
    const std::int64_t top = std::max<std::int64_t>(ay, by);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{ay} + a.height, std::int64_t{by} + b.height);
    const std::int64_t left = std::max<std::int64_t>(ax, bx);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{ax} + a.width, std::int64_t{bx} + b.width);
    // The overlap rectangle: a 24x21 picture at (0,0) and an 8x8 one at (20,10) overlap at x
    // 20..23 and y 10..17. With no overlap the function returns before reading any pixel.
    if (top >= bottom || left >= right) return false;
    for (std::int64_t y = top; y < bottom; ++y) {
        // Inside the overlap, y and x never go below either picture's top-left, so these offsets
        // are never negative.
        const std::uint8_t* row_a = &a.pixels[static_cast<std::size_t>(y - ay) * a.width];
        const std::uint8_t* row_b = &b.pixels[static_cast<std::size_t>(y - by) * b.width];
        for (std::int64_t x = left; x < right; ++x) {
            // Only value 0 is transparent, so any two non-zero values count as a hit, whatever
            // their colours.
            if (row_a[x - ax] != 0 && row_b[x - bx] != 0) return true;
        }
    }
    return false;
}

}  // namespace zipfoot
