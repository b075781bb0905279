/*
 * Checks the sprite catalogue picture by picture. It covers the size of each numbered group, pixel
 * values from 0 to 3 set in equal horizontal pairs, mirrored and copied pictures, and pictures
 * stored already widened. It also checks whole pictures and single pixels against art written out
 * here, the mapping from hero pose codes to pictures, that there is one shared catalogue, a stop
 * on numbers past the end, and a hash over every pixel. The last test draws every picture through
 * Vic onto two sheets and saves them for a person to look at.
 */
#include "art/sprite_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/picture.h"
#include "vic/font.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

// Every check reads pictures through this accessor; OneSharedCopy checks that repeated calls give
// the same object.
const SpriteCatalogue& cat() {
    return sprite_catalogue();
}

// A run of consecutive picture numbers, first to last inclusive, all sharing one width and height
// in pixels.
struct Group {
    unsigned first, last, width, height;
};

// Every picture's size, group by group.
constexpr Group GROUPS[] = {
    {0, 18, 16, 10},   {19, 19, 4, 2},   {20, 20, 8, 4},   {21, 22, 8, 6},   {23, 28, 16, 10},
    {29, 34, 16, 10},  {35, 40, 16, 10}, {41, 44, 16, 10}, {45, 48, 16, 10}, {49, 52, 48, 10},
    {53, 60, 16, 10},  {61, 68, 16, 10}, {69, 72, 24, 10}, {73, 76, 24, 10}, {77, 77, 16, 8},
    {78, 78, 10, 21},  {79, 79, 8, 6},   {80, 84, 48, 10}, {85, 85, 8, 6},   {86, 91, 16, 10},
    {92, 93, 16, 3},   {94, 95, 32, 6},  {96, 96, 16, 16}, {97, 97, 32, 6},  {98, 98, 16, 10},
    {99, 102, 16, 10},
};

TEST(SpriteCatalogue, EveryPictureHasItsGroupsSize) {
    unsigned next = 0;
    for (const Group& group : GROUPS) {
        // Each group must start right after the previous one ends, beginning at 0, so the table
        // has no gaps or overlaps.
        ASSERT_EQ(group.first, next);
        for (unsigned n = group.first; n <= group.last; ++n) {
            EXPECT_EQ(cat()[n].width, group.width) << "picture " << n;
            EXPECT_EQ(cat()[n].height, group.height) << "picture " << n;
            // The width is widened to size_t before multiplying, so the expected pixel count is
            // computed in size_t.
            EXPECT_EQ(cat()[n].pixels.size(), std::size_t{group.width} * group.height);
        }
        next = group.last + 1;
    }
    // After the last group, next must equal SPRITE_COUNT, so the groups cover the whole catalogue
    // with nothing left over.
    EXPECT_EQ(next, SPRITE_COUNT);
}

TEST(SpriteCatalogue, EveryPictureShowsSomethingAndOnlyPixelValues) {
    for (unsigned n = 0; n < SPRITE_COUNT; ++n) {
        bool solid = false;
        for (std::uint8_t value : cat()[n].pixels) {
            // ASSERT stops this test at the first value above 3.
            ASSERT_LE(value, 3) << "picture " << n;
            // A picture counts as showing something once any one pixel is non-zero.
            solid = solid || value != 0;
        }
        EXPECT_TRUE(solid) << "picture " << n;
        // Multicolour pixels come in equal pairs.
        for (unsigned y = 0; y < cat()[n].height; ++y) {
            // x steps by 2 and compares columns 0 with 1, 2 with 3, and so on; every width in
            // GROUPS is even, so x + 1 stays inside the picture.
            for (unsigned x = 0; x < cat()[n].width; x += 2) {
                ASSERT_EQ(cat()[n].at(x, y), cat()[n].at(x + 1, y)) << "picture " << n;
            }
        }
    }
}

TEST(SpriteCatalogue, MirrorsAndCopies) {
    const std::pair<unsigned, unsigned> mirrors[] = {{2, 1}, {6, 4}, {9, 7}, {10, 8}, {12, 11}};
    for (auto [picture, original] : mirrors) {
        EXPECT_EQ(cat()[picture], SpriteImage::mirror(cat()[original])) << "picture " << picture;
        // The inequality shows each original is not symmetric, so a mirror of it is a real change.
        EXPECT_NE(cat()[picture], cat()[original]) << "picture " << picture;
    }
    const std::pair<unsigned, unsigned> copies[] = {
        {37, 35}, {38, 36}, {39, 35}, {40, 36}, {62, 61}};
    for (auto [picture, original] : copies) {
        EXPECT_EQ(cat()[picture], cat()[original]) << "picture " << picture;
        // Copies must compare equal but sit at different addresses, as separate catalogue entries.
        EXPECT_NE(&cat()[picture], &cat()[original]);
    }
    // The two barrel pictures differ, so the barrel rolls.
    EXPECT_NE(cat()[35], cat()[36]);
    // 13 and 15, 14 and 16 are the hero turned upside down and sideways, not
    // mirrors: the spin must show four different pictures.
    for (unsigned a = 13; a <= 16; ++a) {
        // Checks all six pairs among 13 to 16.
        for (unsigned b = a + 1; b <= 16; ++b) EXPECT_NE(cat()[a], cat()[b]);
    }
}

// True when every block of bw by bh pixels holds one value.
bool made_of_blocks(const SpriteImage& image, unsigned bw, unsigned bh) {
    for (unsigned y = 0; y < image.height; ++y) {
        for (unsigned x = 0; x < image.width; ++x) {
            // x - x % bw is the left column of the block holding x; for example bw 4 and x 6 give
            // 4. Each pixel must match its block's top-left pixel.
            if (image.at(x, y) != image.at(x - x % bw, y - y % bh)) return false;
        }
    }
    return true;
}

TEST(SpriteCatalogue, ExpandedPicturesAreStoredExpanded) {
    // These pictures must repeat each value in runs of four pixels across, twice the multicolour
    // pair width.
    for (unsigned n : {49u, 50u, 51u, 52u, 80u, 81u, 82u, 83u, 84u, 94u, 95u, 97u}) {
        EXPECT_TRUE(made_of_blocks(cat()[n], 4, 1)) << "picture " << n;
    }
    EXPECT_TRUE(made_of_blocks(cat()[96], 2, 2));
    // Picture 19 is 4 by 2, so 8 pixels, and picture 20 is 8 by 4, so 32, each one all value 2.
    EXPECT_EQ(cat()[19].pixels, std::vector<std::uint8_t>(8, 2));
    EXPECT_EQ(cat()[20].pixels, std::vector<std::uint8_t>(32, 2));
    // An unexpanded picture is never made of 4-wide blocks only.
    EXPECT_FALSE(made_of_blocks(cat()[0], 4, 1));
}

// The rows of a picture as art characters, one per double-wide pixel.
std::vector<std::string> art_rows(const SpriteImage& image, unsigned pixel_width = 2,
                                  unsigned pixel_height = 1) {
    std::vector<std::string> rows;
    for (unsigned y = 0; y < image.height; y += pixel_height) {
        std::string row;
        for (unsigned x = 0; x < image.width; x += pixel_width) {
            // ".123" turns value 0 into '.' and 1 to 3 into their digits. Only the first pixel of
            // each pixel_width by pixel_height step is read.
            row += ".123"[image.at(x, y)];
        }
        rows.push_back(row);
    }
    return rows;
}

using PictureRows = std::vector<std::string>;

TEST(SpriteCatalogue, PicturesMatchTheirArt) {
    // A few whole pictures of each kind of making, written out again here.
    EXPECT_EQ(art_rows(cat()[0]),
              (PictureRows{"...11...", "...11...", "..2222..", ".2.22.2.", "..1221..", "...33...",
                           "...33...", "...33...", "...33...", "..1111.."}));
    EXPECT_EQ(art_rows(cat()[2]),
              (PictureRows{"..111...", ".2.11...", "..2222..", "...22.2.", "...221..", "...33...",
                           "..333...", ".3..3...", "..1.3...", "....1..."}));
    EXPECT_EQ(art_rows(cat()[21]), (PictureRows{"1..1", ".22.", "2222", "2332", "2222", ".22."}));
    EXPECT_EQ(art_rows(cat()[78]),
              (PictureRows{"22222", "22...", "22222", "...22", "22.22", "22222", ".222.",
                           ".....", ".222.", "22.22", "22.22", "22.22", "22.22", ".222.",
                           ".....", ".222.", "22.22", "22.22", "22.22", "22.22", ".222."}));
    EXPECT_EQ(art_rows(cat()[85]), (PictureRows{"2..2", "2..2", ".22.", ".22.", "2..2", "2..2"}));
    EXPECT_EQ(art_rows(cat()[92]), (PictureRows{"......2.", "22222222", "......2."}));
    // With a step of 4, the 48-pixel width of picture 52 gives 12 characters per row.
    EXPECT_EQ(art_rows(cat()[52], 4),
              (PictureRows{"............", "............", "............", "....2..2....",
                           ".....22.....", ".22......22.", "..2......2..", "2..........2",
                           "...22..22...", "....2222...."}));
    // A 2 by 2 step turns 16 by 16 into 8 rows of 8 characters.
    EXPECT_EQ(art_rows(cat()[96], 2, 2),
              (PictureRows{"22....22", "22....22", "22222222", "22....22", "22....22", "22....22",
                           "22222222", "22....22"}));
    // The 32 by 6 picture gives 8 characters per row, and all 6 rows are kept.
    EXPECT_EQ(art_rows(cat()[97], 4), (PictureRows{"22222222", "22222222", "2..22..2", "2..22..2",
                                                   "22222222", "22222222"}));
}

// For example, pin {0, 6, 0, 1} is art column 3 of picture 0's first row "...11...", which is '1'.
TEST(SpriteCatalogue, PinnedPixelsOfEveryGroup) {
    struct Pin {
        unsigned picture, x, y;
        std::uint8_t value;
    };
    // Positions are in pixels; every art character is two of them.
    const Pin pins[] = {
        {0, 6, 0, 1},   {0, 4, 2, 2},   {0, 6, 5, 3},   {0, 0, 0, 0},   {3, 0, 0, 1},
        {5, 0, 4, 1},   {11, 14, 2, 1}, {14, 0, 0, 3},  {16, 14, 0, 3}, {17, 0, 9, 3},
        {18, 2, 0, 1},  {22, 2, 1, 2},  {23, 6, 2, 1},  {23, 4, 5, 3},  {26, 14, 5, 3},
        {29, 6, 9, 1},  {34, 14, 9, 1}, {35, 2, 4, 2},  {36, 6, 5, 3},  {41, 6, 4, 3},
        {44, 0, 0, 2},  {45, 4, 5, 1},  {48, 4, 0, 2},  {49, 12, 9, 2}, {51, 0, 9, 2},
        {53, 4, 0, 2},  {55, 0, 4, 2},  {60, 4, 0, 2},  {61, 6, 0, 1},  {63, 0, 1, 2},
        {68, 2, 3, 1},  {69, 2, 4, 3},  {69, 6, 4, 1},  {72, 0, 5, 3},  {73, 4, 0, 2},
        {76, 2, 5, 3},  {77, 0, 0, 2},  {77, 4, 0, 0},  {77, 6, 4, 2},  {79, 2, 2, 0},
        {80, 16, 3, 2}, {84, 20, 0, 2}, {86, 0, 1, 1},  {87, 0, 5, 1},  {91, 14, 6, 2},
        {93, 2, 0, 2},  {94, 4, 2, 0},  {95, 0, 2, 0},  {95, 4, 2, 2},  {98, 4, 4, 0},
        {98, 0, 9, 2},  {99, 4, 3, 2},  {102, 8, 1, 2}, {102, 0, 4, 2},
    };
    for (const Pin& pin : pins) {
        EXPECT_EQ(cat()[pin.picture].at(pin.x, pin.y), pin.value)
            << "picture " << pin.picture << " at (" << pin.x << ", " << pin.y << ")";
    }
}

TEST(SpriteCatalogue, PoseCodes) {
    // Every code of a byte: the 26 of 32-57 except 55 and 56 name a picture.
    for (unsigned code = 0; code < 256; ++code) {
        const auto picture = hero_picture(static_cast<std::uint8_t>(code));
        // Codes outside 32 to 57, and 55 and 56, name no picture. For those, hero() gives nullptr.
        if (code < 32 || code > 57 || code == 55 || code == 56) {
            EXPECT_FALSE(picture.has_value()) << "code " << code;
            EXPECT_EQ(cat().hero(static_cast<std::uint8_t>(code)), nullptr);
        } else {
            ASSERT_TRUE(picture.has_value()) << "code " << code;
            // hero() hands back the catalogue's own entry, at the same address that operator[]
            // gives.
            EXPECT_EQ(cat().hero(static_cast<std::uint8_t>(code)), &cat()[*picture]);
        }
    }
    // Several codes share a picture: 32 and 57 give 0, 41 and 42 repeat 39 and 40's pictures 7 and
    // 8, and 45 and 46 repeat 9 and 10.
    const std::pair<std::uint8_t, std::uint8_t> table[] = {
        {32, 0},  {57, 0},  {33, 1},  {34, 2},  {35, 3},  {38, 6},  {39, 7},
        {40, 8},  {41, 7},  {42, 8},  {43, 9},  {44, 10}, {45, 9},  {46, 10},
        {47, 11}, {48, 12}, {49, 13}, {52, 16}, {53, 17}, {54, 18},
    };
    for (auto [code, picture] : table) EXPECT_EQ(hero_picture(code), picture) << int{code};
}

TEST(SpriteCatalogue, OneSharedCopy) {
    EXPECT_EQ(&sprite_catalogue(), &sprite_catalogue());
    // Spark + 3 is picture 102, the last one, and pictures() views the same storage as operator[].
    EXPECT_EQ(&cat()[sprite::Spark + 3], &cat().pictures()[102]);
}

TEST(SpriteCatalogueDeath, NumbersBeyondTheCatalogueStop) {
    // The death test runs in a child process. Indexing SPRITE_COUNT, one past the last picture,
    // must end it with output matching this message.
    EXPECT_DEATH((void)cat()[SPRITE_COUNT], "no sprite picture of that number");
}

// FNV-1a over every picture's size and pixels, in number order.
std::uint64_t digest(std::span<const SpriteImage> pictures) {
    // These are the standard 64-bit FNV-1a offset basis and prime.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const SpriteImage& image : pictures) {
        // Width and height are cut to their low byte; every size in GROUPS is under 256, so none
        // is lost.
        add(static_cast<std::uint8_t>(image.width));
        add(static_cast<std::uint8_t>(image.height));
        for (std::uint8_t value : image.pixels) add(value);
    }
    return hash;
}

TEST(SpriteCatalogue, DigestGuardsAgainstDrift) {
    // Any change to a pixel, a size or the order of pictures changes the hash, and this expected
    // number then has to change with it.
    EXPECT_EQ(digest(cat().pictures()), 11347019564296833916ull);
}

// Every picture on two sheets, six to a row, to look at: the hero in light
// green, everything else in red.
TEST(SpriteCataloguePictures, TheSheet) {
    Font font;
    for (unsigned sheet = 0; sheet < 2; ++sheet) {
        Vic vic(font);
        vic.clear(colour::DarkGray, colour::Black);
        int y = 2;
        unsigned row_height = 0;
        // Sheet 0 holds pictures 0 to 51 and sheet 1 holds 52 up to SPRITE_COUNT - 1.
        for (unsigned n = sheet * 52; n < std::min<unsigned>(SPRITE_COUNT, sheet * 52 + 52); ++n) {
            const unsigned column = (n - sheet * 52) % 6;
            // Each sixth picture starts a new row, placed 2 pixels below the tallest picture of
            // the row before.
            if (column == 0 && n != sheet * 52) {
                y += static_cast<int>(row_height) + 2;
                row_height = 0;
            }
            // Columns are 52 pixels apart starting at x 4. Pictures 0 to 18 are the hero group and
            // are drawn light green.
            vic.add_sprite(cat()[n], 4 + static_cast<int>(column) * 52, y).colour =
                n < 19 ? colour::LightGreen : colour::Red;
            row_height = std::max(row_height, cat()[n].height);
        }
        // The sheets are saved as sprite_catalogue_1 and sprite_catalogue_2.
        testing::save_picture("sprite_catalogue_" + std::to_string(sheet + 1), vic);
    }
}

}  // namespace
}  // namespace zipfoot
