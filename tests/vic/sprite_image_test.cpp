/*
 * Tests SpriteImage: pictures built from rows of text, the checks that stop the program on bad
 * art, doubling in x and y, mirroring, and the pixel test for whether two placed pictures collide.
 * Each text character is a two-pixel-wide pixel: '.' is 0 and the digits 1 to 3 keep their own
 * values.
 */
#include "vic/sprite_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zipfoot {
namespace {

SpriteImage blank(unsigned width, unsigned height) {
    // 0 is the transparent value, the one '.' gives.
    return SpriteImage{std::vector<std::uint8_t>(width * height, 0), width, height};
}

SpriteImage solid(unsigned width, unsigned height) {
    // Every pixel is 2, so each one counts in a collision.
    return SpriteImage{std::vector<std::uint8_t>(width * height, 2), width, height};
}

std::vector<std::string_view> rows_of(const std::vector<std::string>& rows) {
    return {rows.begin(), rows.end()};
}

TEST(SpriteImage, EachCharacterBecomesTwoPixels) {
    const SpriteImage image = SpriteImage::from_rows({"2.3", "1.."});
    // Three characters give six pixels; rows are stored one after the other, top first.
    EXPECT_EQ(image.width, 6u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels, (std::vector<std::uint8_t>{2, 2, 0, 0, 3, 3, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(SpriteImage::from_rows(std::span<const std::string_view>{}), (SpriteImage{{}, 0, 0}));
}

TEST(SpriteImage, TheLargestUnexpandedPictureIs24By21) {
    // 12 characters of two pixels each reach the 24-pixel width limit, and 21 rows reach the
    // height limit.
    const std::vector<std::string> rows(21, std::string(12, '2'));
    const SpriteImage image = SpriteImage::from_rows(rows_of(rows));
    EXPECT_EQ(image.width, 24u);
    EXPECT_EQ(image.height, 21u);
}

TEST(SpriteImageDeath, MalformedArtStopsTheProgram) {
    // 22 rows and 13 characters each pass a limit by one; rows of unequal length and a '0' or an
    // 'x' abort too.
    const std::vector<std::string> too_many(22, std::string(12, '.'));
    EXPECT_DEATH(SpriteImage::from_rows(rows_of(too_many)), "sprite larger than 24x21");
    EXPECT_DEATH(SpriteImage::from_rows({std::string(13, '.')}), "sprite larger than 24x21");
    EXPECT_DEATH(SpriteImage::from_rows({"...", ".."}), "ragged sprite row");
    EXPECT_DEATH(SpriteImage::from_rows({"..0"}), "multicolor sprites can't use '0'");
    EXPECT_DEATH(SpriteImage::from_rows({"..", "x."}), "multicolor sprites can't use 'x'");
}

TEST(SpriteImage, ExpansionsDoubleTheSize) {
    const SpriteImage small = SpriteImage::from_rows({"12", "3."});
    // expand_x doubles every pixel across, so the row 1,1,2,2 becomes 1,1,1,1,2,2,2,2; expand_y
    // repeats each row directly below itself.
    const SpriteImage wide = SpriteImage::expand_x(small);
    EXPECT_EQ(wide.width, 8u);
    EXPECT_EQ(wide.pixels, (std::vector<std::uint8_t>{1, 1, 1, 1, 2, 2, 2, 2,  //
                                                      3, 3, 3, 3, 0, 0, 0, 0}));
    const SpriteImage tall = SpriteImage::expand_y(small);
    EXPECT_EQ(tall.height, 4u);
    EXPECT_EQ(tall.pixels, (std::vector<std::uint8_t>{1, 1, 2, 2, 1, 1, 2, 2,  //
                                                      3, 3, 0, 0, 3, 3, 0, 0}));

    const SpriteImage full = solid(24, 21);
    const SpriteImage both = SpriteImage::expand_y(SpriteImage::expand_x(full));
    EXPECT_EQ(both.width, 48u);
    EXPECT_EQ(both.height, 42u);
    // The guard is the size alone: a 10-wide picture may widen twice.
    EXPECT_EQ(SpriteImage::expand_x(SpriteImage::expand_x(solid(10, 3))).width, 40u);
}

TEST(SpriteImageDeath, OnlyUnexpandedPicturesExpand) {
    // A 48-wide or 42-tall picture is past the unexpanded limits, so doubling it again in the same
    // direction aborts.
    const SpriteImage wide = SpriteImage::expand_x(solid(24, 21));
    EXPECT_DEATH(SpriteImage::expand_x(wide), "only an unexpanded sprite can be expanded");
    const SpriteImage tall = SpriteImage::expand_y(solid(24, 21));
    EXPECT_DEATH(SpriteImage::expand_y(tall), "only an unexpanded sprite can be expanded");
}

TEST(SpriteImage, MirrorReversesRows) {
    const SpriteImage image = SpriteImage::from_rows({"12.", "..3"});
    // Pixel order is reversed within each row, so the two-pixel pairs stay together, and mirroring
    // twice gives the picture back.
    const SpriteImage mirrored = SpriteImage::mirror(image);
    EXPECT_EQ(mirrored.pixels, (std::vector<std::uint8_t>{0, 0, 2, 2, 1, 1, 3, 3, 0, 0, 0, 0}));
    EXPECT_EQ(SpriteImage::mirror(mirrored), image);
}

TEST(SpriteCollision, BoxesAndSolidPixels) {
    const SpriteImage block = solid(4, 4);
    // Legs: two solid columns with a gap between them.
    const SpriteImage legs = SpriteImage::from_rows({"2..2", "2..2"});
    const SpriteImage dot = solid(2, 1);
    struct Case {
        const char* what;
        const SpriteImage* a;
        int ax, ay;
        const SpriteImage* b;
        int bx, by;
        bool hit;
    };
    const SpriteImage empty = blank(8, 8);
    // legs is 8 wide with solid columns 0 to 1 and 6 to 7, so at x 10 they cover 10 to 11 and 16
    // to 17: the 2-wide dot at 13 fits in the gap, and at 11 it overlaps. Touching edges don't
    // collide, positions may lie anywhere, and the far-apart pair spans almost the whole int range
    // and must still miss.
    const Case cases[] = {
        {"edge to edge in x", &block, 0, 0, &block, 4, 0, false},
        {"edge to edge in y", &block, 0, 0, &block, 0, 4, false},
        {"one pixel overlap", &block, 0, 0, &block, 3, 3, true},
        {"dart through the gap", &legs, 10, 10, &dot, 13, 11, false},
        {"dart on a leg", &legs, 10, 10, &dot, 11, 11, true},
        {"all-transparent picture", &empty, 0, 0, &block, 2, 2, false},
        {"outside the bitmap", &block, -50, 300, &block, -48, 302, true},
        {"far apart", &block, INT32_MIN, 0, &block, INT32_MAX - 3, 0, false},
    };
    // Each case runs both ways round, so collides must give the same answer with its arguments
    // swapped.
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteImage::collides(*c.a, c.ax, c.ay, *c.b, c.bx, c.by), c.hit) << c.what;
        EXPECT_EQ(SpriteImage::collides(*c.b, c.bx, c.by, *c.a, c.ax, c.ay), c.hit)
            << c.what << " (swapped)";
    }
}

}  // namespace
}  // namespace zipfoot
