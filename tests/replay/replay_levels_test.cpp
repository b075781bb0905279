// A replay of a game that used custom levels: it sees the player's levels as
// the recorded game did, and writes nothing among them.
#include "replay/replay_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/paths.h"
#include "custom/level_file.h"
#include "replay/replayer.h"
#include "support/custom_levels.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

// Every file under the folder with its bytes.
std::map<std::string, std::string> contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(item.path(), folder).generic_string();
        files[name] = item.is_regular_file() ? testing::read_text(item.path()) : "<folder>";
    }
    return files;
}

class ReplayLevels : public ::testing::Test {
  protected:
    testing::TempLevelFolders temp{"replay_levels"};
    fs::path scratch = testing::fresh_temp_folder("replay_levels_scratch");

    fs::path levels() const { return temp.folders.levels; }
    void put_the_level() {
        fs::create_directories(levels());
        for (const auto& item : fs::directory_iterator(levels())) {
            if (item.path().extension() == ".zipfoot") fs::remove(item.path());
        }
        temp.put(levels(), "roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    }
    LevelPlaces places_over_the_players_levels() {
        const LevelFolders real = temp.folders;
        return replay_level_places([real] { return std::optional(real); }, scratch);
    }

    // A game that picks the level from the custom list and wins it, as
    // --record keeps it: winning marks the level beaten, a save.
    Recording record_a_won_custom_level() {
        put_the_level();
        testing::GameDriver driver(testing::config_with(temp));
        const auto press = [&](K key) {
            driver.tap(key);
            driver.tick(2);
        };
        press(K::B);
        press(K::Down);
        press(K::Enter);
        press(K::Up);  // PLAY
        press(K::Enter);
        press(K::Digit1);
        EXPECT_TRUE(
            driver.tick_until([](const Game& g) { return g.screen == Screen::GetReady; }, 10));
        press(K::Enter);
        driver.hold(K::Right);
        EXPECT_TRUE(driver.tick_until(
            [](const Game& g) { return g.screen == Screen::LevelComplete; }, 600));
        driver.release_all();
        EXPECT_TRUE(
            driver.tick_until([](const Game& g) { return g.screen == Screen::CustomList; }, 1000));
        driver.tick(10);
        return driver.recording();
    }
};

TEST_F(ReplayLevels, TheReplayPlaysThePlayersLevelsAsRecorded) {
    const Recording recording = record_a_won_custom_level();
    put_the_level();  // as the recorded game found the folder
    const auto before = contents(temp.root);
    // Without the levels the list says "NOWHERE TO KEEP LEVELS", and the
    // game goes another way.
    EXPECT_NE(replay_digest(recording), recording.digest);
    EXPECT_EQ(replay_digest(recording, places_over_the_players_levels()), recording.digest);
    // The level was won again, in the replay's own copy: the player's
    // files are as they were, and the copy is gone with the game.
    EXPECT_EQ(contents(temp.root), before);
    EXPECT_TRUE(fs::is_empty(scratch));
}

TEST_F(ReplayLevels, OtherLevelsThanRecordedMakeTheGameGoAnotherWay) {
    const Recording recording = record_a_won_custom_level();
    put_the_level();
    temp.put(levels(), "attic.zipfoot", testing::winnable_level("0000bbbb", "ATTIC"));
    EXPECT_NE(replay_digest(recording, places_over_the_players_levels()), recording.digest);
}

// The copy is taken once, when the game first asks: later changes among the
// player's files reach no replay that is running.
TEST_F(ReplayLevels, TheCopyHoldsPlainFilesOfTheLevelFoldersOnly) {
    put_the_level();
    fs::create_directories(levels() / "Import");
    fs::create_directories(levels() / "Other");
    testing::write_text(levels() / "Import" / "from-tov.zipfoot", "a level to import");
    testing::write_text(levels() / "imported.txt", "00000000000000ff\n");
    testing::write_text(levels() / "Other" / "notes.txt", "not the game's");
    std::error_code error;
    fs::create_symlink(levels() / "roof.zipfoot", levels() / "link.zipfoot", error);

    LevelPlaces places = places_over_the_players_levels();
    LevelFolders* copy = places.folders();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(same_folder(copy->levels, levels()));
    EXPECT_EQ(copy->downloads, temp.folders.downloads);
    auto expected = contents(levels());
    expected.erase("Other");
    expected.erase("Other/notes.txt");
    expected.erase("link.zipfoot");
    EXPECT_EQ(contents(copy->levels), expected);
    EXPECT_EQ(import_folder_of(*copy), copy->levels / "Import");

    fs::remove(levels() / "roof.zipfoot");
    EXPECT_TRUE(fs::exists(places.folders()->levels / "roof.zipfoot"));
}

// Nowhere to keep levels for the player is nowhere for the replay either.
TEST_F(ReplayLevels, NoFoldersGiveNoCopy) {
    LevelPlaces places = replay_level_places([] { return std::optional<LevelFolders>(); }, scratch);
    EXPECT_EQ(places.folders(), nullptr);
    EXPECT_TRUE(fs::is_empty(scratch));
}

}  // namespace
}  // namespace zipfoot
