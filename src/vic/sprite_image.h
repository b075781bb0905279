// Multicolour sprite pictures: building from text art, expanding, mirroring
// and pixel-exact collision.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace zipfoot {

struct SpriteImage {
    // One value per pixel, row-major: 0 transparent, 1 first shared colour,
    // 2 the sprite's own colour, 3 second shared colour.
    std::vector<std::uint8_t> pixels;
    unsigned width = 0;
    unsigned height = 0;

    std::uint8_t at(unsigned x, unsigned y) const { return pixels[y * width + x]; }

    // Each character of ".123" becomes two pixels of value 0-3. Malformed art
    // stops the program: it is always a fault in a built-in table.
    static SpriteImage from_rows(std::span<const std::string_view> rows);
    static SpriteImage from_rows(std::initializer_list<std::string_view> rows) {
        return from_rows(std::span<const std::string_view>(rows.begin(), rows.size()));
    }

    static SpriteImage expand_x(const SpriteImage& source);
    static SpriteImage expand_y(const SpriteImage& source);
    static SpriteImage mirror(const SpriteImage& source);

    // True when a solid pixel of each picture lands on one position; the
    // coordinates are the pictures' top-left pixels in bitmap space.
    static bool collides(const SpriteImage& a, std::int32_t ax, std::int32_t ay,
                         const SpriteImage& b, std::int32_t bx, std::int32_t by);

    friend bool operator==(const SpriteImage&, const SpriteImage&) = default;
};

}  // namespace zipfoot
