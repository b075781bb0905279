// Two copies of the game on one data folder: neither undoes what the other
// saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "support/game_driver.h"
#include "support/picture.h"
#include "support/stored.h"

namespace zipfoot {
namespace {

using testing::table_of;

namespace fs = std::filesystem;
using K = KeyCode;

using testing::tick;

// A copy of the game started on the folder, as the shell starts one.
Game start_copy(const fs::path& folder) {
    GameConfig config;
    config.data_folder = [folder] { return std::optional(folder); };
    config.settings = load_settings_from(folder);
    config.high_scores = load_high_scores_from(folder);
    return Game(std::move(config));
}

// The player's game ended with the score; the initials are typed and
// confirmed on the entry screen.
void confirm_high_score(Game& game, std::string_view initials, std::uint32_t score) {
    game.players.assign(1, Player{});
    game.players[0].score = score;
    game.high_score_queue = {0};
    game.go_to(Screen::NewHighScore);
    for (const char c : initials) tick(game, {static_cast<KeyCode>(c - 'A')});
    tick(game, {K::Enter});
    ASSERT_EQ(game.screen, Screen::Title);
}

// Options opened from the title, the digits pressed, and left again.
void change_options(Game& game, std::initializer_list<KeyCode> digits) {
    tick(game, {K::O});
    for (const KeyCode digit : digits) tick(game, {digit});
    tick(game, {K::Escape});
    ASSERT_EQ(game.screen, Screen::Title);
}

TEST(TwoCopies, AScoreConfirmedInOneSurvivesTheOthersSave) {
    const fs::path folder = testing::fresh_temp_folder("two_copies_scores");
    testing::write_text(folder / "scores.txt", "FUS 10000\nRUN 9000\nBOT 8000\n");
    Game first = start_copy(folder);
    Game second = start_copy(folder);

    confirm_high_score(first, "X", 100);
    confirm_high_score(second, "Y", 200);
    const HighScoreTable both =
        table_of({{"FUS", 10000}, {"RUN", 9000}, {"BOT", 8000}, {"Y..", 200}, {"X..", 100}});
    EXPECT_EQ(load_high_scores_from(folder), both);
    // The second copy shows the first one's score too.
    EXPECT_EQ(second.high_scores, both);

    // Back in the first copy: nothing doubles, nothing is lost.
    confirm_high_score(first, "Z", 150);
    EXPECT_EQ(load_high_scores_from(folder), table_of({{"FUS", 10000},
                                                       {"RUN", 9000},
                                                       {"BOT", 8000},
                                                       {"Y..", 200},
                                                       {"Z..", 150},
                                                       {"X..", 100}}));
}

TEST(TwoCopies, TheBestTenOfBothTablesStay) {
    const fs::path folder = testing::fresh_temp_folder("two_copies_best_ten");
    Game first = start_copy(folder);  // the default table, 1000 to 10000
    Game second = start_copy(folder);
    confirm_high_score(first, "AAA", 9500);
    confirm_high_score(first, "BBB", 2500);
    confirm_high_score(second, "CCC", 20000);
    EXPECT_EQ(load_high_scores_from(folder), table_of({{"CCC", 20000},
                                                       {"FUS", 10000},
                                                       {"AAA", 9500},
                                                       {"RUN", 9000},
                                                       {"BOT", 8000},
                                                       {"ZAP", 7000},
                                                       {"VOL", 6000},
                                                       {"AMP", 5000},
                                                       {"OHM", 4000},
                                                       {"ARC", 3000}}));
}

// The same initials with the same score twice are two games, kept both:
// only what both copies hold is taken once.
TEST(TwoCopies, EqualEntriesOfOneTableStayAsMany) {
    const fs::path folder = testing::fresh_temp_folder("two_copies_equal_entries");
    testing::write_text(folder / "scores.txt", "AAA 500\nAAA 500\nBBB 400\n");
    Game first = start_copy(folder);
    Game second = start_copy(folder);
    confirm_high_score(first, "AAA", 500);
    confirm_high_score(second, "CCC", 300);
    EXPECT_EQ(load_high_scores_from(folder),
              table_of({{"AAA", 500}, {"AAA", 500}, {"AAA", 500}, {"BBB", 400}, {"CCC", 300}}));
}

TEST(TwoCopies, ASettingChangedInOneIsNotUndoneByTheOthersSave) {
    const fs::path folder = testing::fresh_temp_folder("two_copies_settings");
    Game first = start_copy(folder);
    Game second = start_copy(folder);

    change_options(first, {K::Digit4});   // speed 3 to 4
    change_options(second, {K::Digit5});  // volume 7 to 8
    Settings expected;
    expected.speed = 4;
    expected.volume = 8;
    EXPECT_EQ(load_settings_from(folder), expected);

    // The first copy changes its speed again: the second copy's volume stays.
    change_options(first, {K::Digit4});
    expected.speed = 5;
    EXPECT_EQ(load_settings_from(folder), expected);

    // Fullscreen toggled in the second copy, and initials remembered by
    // the first copy's builder.
    second.settings.fullscreen = true;
    second.save_settings();
    first.settings.author = "ZIP";
    first.save_settings();
    expected.fullscreen = true;
    expected.author = "ZIP";
    EXPECT_EQ(load_settings_from(folder), expected);
}

// A failed write is tried again at the next change: what this copy changed
// then is still written.
TEST(TwoCopies, AChangeThatCouldNotBeWrittenIsWrittenWithTheNext) {
    const fs::path folder = testing::fresh_temp_folder("two_copies_retry");
    std::optional<fs::path> where;
    GameConfig config;
    config.data_folder = [&where] { return where; };
    Game game(std::move(config));
    change_options(game, {K::Digit4});  // nowhere to write
    where = folder;
    change_options(game, {K::Digit5});
    Settings expected;
    expected.speed = 4;
    expected.volume = 8;
    EXPECT_EQ(load_settings_from(folder), expected);
}

}  // namespace
}  // namespace zipfoot
