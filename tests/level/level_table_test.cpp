#include "level/level_table.h"
#include "level/towers/tower_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zipfoot {
namespace {

LevelEntry entry(std::string name, std::optional<std::uint32_t> link = std::nullopt) {
    LevelEntry e;
    e.name = std::move(name);
    e.stage_link = link;
    return e;
}

TEST(Stages, AThreeScreenStageJoinsByItsLinks) {
    // A table shaped like the full one around CRAWL SPACE.
    const std::vector<LevelEntry> table = {
        entry("ONE"), entry("A", 0), entry("B", 3), entry("C", 5), entry("AFTER"), entry("LAST"),
    };
    EXPECT_EQ(stages(table), (std::vector<StageRange>{{0, 1}, {1, 4}, {4, 5}, {5, 6}}));
    const std::vector<StageRange> s = stages(table);
    EXPECT_EQ(stage_of_entry(s, 0), 0u);
    EXPECT_EQ(stage_of_entry(s, 2), 1u);
    EXPECT_EQ(stage_of_entry(s, 3), 1u);
    EXPECT_EQ(stage_of_entry(s, 4), 2u);
    EXPECT_EQ(stage_of_entry(s, 6), std::nullopt);
}

TEST(Stages, JoiningRules) {
    // A first entry with a non-zero link has nothing to join.
    EXPECT_EQ(stages(std::vector<LevelEntry>{entry("X", 3), entry("Y")}),
              (std::vector<StageRange>{{0, 1}, {1, 2}}));
    // A link of 0 always starts a stage of its own.
    EXPECT_EQ(stages(std::vector<LevelEntry>{entry("A", 0), entry("B", 0), entry("C", 2)}),
              (std::vector<StageRange>{{0, 1}, {1, 3}}));
    // A linked screen joins only a stage that starts with a linked entry.
    EXPECT_EQ(stages(std::vector<LevelEntry>{entry("PLAIN"), entry("B", 3)}),
              (std::vector<StageRange>{{0, 1}, {1, 2}}));
    EXPECT_EQ(stages(std::vector<LevelEntry>{entry("A", 0), entry("PLAIN"), entry("C", 5)}),
              (std::vector<StageRange>{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_TRUE(stages(std::vector<LevelEntry>{}).empty());
}

TEST(Towers, StagesAndBonuses) {
    EXPECT_EQ(tower_of_stage(0), Tower::Copper);
    EXPECT_EQ(tower_of_stage(7), Tower::Copper);
    EXPECT_EQ(tower_of_stage(8), Tower::Steel);
    EXPECT_EQ(tower_of_stage(17), Tower::Steel);
    EXPECT_EQ(tower_of_stage(18), Tower::Glass);
    EXPECT_EQ(tower_of_stage(29), Tower::Glass);
    EXPECT_EQ(default_bonus(7), 2000u);  // HOD CARRIER's tower
    EXPECT_EQ(default_bonus(8), 3000u);
    EXPECT_EQ(default_bonus(25), 4000u);

    LevelEntry plain = entry("PLAIN");
    EXPECT_EQ(starting_bonus(plain, 12, false), 3000u);
    EXPECT_EQ(starting_bonus(plain, 12, true), 2000u);
    LevelEntry weapon = entry("GUN");
    weapon.bonus = 0;
    EXPECT_EQ(starting_bonus(weapon, 20, false), 0u);
    weapon.bonus = 3500;
    EXPECT_EQ(starting_bonus(weapon, 20, true), 3500u);
}

TEST(Towers, TheirStagesAsFarAsTheTableReaches) {
    EXPECT_EQ(tower_stages(Tower::Copper, 30), (StageRange{0, 8}));
    EXPECT_EQ(tower_stages(Tower::Steel, 30), (StageRange{8, 18}));
    EXPECT_EQ(tower_stages(Tower::Glass, 30), (StageRange{18, 30}));
    EXPECT_EQ(tower_stages(Tower::Glass, 32), (StageRange{18, 30}));
    // A table that holds only its first levels so far.
    EXPECT_EQ(tower_stages(Tower::Copper, 1), (StageRange{0, 1}));
    EXPECT_EQ(tower_stages(Tower::Steel, 1), (StageRange{1, 1}));
    EXPECT_EQ(tower_stages(Tower::Glass, 10), (StageRange{10, 10}));
}

TEST(Towers, BuiltInColours) {
    EXPECT_EQ(TOWER_COLOURS, (std::array<std::uint8_t, 3>{9, 6, 2}));
    EXPECT_EQ(WEAPON_LEVEL_COLOUR, 11);
    EXPECT_EQ(SPECIAL_LEVEL_COLOUR, 5);
    // Each tower's rows carry its colour, or one of the two exceptions.
    const std::array towers = {copper_tower_rows(), steel_tower_rows(), glass_tower_rows()};
    for (std::size_t t = 0; t < towers.size(); ++t) {
        for (const TowerRow& row : towers[t]) {
            EXPECT_TRUE(row.colour == TOWER_COLOURS[t] || row.colour == WEAPON_LEVEL_COLOUR ||
                        row.colour == SPECIAL_LEVEL_COLOUR)
                << row.name;
        }
    }
    // Once the table holds every stage, each stage's tower says the same.
    const std::vector<LevelEntry> table = builtin_levels();
    const std::vector<StageRange> table_stages = stages(table);
    if (table_stages.size() != TOWER_STAGES_END) return;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Tower tower = tower_of_stage(*stage_of_entry(table_stages, i));
        const std::uint8_t c = table[i].colors[2];
        EXPECT_TRUE(c == TOWER_COLOURS[static_cast<std::size_t>(tower)] ||
                    c == WEAPON_LEVEL_COLOUR || c == SPECIAL_LEVEL_COLOUR)
            << table[i].name;
    }
}

}  // namespace
}  // namespace zipfoot
