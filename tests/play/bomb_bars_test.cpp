#include "play/bomb_bars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState bars_level() {
    std::uint64_t seed = 81;
    return testing::start_family(Family::BombSprites, seed);
}

bool row_set(const BarMasks& masks, int row) {
    return (masks.left >> row & 1) != 0 && (masks.right >> row & 1) != 0;
}

// The rows, highest first, that are set in both bars.
std::vector<int> set_rows(const BarMasks& masks, int from, int to) {
    std::vector<int> rows;
    for (int row = from; row <= to; ++row) {
        if (row_set(masks, row)) rows.push_back(row);
    }
    return rows;
}

TEST(BombBars, APictureIsTwoBarsOfMaskRowsExpandedTwice) {
    const BarMasks masks{0b101, 0b110};
    // As the art is written: "22" or ".." for a row of each bar, eight dots
    // between, then the picture expanded in x and in y.
    std::vector<std::string> rows;
    for (int i = 0; i < BAR_ROWS; ++i) {
        rows.push_back(std::string((masks.left >> i & 1) ? "22" : "..") + "........" +
                       ((masks.right >> i & 1) ? "22" : ".."));
    }
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    const SpriteImage expected =
        SpriteImage::expand_y(SpriteImage::expand_x(SpriteImage::from_rows(views)));
    EXPECT_EQ(bar_picture(masks), expected);
    EXPECT_EQ(expected.width, 48u);
    EXPECT_EQ(expected.height, 42u);
}

TEST(BombBars, TheDoorClosesARowATickWhileTheHeroStandsBeforeItAndOpensWhenHeLeaves) {
    PlayState state = bars_level();
    const BarMasks& door = state.hazards.bars.masks[3];
    state.hero.x = 300;  // outside: x − 4 beyond 199
    update_bomb_bars(state, true);
    EXPECT_TRUE(set_rows(door, 2, 11).empty());
    state.hero.x = 156;  // on the floor, before the door
    for (int tick = 1; tick <= 12; ++tick) {
        update_bomb_bars(state, true);
        const int top = std::min(tick, 10) + 1;
        std::vector<int> expected;
        for (int row = 2; row <= top; ++row) expected.push_back(row);
        EXPECT_EQ(set_rows(door, 2, 11), expected) << tick;
    }
    // Frames without a tick change nothing.
    update_bomb_bars(state, false);
    EXPECT_EQ(set_rows(door, 2, 11).size(), 10u);
    state.hero.x = 300;
    for (int tick = 1; tick <= 12; ++tick) {
        update_bomb_bars(state, true);
        EXPECT_EQ(set_rows(door, 2, 11).size(), static_cast<std::size_t>(std::max(10 - tick, 1)));
    }
    EXPECT_EQ(set_rows(door, 2, 11), std::vector<int>{2});  // row 2 stays
    // The picture follows the masks.
    EXPECT_EQ(state.hazards.bars.pictures[3], bar_picture(door));
}

TEST(BombBars, ADefusalSetsItsRowChangeGoingARowATick) {
    PlayState state = bars_level();
    state.hero.x = 300;
    const BarMasks& bars = state.hazards.bars.masks[1];
    ASSERT_EQ(set_rows(bars, 4, 12), std::vector<int>{12});  // the left bar is 0x1FF00F
    ASSERT_EQ((bars.right >> 4 & 0x1FF), 0x1FFu);
    PlayEvents events;
    defuse_bomb(state, 0, events);
    update_bomb_bars(state, true);
    EXPECT_EQ(bars.right >> 4 & 1, 0u);
    EXPECT_EQ(bars.right >> 5 & 1, 1u);
    for (int tick = 0; tick < 8; ++tick) update_bomb_bars(state, true);
    EXPECT_EQ(bars.left >> 4 & 0x1FF, 0u);
    EXPECT_EQ(bars.right >> 4 & 0x1FF, 0u);
    // A lost life after that starts with the change done.
    const PlaySnapshot saved = snapshot_of(state);
    std::uint64_t rng = 1;
    const PlayState again = start_play(state.level, {}, &saved, rng);
    EXPECT_EQ(again.hazards.bars.masks[1], bars);
}

TEST(BombBars, TheSwingReachesDownAndBackThreeTicksARow) {
    PlayState state = bars_level();
    state.hero.x = 300;
    std::vector<int> lowest;
    for (int tick = 1; tick <= 60; ++tick) {
        update_bomb_bars(state, true);
        if (tick % 3 == 0) {
            const std::vector<int> rows = set_rows(state.hazards.bars.masks[0], 3, 11);
            lowest.push_back(rows.empty() ? 0 : rows.back());
        }
    }
    EXPECT_EQ(lowest,
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 5, 4, 3, 4, 5, 6, 7}));
}

TEST(BombBars, TheHeroIsHiddenInsideASprite) {
    PlayState state = bars_level();
    update_bomb_bars(state, false);
    EXPECT_FALSE(state.hero.hidden);
    state.hero.x = 116;  // his middle between the bars of the sprite at 104
    update_bomb_bars(state, false);
    EXPECT_TRUE(state.hero.hidden);
    state.hero.x = 104;  // over the left bar
    update_bomb_bars(state, false);
    EXPECT_FALSE(state.hero.hidden);
}

}  // namespace
}  // namespace zipfoot
