// Every field of the level-file table the builder shows is on its page under
// its label, and LEFT or RIGHT on that row changes that field and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "builder/builder.h"
#include "support/builder_rig.h"

namespace zipfoot {
namespace {

using K = KeyCode;
using testing::BuilderRig;

// The values of all the table's fields but one.
std::vector<std::uint32_t> other_fields(const LevelFile& level, const LevelField& except) {
    std::vector<std::uint32_t> values;
    for (const LevelField& field : LEVEL_FIELDS) {
        if (&field != &except) values.push_back(field.access.get(level));
    }
    return values;
}

// The row showing a label, or the page's size when none does.
template <std::size_t N>
std::uint8_t row_of(const std::array<std::string_view, N>& rows, std::string_view label) {
    return static_cast<std::uint8_t>(std::find(rows.begin(), rows.end(), label) - rows.begin());
}

TEST(BuilderFields, EachShownFieldChangesOnItsOwnRow) {
    for (const LevelField& field : LEVEL_FIELDS) {
        if (field.page == FieldPage::None) continue;
        const bool settings = field.page == FieldPage::Settings;
        const std::uint8_t row =
            settings ? row_of(SETTINGS_ROWS, field.label) : row_of(COLOUR_ROWS, field.label);
        ASSERT_LT(row, settings ? SETTINGS_ROWS.size() : COLOUR_ROWS.size()) << field.key;
        bool changed = false;
        for (const K key : {K::Right, K::Left}) {
            BuilderRig rig;
            const LevelFile before = rig.b.level;
            if (settings) {
                rig.b.menu = builder_menu::SettingsPage{row};
            } else {
                rig.b.menu = builder_menu::ColoursPage{row};
            }
            rig.tap(key);
            EXPECT_EQ(other_fields(rig.b.level, field), other_fields(before, field))
                << field.key << " changed another field";
            changed = changed || field.access.get(rig.b.level) != field.access.get(before);
            if (settings) {
                EXPECT_FALSE(settings_value(rig.b.level, row).empty()) << field.key;
            }
        }
        EXPECT_TRUE(changed) << field.key << " does not change on its row";
    }
}

TEST(BuilderFields, OnlyWhatPlacingSetsAndTheBeatenMarkAreOffThePages) {
    // The fields the builder sets by other means than its pages.
    std::vector<std::string_view> off_the_pages;
    for (const LevelField& field : LEVEL_FIELDS) {
        if (field.page == FieldPage::None) off_the_pages.push_back(field.key);
    }
    EXPECT_EQ(off_the_pages, (std::vector<std::string_view>{"beaten", "birds"}));
}

}  // namespace
}  // namespace zipfoot
