/*
 * Tests Vic, a 320 by 200 bitmap of colour numbers with sprites, panels and a GOD MODE label,
 * which compose turns into a bordered 32-bit frame. The tests cover clearing, palette lookup, the
 * limits compose puts on each 8 by 8 cell, sprite order, transparency, panels, shadow priority,
 * clipping, and where the label sits. Each fixture test starts with a fresh Vic and a frame filled
 * with one fixed value.
 */
#include "vic/vic.h"

#include <gtest/gtest.h>

#include <set>

#include "render/text.h"
#include "support/picture.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

class VicTest : public ::testing::Test {
  protected:
    // Declared before vic so that it is constructed before vic is built from it.
    Font font;
    Vic vic{font};
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(FRAME_PIXELS, 0xDEADBEEF);

    // Paints the 8 by 8 cell at character column `col`, row `row` from art:
    // each character is a hexadecimal colour number.
    void paint_cell(int col, int row, const std::array<const char*, 8>& art) {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const char c = art[y][x];
                // Digits read as 0 to 9 and capitals A to F as 10 to 15, so 'A' paints colour 10;
                // the art uses only these.
                vic.pixel(8 * col + x, 8 * row + y) =
                    static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
            }
        }
    }
    // compose rewrites cells of the bitmap itself, so when read after compose this shows the
    // colours a cell was cut to.
    std::set<std::uint8_t> cell_colours(int col, int row) const {
        std::set<std::uint8_t> colours;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) colours.insert(vic.pixel(8 * col + x, 8 * row + y));
        }
        return colours;
    }
    std::uint32_t frame_at(int x, int y) const { return frame[y * FRAME_WIDTH + x]; }
    std::uint32_t bitmap_at(int x, int y) const {
        return frame_at(BITMAP_LEFT + x, BITMAP_TOP + y);
    }
};

TEST_F(VicTest, NewModelHasTheDefaults) {
    EXPECT_EQ(vic.bitmap.size(), 64000u);
    EXPECT_TRUE(std::all_of(vic.bitmap.begin(), vic.bitmap.end(), [](auto c) { return c == 0; }));
    EXPECT_EQ(vic.sprite_multicolours, (std::array<std::uint8_t, 2>{1, 4}));
    EXPECT_EQ(vic.priority_colours, (std::array<std::uint8_t, 2>{0, 0}));
    EXPECT_EQ(vic.border_colour, 0);
    EXPECT_EQ(vic.background_colour, 0);
    const SpriteEntry& entry = vic.add_sprite(SpriteImage::from_rows({"2"}), 0, 0);
    EXPECT_EQ(entry.colour, 1);
    EXPECT_FALSE(entry.shadow);
}

TEST_F(VicTest, ClearKeepsStatusRowsBlackOnAColouredScreen) {
    // clear takes the border colour, then the screen colour: rows 0 to 183 get the screen colour,
    // rows 184 to 199 stay black, and both priority colours become 6.
    vic.clear(colour::LightBlue, colour::Blue);
    EXPECT_EQ(vic.priority_colours, (std::array<std::uint8_t, 2>{6, 6}));
    for (int y : {0, 100, 183}) EXPECT_EQ(vic.pixel(5, y), colour::Blue) << y;
    for (int y : {184, 199}) EXPECT_EQ(vic.pixel(5, y), colour::Black) << y;

    vic.clear(colour::White, colour::Black);
    EXPECT_TRUE(std::all_of(vic.bitmap.begin(), vic.bitmap.end(), [](auto c) { return c == 0; }));
}

TEST_F(VicTest, ComposeFillsBorderAndCopiesBitmapThroughPalette) {
    vic.clear(colour::LightBlue, colour::Blue);
    vic.pixel(0, 0) = colour::Yellow;
    vic.pixel(319, 199) = colour::White;
    // Frame pixel (32, 35) shows bitmap pixel (0, 0) and (351, 234) shows (319, 199), so the
    // bitmap sits at BITMAP_LEFT 32, BITMAP_TOP 35 in a 384 by 272 frame, with the border colour
    // on every side.
    vic.compose(frame);
    EXPECT_EQ(frame_at(0, 0), PALETTE[colour::LightBlue]);
    EXPECT_EQ(frame_at(31, 35), PALETTE[colour::LightBlue]);
    EXPECT_EQ(frame_at(383, 271), PALETTE[colour::LightBlue]);
    EXPECT_EQ(frame_at(352, 100), PALETTE[colour::LightBlue]);
    EXPECT_EQ(frame_at(100, 34), PALETTE[colour::LightBlue]);
    EXPECT_EQ(frame_at(100, 235), PALETTE[colour::LightBlue]);
    EXPECT_EQ(frame_at(32, 35), PALETTE[colour::Yellow]);
    EXPECT_EQ(frame_at(351, 234), PALETTE[colour::White]);
    EXPECT_EQ(bitmap_at(1, 1), PALETTE[colour::Blue]);
    EXPECT_EQ(bitmap_at(1, 190), PALETTE[colour::Black]);
}

TEST_F(VicTest, ThreeColoursThatAreNotPairAlignedAreCutToTwo) {
    // Background plus two colours would fit the multicolour mode, but single
    // pixels can't be drawn in it.
    paint_cell(3, 2,
               {"00000000", "00000000", "00005555", "55555555", "55557777", "77777777", "70000000",
                "00000000"});
    // The lone 7 at the start of row 6 is one pixel wide, so the cell drops to two colours, black
    // and green, and yellow moves to green.
    vic.compose(frame);
    // Counts: black 35, green 16, yellow 13; yellow is nearer green.
    EXPECT_EQ(cell_colours(3, 2), (std::set<std::uint8_t>{0, 5}));
    // (31, 21) is column 7 of row 5 in cell (3, 2), painted yellow; it changes in the bitmap and
    // in the frame alike.
    EXPECT_EQ(vic.pixel(24 + 7, 16 + 5), colour::Green);
    EXPECT_EQ(bitmap_at(24 + 7, 16 + 5), PALETTE[colour::Green]);
}

TEST_F(VicTest, PairAlignedCellsKeepBackgroundPlusThree) {
    // Every colour in this art lies in pairs starting at even columns, so the background 0 and the
    // colours 2, 5 and 7 all stay.
    const std::array<const char*, 8> three = {"00225577", "00225577", "22225577", "55555577",
                                              "77777777", "00000000", "22222222", "55555555"};
    paint_cell(0, 0, three);
    // The same cell with a fourth non-background colour.
    std::array<const char*, 8> four = three;
    // Row 5 adds colour 10 as a fourth colour besides the background, one more than the pair mode
    // holds, so the cell is cut to two.
    four[5] = "AAAA0000";
    paint_cell(1, 0, four);
    // Four colours, none of them the background (k = 4).
    paint_cell(2, 0,
               {"11225577", "11225577", "22225577", "55555577", "77777777", "11111111", "22222222",
                "55555555"});
    vic.compose(frame);
    EXPECT_EQ(cell_colours(0, 0), (std::set<std::uint8_t>{0, 2, 5, 7}));
    EXPECT_EQ(cell_colours(1, 0).size(), 2u);
    EXPECT_EQ(cell_colours(2, 0).size(), 2u);
}

TEST_F(VicTest, EqualCountsKeepTheLowerColourNumbers) {
    // Brown, green and red 20 pixels each, white 4: the stable sort by count
    // keeps red (dominant) and green; brown is nearer red, white nearer green.
    paint_cell(5, 5,
               {"99999999", "99999999", "99995555", "55555555", "55555555", "22222222", "22222222",
                "22221111"});
    vic.compose(frame);
    EXPECT_EQ(cell_colours(5, 5), (std::set<std::uint8_t>{2, 5}));
    // (40, 40) is the top-left pixel of cell (5, 5), painted 9, and (47, 47) is its bottom-right,
    // painted 1.
    EXPECT_EQ(vic.pixel(40, 40), colour::Red);    // was brown
    EXPECT_EQ(vic.pixel(47, 47), colour::Green);  // was white
}

// nearer_colour returns whichever of its second and third arguments is nearer the first in the
// palette. 0x20 lies 0x10 from both 0x10 and 0x30, so the tie goes to the argument given second,
// the dominant one; 0x21 is nearer 0x30.
TEST(NearerColour, TiesGoToTheDominantColour) {
    std::array<std::uint32_t, 16> palette{};
    palette[1] = 0x000010;  // dominant
    palette[2] = 0x000030;  // runner-up
    palette[3] = 0x000020;  // exactly between
    palette[4] = 0x000021;  // nearer the runner-up
    EXPECT_EQ(nearer_colour(3, 1, 2, palette), 1);
    EXPECT_EQ(nearer_colour(3, 2, 1, palette), 2);
    EXPECT_EQ(nearer_colour(4, 1, 2, palette), 2);
    // With the real palette: gray sits nearer dark gray than light gray.
    EXPECT_EQ(nearer_colour(colour::Gray, colour::LightGray, colour::DarkGray), colour::DarkGray);
}

TEST_F(VicTest, LaterSpritesCoverEarlierOnesExceptWhereTransparent) {
    const SpriteImage under = SpriteImage::from_rows({"22", "22"});
    const SpriteImage over = SpriteImage::from_rows({"1.", "3."});
    // '2' pixels take the entry's colour, as under's green shows; over keeps the defaults, so its
    // '1' and '3' show white and purple, and its transparent '.' half leaves (12, 10) green.
    vic.add_sprite(under, 10, 10).colour = colour::Green;
    vic.add_sprite(over, 10, 10);
    vic.compose(frame);
    EXPECT_EQ(bitmap_at(10, 10), PALETTE[colour::White]);
    EXPECT_EQ(bitmap_at(11, 10), PALETTE[colour::White]);
    EXPECT_EQ(bitmap_at(12, 10), PALETTE[colour::Green]);
    EXPECT_EQ(bitmap_at(10, 11), PALETTE[colour::Purple]);
    EXPECT_EQ(bitmap_at(13, 11), PALETTE[colour::Green]);
    // (14, 11) lies past under's four-pixel width, so the bitmap's black shows there.
    EXPECT_EQ(bitmap_at(14, 11), PALETTE[colour::Black]);
}

TEST_F(VicTest, SpritesBringAnyNumberOfColoursIntoACell) {
    const SpriteImage dot = SpriteImage::from_rows({"2"});
    // Each dot is 2 pixels wide at x 0, 2, 4 and 6, all in the first 8-pixel cell, and all four
    // colours show.
    for (int i = 0; i < 4; ++i)
        vic.add_sprite(dot, 2 * i, 0).colour = static_cast<std::uint8_t>(i + 2);
    vic.compose(frame);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bitmap_at(2 * i, 0), PALETTE[i + 2]);
}

TEST_F(VicTest, SpritesTouchingAPanelAreLeftOut) {
    const SpriteImage block = SpriteImage::from_rows({"22", "22"});  // 4 by 2
    // A sprite whose box overlaps the panel by even one pixel is dropped whole, even the part
    // outside it; the panel spans x 100 to 139 with 140 outside, and row 119 is still inside.
    vic.panels.push_back(PanelRect{100, 100, 140, 120});
    vic.add_sprite(block, 96, 100).colour = colour::Red;   // ends at the left edge: drawn
    vic.add_sprite(block, 97, 110).colour = colour::Red;   // one pixel inside: left out
    vic.add_sprite(block, 140, 98).colour = colour::Red;   // starts at the right edge: drawn
    vic.add_sprite(block, 120, 119).colour = colour::Red;  // last row inside: left out
    vic.compose(frame);
    EXPECT_EQ(bitmap_at(96, 100), PALETTE[colour::Red]);
    EXPECT_EQ(bitmap_at(97, 110), PALETTE[colour::Black]);
    EXPECT_EQ(bitmap_at(96, 110), PALETTE[colour::Black]);
    EXPECT_EQ(bitmap_at(140, 98), PALETTE[colour::Red]);
    EXPECT_EQ(bitmap_at(120, 120), PALETTE[colour::Black]);
}

TEST_F(VicTest, ShadowSpritesShowOnlyOverPriorityColours) {
    // A shadow sprite draws black whatever its colour, and only over bitmap pixels in a priority
    // colour; after this clear the blue screen counts as one, but the yellow walkway does not.
    vic.clear(colour::Black, colour::Blue);
    for (int x = 0; x < 320; ++x) vic.pixel(x, 21) = colour::Yellow;  // a walkway row
    const SpriteImage block = SpriteImage::from_rows({"123", "123", "123"});
    SpriteEntry& shadow = vic.add_sprite(block, 10, 20);
    shadow.shadow = true;
    shadow.colour = colour::Red;
    vic.compose(frame);
    for (int x = 10; x < 16; ++x) {
        EXPECT_EQ(bitmap_at(x, 20), PALETTE[colour::Black]) << x;
        EXPECT_EQ(bitmap_at(x, 21), PALETTE[colour::Yellow]) << x;
    }
    EXPECT_EQ(bitmap_at(16, 20), PALETTE[colour::Blue]);

    // A second priority colour lets it cover that colour too.
    Vic second(font);
    second.clear(colour::Black, colour::Blue);
    second.priority_colours[1] = colour::Yellow;
    for (int x = 0; x < 320; ++x) second.pixel(x, 21) = colour::Yellow;
    second.add_sprite(block, 10, 20).shadow = true;
    second.compose(frame);
    EXPECT_EQ(bitmap_at(12, 21), PALETTE[colour::Black]);
}

TEST_F(VicTest, SpritesAreClippedToTheBitmap) {
    const SpriteImage row = SpriteImage::from_rows({"111111111111"});  // 24 wide
    // A 24-wide row at x -10 covers columns -10 to 13, so columns 0 to 13 show it; '1' shows white
    // even though the entry's colour is red.
    vic.add_sprite(row, -10, 0).colour = colour::Red;
    // At x 310 only columns 310 to 319 remain; the rows at y 200 and y -1 are one pixel tall and
    // lie wholly outside.
    vic.add_sprite(row, 310, 5);
    vic.add_sprite(row, 0, 200);
    vic.add_sprite(row, 100, -1);
    vic.compose(frame);
    EXPECT_EQ(bitmap_at(0, 0), PALETTE[colour::White]);
    EXPECT_EQ(bitmap_at(13, 0), PALETTE[colour::White]);
    EXPECT_EQ(bitmap_at(14, 0), PALETTE[colour::Black]);
    EXPECT_EQ(frame_at(BITMAP_LEFT - 1, BITMAP_TOP), PALETTE[colour::Black]);
    EXPECT_EQ(bitmap_at(319, 5), PALETTE[colour::White]);
    // Nothing in the border around the bitmap, which is black here: count
    // white pixels outside the bitmap box.
    int border_white = 0;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            const bool inside = x >= BITMAP_LEFT && x < BITMAP_LEFT + 320 && y >= BITMAP_TOP &&
                                y < BITMAP_TOP + 200;
            if (!inside && frame_at(x, y) == PALETTE[colour::White]) ++border_white;
        }
    }
    EXPECT_EQ(border_white, 0);
}

TEST_F(VicTest, FarAwaySpritesCostNothing) {
    const SpriteImage row = SpriteImage::from_rows({"11"});
    // At the ends of the int range the sprites must not wrap into the bitmap or into the panel
    // test.
    vic.add_sprite(row, INT32_MAX - 1, INT32_MAX - 1);
    vic.add_sprite(row, INT32_MIN, INT32_MIN);
    vic.panels.push_back(PanelRect{0, 0, 8, 8});
    vic.compose(frame);
    EXPECT_EQ(bitmap_at(0, 0), PALETTE[colour::Black]);
}

TEST_F(VicTest, GodModeLabelFollowsTheVisibleWindow) {
    struct Case {
        std::uint8_t border;
        int x;
        int y;
    };
    for (const Case c : {Case{0, 8, 256}, Case{1, 24, 240}, Case{2, 32, 227}}) {
        Vic model(font);
        model.clear(colour::Blue, colour::Blue);
        model.border_setting = c.border;
        std::vector<std::uint32_t> plain(FRAME_PIXELS);
        // A copy taken before god_mode is set composes the reference frame, so every pixel outside
        // the 64 by 8 label must match it.
        Vic(model).compose(plain);
        model.god_mode = true;
        model.compose(frame);
        // A solid 64 by 8 block of red ink on black at its place; nothing
        // else changes.
        for (int y = 0; y < FRAME_HEIGHT; ++y) {
            for (int x = 0; x < FRAME_WIDTH; ++x) {
                const bool in_label = x >= c.x && x < c.x + 64 && y >= c.y && y < c.y + 8;
                if (!in_label) {
                    ASSERT_EQ(frame_at(x, y), plain[y * FRAME_WIDTH + x]) << x << "," << y;
                    continue;
                }
                const Glyph glyph = font.glyph(U"GOD MODE"[(x - c.x) / 8]);
                // Bit 7 of a glyph row is the leftmost pixel, so column 3 of a character reads bit
                // 4.
                const bool ink = (glyph[y - c.y] >> (7 - (x - c.x) % 8)) & 1;
                ASSERT_EQ(frame_at(x, y), PALETTE[ink ? colour::Red : colour::Black])
                    << x << "," << y;
            }
        }
        if (c.border == 0) testing::save_picture("god_mode_full_border", std::span(frame));
    }
}

TEST_F(VicTest, ComposeRefusesAShortFrame) {
    std::vector<std::uint32_t> short_frame(FRAME_PIXELS - 1);
    EXPECT_DEATH(vic.compose(short_frame), "frame buffer shorter");
}

TEST(VisibleWindow, MatchesTheBorderSettings) {
    // Setting 0 shows the whole 384 by 272 frame, and setting 2 shows exactly the 320 by 200
    // bitmap at its offset (32, 35).
    EXPECT_EQ(visible_window(0), (VisibleWindow{0, 0, 384, 272}));
    EXPECT_EQ(visible_window(1), (VisibleWindow{16, 17, 352, 236}));
    EXPECT_EQ(visible_window(2), (VisibleWindow{32, 35, 320, 200}));
}

}  // namespace
}  // namespace zipfoot
