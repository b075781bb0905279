// The prover's pictures: a level at its start shows the status rows a new
// player sees on it, not those of the first level.
#include "prover/route_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/level_table.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

std::vector<LevelEntry> prover_table() {
    std::vector<LevelEntry> entries = builtin_levels();
    entries.push_back(bonus_round_entry());
    return entries;
}

TEST(RoutePicture, StatusRowsShowTheLevelsOwnStageAndBonus) {
    const std::vector<LevelEntry> table = prover_table();
    const std::vector<StageRange> ranges = stages(table);
    ASSERT_GE(ranges.size(), 6u);
    const auto topping_out = std::find_if(table.begin(), table.end(), [](const LevelEntry& e) {
        return e.name.starts_with("TOPPING OUT");
    });
    ASSERT_NE(topping_out, table.end());
    const std::size_t leading = static_cast<std::size_t>(topping_out - table.begin());
    ASSERT_NE(leading, table.size() - 1);
    // The towers' bonuses by stage (counted from 1): copper to 8, steel to 18.
    const auto tower_bonus = [](std::uint32_t stage) -> std::uint32_t {
        return stage <= 8 ? 2000 : stage <= 18 ? 3000 : 4000;
    };
    struct Case {
        std::size_t index;
        std::uint32_t stage;
    };
    std::vector<Case> cases = {
        {0, 1},
        {ranges[4].first, 5},  // the fifth stage
        // The last stage of the table (the bonus round is the last range).
        {ranges[ranges.size() - 2].first, static_cast<std::uint32_t>(ranges.size() - 1)},
        // The bonus round: the stage of the level that leads into it.
        {table.size() - 1, static_cast<std::uint32_t>(*stage_of_entry(ranges, leading) + 1)},
    };
    // The later screens of a stage of several show that stage's number.
    for (std::size_t s = 0; s < ranges.size(); ++s) {
        if (ranges[s].end - ranges[s].first < 2) continue;
        cases.push_back({ranges[s].end - 1, static_cast<std::uint32_t>(s + 1)});
    }
    for (const Case& c : cases) {
        const StatusValues status = start_status(table, c.index);
        EXPECT_EQ(status.stage, c.stage) << table[c.index].name;
        EXPECT_EQ(status.bonus, table[c.index].bonus.value_or(tower_bonus(c.stage)))
            << table[c.index].name;
        EXPECT_EQ(status.lives, STARTING_LIVES);
        EXPECT_EQ(status.score, 0u);
        EXPECT_EQ(status.player, 1u);
        EXPECT_EQ(status.speed, 30);
    }
}

TEST(RoutePicture, TheStatusValuesChangeOnlyTheStatusRows) {
    const std::vector<LevelEntry> table = prover_table();
    StatusValues first;
    first.lives = 5;
    first.bonus = 2000;
    StatusValues fifth = first;
    fifth.stage = 5;
    fifth.bonus = 3500;
    const std::vector<std::uint32_t> a = level_start_frame(table[0], first);
    const std::vector<std::uint32_t> b = level_start_frame(table[0], fifth);
    ASSERT_EQ(a.size(), static_cast<std::size_t>(FRAME_PIXELS));
    EXPECT_EQ(level_start_frame(table[0], fifth), b);
    bool status_rows_differ = false;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        const bool status_row = y >= BITMAP_TOP + 184 && y < BITMAP_TOP + 200;
        const auto row = static_cast<std::size_t>(y) * FRAME_WIDTH;
        const bool same =
            std::equal(a.begin() + row, a.begin() + row + FRAME_WIDTH, b.begin() + row);
        if (status_row) {
            status_rows_differ = status_rows_differ || !same;
        } else {
            EXPECT_TRUE(same) << "frame row " << y;
        }
    }
    EXPECT_TRUE(status_rows_differ);
}

}  // namespace
}  // namespace zipfoot
