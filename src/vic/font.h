// The 8 by 8 character glyphs: the game's own table, or the home computer's
// character ROM when "chargen.bin" lies beside the program.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace zipfoot {

// Eight rows, top first; bit 7 is the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

class Font {
  public:
    // The game's own glyph table.
    Font() = default;

    // Reads "chargen.bin" from the running program's folder; any problem
    // (no such file, unreadable, a size other than 2048 or 4096) gives the
    // built-in font, silently.
    static Font load();
    // The same rule for a given file.
    static Font load_file(const std::filesystem::path& path);
    // A ROM image, or nothing when its size is not 2048 or 4096 bytes.
    static std::optional<Font> from_rom(std::vector<std::uint8_t> rom);

    Glyph glyph(char32_t code) const;
    bool is_rom() const { return !rom_.empty(); }

  private:
    std::vector<std::uint8_t> rom_;  // empty for the built-in table
};

}  // namespace zipfoot
