/*
 * Checks the text, menu, panel and cell-mask drawing routines by drawing into a Vic built on a
 * Font and reading pixels back. The fixture's box_of and count_of helpers turn the bitmap into a
 * bounding box or a pixel count. Expected values are exact pixel coordinates, so any change to
 * glyph placement, scaling, clipping or the 8-pixel row grid shows up as a moved box or a changed
 * count. The last test saves a picture for a person to look at.
 */
#include "render/text.h"

#include <gtest/gtest.h>

#include "support/picture.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

class TextTest : public ::testing::Test {
  protected:
    Font font;
    // Built from font in the member initializer, and members are constructed in declaration order,
    // so font must stay declared above this line.
    Vic vic{font};

    // The bounding box of pixels of the given colour, as {x0, y0, x1, y1}
    // (exclusive ends), or all -1 when none.
    std::array<int, 4> box_of(std::uint8_t colour) const {
        // Stays all -1 when nothing matches, and the tests check element 0 against -1 to mean
        // nothing was drawn.
        std::array<int, 4> box{-1, -1, -1, -1};
        for (int y = 0; y < BITMAP_HEIGHT; ++y) {
            for (int x = 0; x < BITMAP_WIDTH; ++x) {
                if (vic.pixel(x, y) != colour) continue;
                // The first match seeds the box; without it the min below would keep x0 and y0 at
                // -1.
                if (box[0] < 0) box = {x, y, x + 1, y + 1};
                // Ends are one past the last match, so a single pixel at (3, 4) gives {3, 4, 4,
                // 5}.
                box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1),
                       std::max(box[3], y + 1)};
            }
        }
        return box;
    }
    int count_of(std::uint8_t colour) const {
        // Counts raw bitmap entries, so it measures painted area; for scaled text that is lit bits
        // times scale squared.
        return static_cast<int>(std::count(vic.bitmap.begin(), vic.bitmap.end(), colour));
    }
};

TEST_F(TextTest, DrawsGlyphBitsAtPixelPositions) {
    // draw_text returns the number of character places it used.
    EXPECT_EQ(draw_text(vic, 10, 20, "I", colour::Yellow), 1);
    // "I" is 7E 18 18 18 18 18 7E 00.
    EXPECT_EQ(box_of(colour::Yellow), (std::array<int, 4>{11, 20, 17, 27}));
    // A lit pixel next to a dark one in the same row shows that each glyph bit maps to exactly one
    // pixel at scale 1.
    EXPECT_EQ(vic.pixel(13, 21), colour::Yellow);
    EXPECT_EQ(vic.pixel(12, 21), colour::Black);
}

TEST_F(TextTest, SpacesAdvanceAndCount) {
    EXPECT_EQ(draw_text(vic, 0, 0, "A B", colour::White), 3);
    // The space's whole 8-by-8 cell, x 8 to 15, must stay black.
    for (int x = 8; x < 16; ++x) {
        for (int y = 0; y < 8; ++y) EXPECT_EQ(vic.pixel(x, y), colour::Black);
    }
    EXPECT_EQ(vic.pixel(16, 0), colour::White);  // B's top row is FC
}

TEST_F(TextTest, ScaledText) {
    EXPECT_EQ(draw_text(vic, 0, 0, "II", colour::Red, 2), 2);
    // The first I's lit columns 1 to 6 double to x 2 to 13; the second ends at 16 + 14 = 30, and
    // its 7 rows double to 14.
    EXPECT_EQ(box_of(colour::Red), (std::array<int, 4>{2, 0, 30, 14}));
    vic.clear(0, 0);
    draw_text(vic, 0, 0, "H", colour::Red, 3);  // C6 C6 C6 FE C6 C6 C6 00
    EXPECT_EQ(box_of(colour::Red), (std::array<int, 4>{0, 0, 21, 21}));
    // Scale 3 turns each lit bit into a 3-by-3 block, hence the factor 9.
    EXPECT_EQ(count_of(colour::Red), (4 * 6 + 7) * 9);
}

TEST_F(TextTest, ClipsAtTheBitmapEdges) {
    // At x 316 only the glyph's first four columns fit inside the 320-pixel width; the rest is cut
    // off, not wrapped.
    draw_text(vic, 316, 0, "M", colour::White);  // C6 EE FE D6 ...: 4 left columns remain
    EXPECT_EQ(box_of(colour::White), (std::array<int, 4>{316, 0, 320, 7}));
    vic.clear(0, 0);
    // At y 196 only four rows fit above the 200-row bottom.
    draw_text(vic, 0, 196, "M", colour::White);
    EXPECT_EQ(box_of(colour::White), (std::array<int, 4>{0, 196, 7, 200}));
    vic.clear(0, 0);
    // Negative origins clip on the top and left, but both characters still count as places.
    EXPECT_EQ(draw_text(vic, -4, -4, "MM", colour::White), 2);
    // Rows 4-6 of the first M remain (C6): its columns 5 and 6 land on x 1 and 2.
    EXPECT_EQ(box_of(colour::White), (std::array<int, 4>{1, 0, 11, 3}));
    // Far outside: counts, draws nothing, never wraps.
    vic.clear(0, 0);
    // Origins at the int limits, where adding place widths could overflow, still count every
    // character while the bitmap stays untouched.
    EXPECT_EQ(draw_text(vic, INT32_MAX - 8, 0, "MMM", colour::White, 3), 3);
    EXPECT_EQ(draw_text(vic, 0, INT32_MIN, "MM", colour::White, 3), 2);
    EXPECT_EQ(count_of(colour::White), 0);
}

TEST_F(TextTest, LowerCaseAndUtf8) {
    Vic upper(font);
    draw_text(upper, 0, 0, "ABC", colour::White);
    // Lower-case letters use the upper-case glyphs, so the two bitmaps match exactly.
    EXPECT_EQ(draw_text(vic, 0, 0, "abc", colour::White), 3);
    EXPECT_EQ(vic.bitmap, upper.bitmap);
    // A two-byte character is one place; invalid bytes take one place each.
    EXPECT_EQ(draw_text(vic, 0, 50, "\xC3\xA9!", colour::White), 2);
    EXPECT_EQ(vic.pixel(11, 50), colour::White);
    EXPECT_EQ(draw_text(vic, 0, 60, "\xFF\xFE", colour::White), 2);
}

TEST(CentreX, CentresScaleOneText) {
    // Each character is 8 pixels wide at scale 1, so n characters start at 160 - 4n: 10 characters
    // start at 120, and 40 fill the width from 0.
    EXPECT_EQ(centre_x(0), 160);
    EXPECT_EQ(centre_x(10), 120);
    EXPECT_EQ(centre_x(40), 0);
}

TEST_F(TextTest, MenuRows) {
    // Row 5 of the 8-pixel grid is y 40, and the label starts at x 64; with the third argument 0
    // nothing is drawn in blue.
    draw_menu_row(1, vic, 0, 5, "SPEED", "3");
    EXPECT_EQ(vic.pixel(64 + 1, 40), colour::White);  // S: 7C
    EXPECT_EQ(box_of(colour::Blue)[0], -1);
    vic.clear(0, 0);
    // With the third argument 1, a white band spans x 48 to 272 on the row, and the label's lit
    // pixels are blue on top of it.
    draw_menu_row(1, vic, 1, 5, "SPEED", "");
    EXPECT_EQ(box_of(colour::White), (std::array<int, 4>{48, 40, 272, 48}));
    EXPECT_EQ(vic.pixel(65, 40), colour::Blue);
}

TEST_F(TextTest, MenuListMarksTheSelectedItem) {
    const std::vector<std::string> items = {"ONE", "TWO", "THREE"};
    // Items start on row 3 (y 24) and are 12 pixels apart; the marker sits at x 16 and the item
    // text at x 32, and item 1 is the selected one.
    draw_menu_list(vic, 2, 3, items, 1);
    // Only the selected item and its marker are yellow, so the yellow box covers just TWO's row, y
    // 36 to 43.
    EXPECT_EQ(box_of(colour::Yellow)[1], 36);  // ">" and TWO on row 24 + 12
    EXPECT_EQ(box_of(colour::Yellow)[3], 43);
    EXPECT_EQ(box_of(colour::Yellow)[0], 17);         // ">" is 60 30 18 ...
    EXPECT_EQ(vic.pixel(17, 24), colour::Black);      // no marker before ONE
    EXPECT_EQ(vic.pixel(32 + 1, 24), colour::White);  // O of ONE
    EXPECT_EQ(vic.pixel(32, 48), colour::White);      // T of THREE: FE
}

TEST_F(TextTest, PanelsCoverTheirRowsWithMargins) {
    // 5 and 15 map to x 40 and 120 (times 8); rows 10 and 11 (y 80 to 96) gain an 8-pixel margin
    // above and below, giving y 72 to 104.
    draw_panel(vic, 5, 15, 10, 2);
    // Each panel is also recorded as a pixel rectangle in vic.panels.
    EXPECT_EQ(vic.panels.size(), 1u);
    const PanelRect& rect = vic.panels.back();
    EXPECT_EQ((std::array<int, 4>{rect.x0, rect.y0, rect.x1, rect.y1}),
              (std::array<int, 4>{40, 72, 120, 104}));
    EXPECT_EQ(vic.pixel(40, 72), colour::DarkGray);
    EXPECT_EQ(vic.pixel(119, 103), colour::DarkGray);
    EXPECT_EQ(vic.pixel(39, 80), colour::Black);
    EXPECT_EQ(vic.pixel(40, 104), colour::Black);
    for (int y = 72; y < 104; ++y) {
        // Rules are drawn 4 pixels inside the top edge and 5 pixels inside the bottom edge; the
        // rest of the panel is dark gray.
        const std::uint8_t expected = (y == 76 || y == 99) ? colour::White : colour::DarkGray;
        EXPECT_EQ(vic.pixel(60, y), expected) << y;
    }

    Vic low(font);
    // Row 24 gives y 184 to 208, past the 200-row bitmap, so painting stops at 199 and no bottom
    // rule is drawn.
    draw_panel(low, 0, 40, 24, 1);  // bottom rule would be row 203
    EXPECT_EQ(low.pixel(0, 188), colour::White);
    for (int y = 189; y < 200; ++y) EXPECT_EQ(low.pixel(0, y), colour::DarkGray) << y;
    // The recorded rectangle keeps its full extent and is not clipped to the bitmap.
    EXPECT_EQ(low.panels.back().y1, 208);
}

TEST_F(TextTest, MaskCellsPaintsClearBitsWithTheBackground) {
    vic.clear(0, colour::Blue);
    // Fills the top 184 rows, 23 rows of 8-pixel cells, with yellow.
    for (int y = 0; y < 184; ++y) {
        for (int x = 0; x < 320; ++x) vic.pixel(x, y) = colour::Yellow;
    }
    CellMasks all;
    // One 40-bit mask per row, one bit for each 8-pixel column, all set.
    all.fill((std::uint64_t{1} << 40) - 1);
    const auto before = vic.bitmap;
    mask_cells(vic, all);
    // With every bit set, mask_cells leaves every pixel as it was.
    EXPECT_EQ(vic.bitmap, before);

    CellMasks masks = all;
    masks[0] &= ~std::uint64_t{1};           // row 0, column 0
    masks[22] &= ~(std::uint64_t{1} << 39);  // row 22, column 39
    mask_cells(vic, masks);
    // The two cleared cells are at opposite corners, so the blue box spans the whole yellow area.
    EXPECT_EQ(box_of(colour::Blue), (std::array<int, 4>{0, 0, 320, 184}));
    // Two cleared cells of 8 by 8 pixels give 2 × 64 = 128 blue pixels.
    EXPECT_EQ(count_of(colour::Blue), 128);
    EXPECT_EQ(vic.pixel(7, 7), colour::Blue);
    EXPECT_EQ(vic.pixel(8, 0), colour::Yellow);
    EXPECT_EQ(vic.pixel(319, 183), colour::Blue);
}

// Text at every scale, to be looked at.
class TextPictures : public TextTest {};

// Draws every scale, a panel, a menu list and a selected row into one frame; only the saved file's
// existence is checked.
TEST_F(TextPictures, AllThreeScales) {
    vic.clear(colour::LightBlue, colour::Blue);
    draw_text(vic, centre_x(7), 8, "ZIPFOOT", colour::Yellow);
    draw_text(vic, 16, 24, "SCALE 2 {}()", colour::White, 2);
    draw_text(vic, 16, 48, "ABC 123", colour::Cyan, 3);
    draw_panel(vic, 4, 36, 12, 3);
    draw_text(vic, 48, 96, "A PANEL HIDES SPRITES", colour::White);
    const std::vector<std::string> items = {"ONE", "TWO", "THREE"};
    draw_menu_list(vic, 4, 17, items, 1);
    draw_menu_row(0, vic, 0, 22, "SELECTED", "ROW");
    const auto path = testing::save_picture("text_scales", vic);
    EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace zipfoot
