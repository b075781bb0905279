// The 8 by 8 character glyphs: the game's own table, or a home computer's
// character ROM.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zipfoot {

// Eight rows, top first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

class Font {
  public:
    // The game's own glyph table.
    Font() = default;

    // The two sizes of a character ROM: one set of glyphs, or two.
    static constexpr std::size_t ROM_SMALL = 2048;
    static constexpr std::size_t ROM_LARGE = 4096;

    // A ROM image, or nothing when its size is not 2048 or 4096 bytes.
    static std::optional<Font> from_rom(std::vector<std::uint8_t> rom);

    Glyph glyph(char32_t code) const;
    bool is_rom() const { return !rom_.empty(); }

  private:
    std::vector<std::uint8_t> rom_;  // empty for the built-in table
};

}  // namespace zipfoot
