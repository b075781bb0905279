// The screenshot run: every screen and every level situation as a picture,
// the same bytes on every run, level labels, and errors that name the path.
#include "shots/shots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <variant>

#include "level/compile.h"
#include "level/level_table.h"
#include "os/os.h"
#include "support/picture.h"
#include "vic/frame.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// ---- Level labels -----------------------------------------------------

LevelEntry row(std::optional<std::uint32_t> link) {
    LevelEntry entry = builtin_levels().front();
    entry.stage_link = link;
    return entry;
}

struct LabelCase {
    std::string name;
    std::vector<std::optional<std::uint32_t>> links;
    std::vector<std::string> labels;
};

class LevelLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LevelLabels, NumberTheStagesAndLetterTheirScreens) {
    std::vector<LevelEntry> table;
    for (const auto& link : GetParam().links) table.push_back(row(link));
    EXPECT_EQ(level_labels(table), GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LevelLabels,
    ::testing::Values(
        LabelCase{"OneScreenStages", {std::nullopt, std::nullopt}, {"01", "02"}},
        LabelCase{"ThreeScreensInTheMiddle",
                  {std::nullopt, 0u, 3u, 5u, std::nullopt},
                  {"01", "02a", "02b", "02c", "03"}},
        // A link that follows no linked stage starts one of its own.
        LabelCase{"ALinkedFirstEntryStandsAlone", {3u, std::nullopt}, {"01", "02"}},
        LabelCase{"LinkZeroStartsANewStage", {0u, 3u, 0u, 3u}, {"01a", "01b", "02a", "02b"}},
        LabelCase{"EmptyTable", {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(LevelLabels, TheFullTableShapeEndsAtThirty) {
    // Thirty stages, the 25th of three screens, as the built-in table has them.
    std::vector<LevelEntry> table;
    for (int stage = 1; stage <= 30; ++stage) {
        if (stage == 25) {
            for (const std::uint32_t link : {0u, 3u, 5u}) table.push_back(row(link));
        } else {
            table.push_back(row(std::nullopt));
        }
    }
    const std::vector<std::string> labels = level_labels(table);
    ASSERT_EQ(labels.size(), 32u);
    EXPECT_EQ(labels[4], "05");
    EXPECT_EQ(labels[24], "25a");
    EXPECT_EQ(labels[25], "25b");
    EXPECT_EQ(labels[26], "25c");
    EXPECT_EQ(labels[27], "26");
    EXPECT_EQ(labels[31], "30");
}

// ---- The names a run writes -----------------------------------------------

const std::vector<std::string> SCREEN_SHOTS = {
    "01_title",
    "02_title_scores",
    "03_options",
    "03_options_keys",
    "04_select",
    "05_players",
    "06_ready",
    "07_playing",
    "08_walked",
    "09_jump",
    "10_speed_tenth",
    "11_game_over",
    "11b_mission_completed",
    "12_level_menu",
    "13_custom_list",
    "13_custom_list_menu",
    "14_builder",
    "14_builder_menu",
    "14_builder_settings",
    "14_builder_name",
    "14_builder_colors",
    "15_import",
    "15_import_picture",
};

bool adds_something(const BombDef& bomb) {
    static const std::set<PieceKind> adding = {PieceKind::Walkway, PieceKind::Ladder,
                                               PieceKind::UpRope,  PieceKind::DownRope,
                                               PieceKind::Bomb,    PieceKind::Treasure};
    return std::any_of(bomb.changes.begin(), bomb.changes.end(),
                       [](const Piece& p) { return adding.contains(p.kind); });
}

// The files the run must write (`sure`), and those it writes only when the
// moment comes within its ticks (`chance`): darts that all creep in the
// field, falling bombs that burst, bombs that run, hail that hops, foes in
// reach of the weapon.
struct ExpectedNames {
    std::set<std::string> sure;
    std::set<std::string> chance;
};

ExpectedNames expected_names() {
    ExpectedNames names;
    names.sure.insert(SCREEN_SHOTS.begin(), SCREEN_SHOTS.end());
    const std::vector<LevelEntry> table = builtin_levels();
    // The level menu is shown over the table's third level.
    if (table.size() < 3) names.sure.erase("12_level_menu");
    const std::vector<std::string> labels = level_labels(table);
    for (std::size_t k = 0; k < table.size(); ++k) {
        const LevelDef& def = *table[k].def();
        const std::string level = "level_" + labels[k];
        const auto sure = [&](bool has, const std::string& suffix) {
            if (has) names.sure.insert(level + suffix);
        };
        const auto chance = [&](bool has, const std::string& suffix) {
            if (has) names.chance.insert(level + suffix);
        };
        const bool link = def.bonus_round && def.bonus_round->round != nullptr;
        sure(true, "");
        sure(def.dark, "_revealed");
        sure(def.vanishing, "_walkways_hidden");
        sure(def.vanishing, "_bombs_hidden");
        chance(def.falling_bombs.has_value(), "_falling");
        chance(table[k].darts > 0, "_darts");
        sure(def.fliers.has_value(), "_bats");
        sure(def.saucers.has_value(), "_saucers");
        sure(def.build_site.has_value(), "_build");
        sure(!def.build_site && std::any_of(def.bombs.begin(), def.bombs.end(), adds_something),
             "_built");
        sure(std::any_of(
                 def.bombs.begin(), def.bombs.end(),
                 [](const BombDef& b) { return std::holds_alternative<bomb::DropsPiece>(b.kind); }),
             "_damaged");
        sure(def.burning.has_value(), "_burned");
        chance(def.running_bombs.has_value(), "_running");
        chance(def.hail.has_value(), "_hail");
        chance(def.foes.has_value(), "_dragons");
        sure(def.foes && !def.stairs.empty(), "_stairs");
        sure(def.bomb_sprites.has_value(), "_rooms");
        sure(def.movers.has_value(), "_movers");
        sure(link, "_box");
        sure(link, "_round");
    }
    return names;
}

std::vector<std::string> files_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One full run for the whole suite: it is the slow part.
class ShotsRun : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new fs::path(testing::fresh_temp_folder("shots_full") / "made" / "here");
        failure_ = new std::optional<std::string>(run_shots(*folder_));
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(folder_->parent_path().parent_path(), ignored);
        delete folder_;
        delete failure_;
    }
    void SetUp() override { ASSERT_EQ(*failure_, std::nullopt); }

    static testing::DecodedPng picture(const std::string& name) {
        auto png = testing::decode_png(testing::read_file(*folder_ / (name + ".png")));
        EXPECT_TRUE(png.has_value()) << name;
        return png.value_or(testing::DecodedPng{});
    }

    static fs::path* folder_;
    static std::optional<std::string>* failure_;
};

fs::path* ShotsRun::folder_ = nullptr;
std::optional<std::string>* ShotsRun::failure_ = nullptr;

TEST_F(ShotsRun, WritesExactlyTheNamedPicturesEachAWholeFrame) {
    const ExpectedNames expected = expected_names();
    std::set<std::string> written;
    for (const std::string& file : files_in(*folder_)) {
        ASSERT_TRUE(file.ends_with(".png")) << file << " is left in the folder";
        written.insert(file.substr(0, file.size() - 4));
    }
    for (const std::string& name : expected.sure) EXPECT_TRUE(written.contains(name)) << name;
    for (const std::string& name : written) {
        EXPECT_TRUE(expected.sure.contains(name) || expected.chance.contains(name))
            << name << " was not asked for";
    }
    // FIRST SHIFT's dart does creep into the field.
    EXPECT_TRUE(written.contains("level_01_darts"));
    // Each a whole frame.
    for (const std::string& file : files_in(*folder_)) {
        const auto png = testing::decode_png(testing::read_file(*folder_ / file));
        ASSERT_TRUE(png.has_value()) << file;
        EXPECT_EQ(png->width, unsigned{FRAME_WIDTH}) << file;
        EXPECT_EQ(png->height, unsigned{FRAME_HEIGHT}) << file;
    }
}

TEST_F(ShotsRun, ASecondRunWritesTheSameBytes) {
    const fs::path again = folder_->parent_path() / "again";
    ASSERT_EQ(run_shots(again), std::nullopt);
    EXPECT_EQ(files_in(again), files_in(*folder_));
    for (const std::string& file : files_in(*folder_)) {
        EXPECT_TRUE(testing::read_file(again / file) == testing::read_file(*folder_ / file))
            << file;
    }
}

// Pixels of the bitmap box [x0, x1) by [y0, y1) of a decoded frame in the
// colour.
int count_in(const testing::DecodedPng& png, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(BITMAP_TOP + y) * png.width + (BITMAP_LEFT + x);
            if (png.pixels[at] == PALETTE[colour]) ++n;
        }
    }
    return n;
}

void the_first_level_starts_with_the_hero_at_his_place(const testing::DecodedPng& png) {
    SCOPED_TRACE("the_first_level_starts_with_the_hero_at_his_place");
    ASSERT_EQ(png.pixels.size(), std::size_t{FRAME_PIXELS});
    const LevelDef& def = *builtin_levels().front().def();
    // Standing on the floor at the start: drawn from (start x, start y − 10),
    // red; nowhere else on the floor row is he.
    const int x = def.start.x;
    const int y = def.start.y - 10;
    EXPECT_GT(count_in(png, x, y, x + 16, y + 10, 2), 0);
    EXPECT_EQ(count_in(png, x + 40, y, x + 200, y + 10, 2), 0);
    // The border in the copper tower's colour.
    EXPECT_EQ(png.pixels[0], PALETTE[TOWER_COLOURS[0]]);
}

void game_over_names_one_player(const testing::DecodedPng& png) {
    SCOPED_TRACE("game_over_names_one_player");
    ASSERT_EQ(png.pixels.size(), std::size_t{FRAME_PIXELS});
    // "GAME OVER" at (89, 80) in red at scale 2, the player's line at y 112.
    EXPECT_GT(count_in(png, 89, 80, 89 + 9 * 16, 96, 2), 200);
    EXPECT_EQ(count_in(png, 0, 0, 320, 78, 2), 0);
    EXPECT_GT(count_in(png, 0, 112, 320, 120, 1), 100);
    EXPECT_EQ(count_in(png, 0, 120, 320, 200, 1), 0);  // one player, one line
}

void mission_completed_counts_the_lives(const testing::DecodedPng& png) {
    SCOPED_TRACE("mission_completed_counts_the_lives");
    ASSERT_EQ(png.pixels.size(), std::size_t{FRAME_PIXELS});
    // The ground band, then "MISSION COMPLETED!" and the score in yellow.
    EXPECT_EQ(count_in(png, 0, 180, 320, 184, 12), 320 * 4);
    EXPECT_GT(count_in(png, 88, 184, 88 + 18 * 8, 192, 7), 100);
    EXPECT_GT(count_in(png, 0, 192, 320, 200, 7), 100);
    EXPECT_GT(count_in(png, 0, 120, 320, 128, 1), 100);  // EACH ZIPFOOT X 750
    EXPECT_GT(count_in(png, 0, 136, 320, 144, 1), 100);  // ZIPFEET  2  BONUS  1500
    EXPECT_EQ(png.pixels[0], PALETTE[0]);
}

void the_builder_asks_for_the_levels_name(const testing::DecodedPng& png) {
    SCOPED_TRACE("the_builder_asks_for_the_levels_name");
    ASSERT_EQ(png.pixels.size(), std::size_t{FRAME_PIXELS});
    // "LEVEL NAME" centred at y 72 in yellow; the name in white at y 88; the
    // hint lines in light gray at (60, 104) and (68, 120).
    EXPECT_GT(count_in(png, 120, 72, 200, 80, 7), 50);
    EXPECT_GT(count_in(png, 72, 88, 248, 96, 1), 150);
    EXPECT_GT(count_in(png, 60, 104, 60 + 25 * 8, 112, 15), 100);
    EXPECT_GT(count_in(png, 68, 120, 68 + 23 * 8, 128, 15), 100);
}

// Each process of the test runner makes its own run: the pictures whose
// content decides play are checked in one test.
TEST_F(ShotsRun, ThePicturesThatDecidePlayShowWhatTheirScreensMust) {
    the_first_level_starts_with_the_hero_at_his_place(picture("level_01"));
    game_over_names_one_player(picture("11_game_over"));
    mission_completed_counts_the_lives(picture("11b_mission_completed"));
    the_builder_asks_for_the_levels_name(picture("14_builder_name"));
}

// ---- Failures ---------------------------------------------------------------

TEST(Shots, ErrorsNameThePath) {
    const fs::path root = testing::fresh_temp_folder("shots_errors");
    std::ofstream(root / "blocker") << "a file where a folder should go";
    const auto no_folder = run_shots(root / "blocker" / "inside");
    ASSERT_TRUE(no_folder.has_value());
    EXPECT_NE(
        no_folder->find("can't make the folder " + os::path_text(root / "blocker" / "inside")),
        std::string::npos)
        << *no_folder;

    // A folder where a picture should go.
    fs::create_directories(root / "out" / "01_title.png");
    const auto no_picture = run_shots(root / "out");
    ASSERT_TRUE(no_picture.has_value());
    EXPECT_NE(no_picture->find("can't write " + os::path_text(root / "out" / "01_title.png")),
              std::string::npos)
        << *no_picture;
}

// What the run leaves in its folder besides pictures.
std::vector<std::string> not_pictures(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : files_in(folder)) {
        if (!name.ends_with(".png") || !fs::is_regular_file(folder / name)) names.push_back(name);
    }
    return names;
}

TEST(Shots, AFailureLeavesThePicturesBeforeItWhole) {
    const fs::path root = testing::fresh_temp_folder("shots_late_failure");
    // A folder where the first picture of the custom levels should go.
    fs::create_directories(root / "13_custom_list.png" / "in-the-way");
    const auto failed = run_shots(root);
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->find("can't write " + os::path_text(root / "13_custom_list.png")),
              std::string::npos)
        << *failed;
    for (const std::string& name : SCREEN_SHOTS) {
        if (name.starts_with("13_")) break;
        if (name == "12_level_menu" && builtin_levels().size() < 3) continue;
        const auto png = testing::decode_png(testing::read_file(root / (name + ".png")));
        ASSERT_TRUE(png.has_value()) << name;
        EXPECT_EQ(png->pixels.size(), std::size_t{FRAME_PIXELS}) << name;
    }
    EXPECT_FALSE(fs::exists(root / "14_builder.png"));
    // The run's own levels folder went with the failure.
    EXPECT_EQ(not_pictures(root), std::vector<std::string>{"13_custom_list.png"});
}

// A run stopped right after its custom level steps: a folder where the
// first level's picture should go.
std::optional<std::string> run_up_to_the_levels(const fs::path& root) {
    fs::create_directories(root / "level_01.png" / "in-the-way");
    return run_shots(root);
}

// The player's own folder of the name the run once used is neither used
// nor removed: the run makes a folder of its own and removes only that.
TEST(Shots, AFolderOfThePlayersInTheOutputFolderStaysAsItWas) {
    const fs::path root = testing::fresh_temp_folder("shots_players_folder");
    const fs::path mine = root / "custom-levels-folder";
    fs::create_directories(mine / "Import");
    testing::write_text(mine / "MINE.zipfoot", "my level");
    const auto failed = run_up_to_the_levels(root);
    ASSERT_TRUE(failed.has_value());
    EXPECT_NE(failed->find("level_01.png"), std::string::npos) << *failed;
    EXPECT_TRUE(fs::is_regular_file(root / "15_import_picture.png"));
    EXPECT_EQ(files_in(mine), (std::vector<std::string>{"Import", "MINE.zipfoot"}));
    EXPECT_TRUE(fs::is_empty(mine / "Import"));
    EXPECT_EQ(testing::read_text(mine / "MINE.zipfoot"), "my level");
    EXPECT_EQ(not_pictures(root),
              (std::vector<std::string>{"custom-levels-folder", "level_01.png"}));
}

// A link of that name is not followed: nothing is written where it leads.
TEST(Shots, ALinkInTheOutputFolderIsNotFollowed) {
    const fs::path root = testing::fresh_temp_folder("shots_link");
    const fs::path elsewhere = testing::fresh_temp_folder("shots_link_target");
    testing::write_text(elsewhere / "MINE.zipfoot", "my level");
    std::error_code error;
    fs::create_directory_symlink(elsewhere, root / "custom-levels-folder", error);
    if (error) GTEST_SKIP() << "no directory links here: " << error.message();
    const auto failed = run_up_to_the_levels(root);
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(fs::is_regular_file(root / "15_import_picture.png"));
    EXPECT_TRUE(fs::is_symlink(root / "custom-levels-folder"));
    EXPECT_EQ(files_in(elsewhere), std::vector<std::string>{"MINE.zipfoot"});
    EXPECT_EQ(not_pictures(root),
              (std::vector<std::string>{"custom-levels-folder", "level_01.png"}));
}

}  // namespace
}  // namespace zipfoot
