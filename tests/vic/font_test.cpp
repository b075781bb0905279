/*
 * Tests glyph lookup in Font: the built-in table, how a ROM image maps characters to screen codes,
 * and which files load_font_file takes as a ROM.
 */
#include "vic/font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "records/font_file.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

// A ROM image whose glyph for screen code s has every row equal to s, so a
// lookup shows which screen code it used.
std::vector<std::uint8_t> numbered_rom(std::size_t size) {
    // Glyph byte i belongs to screen code i / 8, so 2048 bytes hold codes 0 to 255; in a 4096-byte
    // image the cast wraps the second half back to 0 to 255.
    std::vector<std::uint8_t> rom(size);
    for (std::size_t i = 0; i < size; ++i) rom[i] = static_cast<std::uint8_t>(i / 8);
    return rom;
}

Glyph rows_of(std::uint8_t value) {
    Glyph glyph;
    glyph.fill(value);
    return glyph;
}

void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

TEST(Font, BuiltInTable) {
    const Font font;
    EXPECT_FALSE(font.is_rom());
    EXPECT_EQ(font.glyph(U'A'), (Glyph{0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}));
    EXPECT_EQ(font.glyph(U'!'), (Glyph{0x18, 0x18, 0x18, 0x18, 0x18, 0x00, 0x18, 0x00}));
    EXPECT_EQ(font.glyph(U'}'), (Glyph{0x70, 0x18, 0x18, 0x0E, 0x18, 0x18, 0x70, 0x00}));
    EXPECT_EQ(font.glyph(U'{'), (Glyph{0x0E, 0x18, 0x18, 0x70, 0x18, 0x18, 0x0E, 0x00}));
    // Lower case looks up the upper-case glyph.
    EXPECT_EQ(font.glyph(U'a'), font.glyph(U'A'));
    EXPECT_EQ(font.glyph(U'z'), font.glyph(U'Z'));
    // Characters the table lacks, including U+0000 and U+00E9, give an all-zero glyph.
    for (const char32_t blank : {U' ', U'@', U'[', U']', U'"', U'|', U'~', U'\u00E9', U'\0'}) {
        EXPECT_EQ(font.glyph(blank), Glyph{}) << static_cast<unsigned>(blank);
    }
}

TEST(Font, RomScreenCodes) {
    const Font rom = *Font::from_rom(numbered_rom(2048));
    EXPECT_TRUE(rom.is_rom());
    struct Case {
        char32_t code;
        std::uint8_t screen_code;
    };
    // For example '0' gives screen code 48 and '?' gives 63, braces take the parenthesis codes 40
    // and 41, and anything without a place falls back to 32, the code for a space.
    const Case cases[] = {
        {U'@', 0},  {U'A', 1},  {U'Z', 26},  {U'a', 1},  {U'z', 26}, {U' ', 32},
        {U'0', 48}, {U'?', 63}, {U'!', 33},  {U'{', 40}, {U'}', 41}, {U'(', 40},
        {U'[', 32}, {U']', 32}, {U'\\', 32}, {U'_', 32}, {U'~', 32}, {U'\u00E9', 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rom.glyph(c.code), rows_of(c.screen_code)) << static_cast<unsigned>(c.code);
    }
}

TEST(Font, LoadAcceptsOnlyTheTwoRomSizes) {
    const auto folder = testing::fresh_temp_folder("font");
    const Font small = load_font_file(folder / "missing.bin");
    EXPECT_FALSE(small.is_rom());

    struct Case {
        std::size_t size;
        bool rom;
    };
    // Only exactly 2048 or 4096 bytes make a ROM; a file one byte short, too large or empty falls
    // back to the built-in font, as a missing file does, and 'Q' is screen code 17 in both sizes.
    for (const Case c : {Case{2048, true}, Case{4096, true}, Case{2047, false}, Case{8192, false},
                         Case{0, false}}) {
        const auto path = folder / ("chargen_" + std::to_string(c.size) + ".bin");
        write(path, numbered_rom(c.size));
        const Font font = load_font_file(path);
        EXPECT_EQ(font.is_rom(), c.rom) << c.size;
        if (c.rom) {
            EXPECT_EQ(font.glyph(U'Q'), rows_of(17)) << c.size;
        }
    }
    // A folder of that name is not a file.
    std::filesystem::create_directories(folder / "dir.bin");
    EXPECT_FALSE(load_font_file(folder / "dir.bin").is_rom());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zipfoot
