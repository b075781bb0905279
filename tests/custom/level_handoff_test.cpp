// A level file the game is started with: the import screen opens with it
// on offer and under the cursor, the file itself is only read, and a file
// that can't be imported leaves the screen's own message.
#include "custom/level_handoff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "custom/import_record.h"
#include "custom/level_store.h"
#include "records/record_file.h"
#include "support/custom_levels.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

// The file is read as raw bytes, so copies and originals are compared exactly, line endings
// included.
std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Members initialise in declaration order. temp must come before driver, since config_with(temp)
// reads it, and game is a reference into driver. Each test gets fresh folders.
class LevelHandoff : public ::testing::Test {
  protected:
    testing::TempLevelFolders temp{"handoff"};
    testing::GameDriver driver{testing::config_with(temp)};
    Game& game = driver.game;

    fs::path import_folder() const { return temp.folders.levels / "Import"; }
    // This dereferences the optional downloads folder, so the config built from temp must have
    // one.
    fs::path downloads() const { return *temp.folders.downloads; }
    fs::path elsewhere() const { return temp.root / "Mail"; }
    // The key only takes effect after a tick, so every tap is followed by at least one.
    void press(K key, int ticks = 1) {
        driver.tap(key);
        driver.tick(ticks);
    }
    const ImportScreen& screen() const { return *game.import_screen; }
    // An empty result means nothing is under the cursor.
    std::string chosen() const {
        const ImportCandidate* candidate = screen().candidate_at_cursor();
        return candidate != nullptr ? candidate->shown_name : "";
    }
    // Sorting makes the comparisons independent of the order the directory lists its files.
    std::vector<std::string> waiting() const {
        std::vector<std::string> names;
        for (const fs::path& path : list_level_files(import_folder()))
            names.push_back(path.filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(LevelHandoff, OpensTheImportScreenWithTheLevelChosenAndLeavesTheFileAsItWas) {
    // A file already waiting sorts before it: the cursor must be put there.
    temp.put(import_folder(), "a waiting one.zipfoot", testing::winnable_level("0000aaaa", "A"));
    const fs::path file = temp.put(elsewhere(), "tower top.zipfoot",
                                   testing::winnable_level("1234abcd", "TOWER TOP"));
    const std::string before = bytes_of(file);
    const auto written = fs::last_write_time(file);

    // Opening copies the file into the import folder under its own name, byte for byte. The import
    // screen then opens with no message.
    game.open_level_file(file);
    ASSERT_EQ(game.screen, Screen::Import);
    EXPECT_EQ(screen().message, "");
    EXPECT_EQ(screen().cursor, 2u);
    EXPECT_EQ(chosen(), "tower top.zipfoot");
    EXPECT_EQ(screen().candidate_at_cursor()->path, import_folder() / "tower top.zipfoot");
    EXPECT_EQ(bytes_of(import_folder() / "tower top.zipfoot"), before);

    // The rest is the screen's own: the preview, then the import.
    press(K::Enter);
    ASSERT_NE(std::get_if<import_step::Preview>(&screen().pending), nullptr);
    press(K::Enter);
    EXPECT_EQ(screen().message, "IMPORTED TOWER TOP");
    EXPECT_TRUE(find_level_file(temp.folders.levels, "1234abcd"));
    // After importing, the copy leaves the import folder while the file already waiting stays.
    EXPECT_EQ(waiting(), std::vector<std::string>{"a waiting one.zipfoot"});
    // The original's bytes and modification time must be unchanged even after the import, so it is
    // only ever read.
    EXPECT_EQ(bytes_of(file), before);
    EXPECT_EQ(fs::last_write_time(file), written);
}

// The file missing.zipfoot is never created, and folder.zipfoot is a directory; both give CAN'T
// READ IT. The huge file is one byte over LEVEL_FILE_LIMIT. In every case nothing is copied and
// the cursor stays at 0.
TEST_F(LevelHandoff, AFileThatCantBeImportedGetsTheScreensMessageAndNothingIsCopied) {
    fs::create_directories(elsewhere());
    LevelFile no_start = testing::winnable_level("0000bbbb", "NO START");
    no_start.start.reset();
    temp.put(elsewhere(), "no start.zipfoot", no_start);
    ASSERT_TRUE(write_whole_file(elsewhere() / "notes.zipfoot", "not a level"));
    ASSERT_TRUE(
        write_whole_file(elsewhere() / "huge.zipfoot", std::string(LEVEL_FILE_LIMIT + 1, ' ')));
    ASSERT_TRUE(write_whole_file(elsewhere() / "binary.zipfoot", std::string("\xFF\xFE\x00", 3)));
    fs::create_directories(elsewhere() / "folder.zipfoot");
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {"missing.zipfoot", "CAN'T READ IT"},
        {"folder.zipfoot", "CAN'T READ IT"},
        {"huge.zipfoot", "TOO BIG TO BE A LEVEL"},
        {"binary.zipfoot", "NOT A TEXT FILE"},
        {"notes.zipfoot", "NOT A LEVEL OF THIS VERSION"},
        {"no start.zipfoot", "IT NEEDS A START"},
    };
    for (const Case& c : cases) {
        game.open_level_file(elsewhere() / c.name);
        ASSERT_EQ(game.screen, Screen::Import) << c.name;
        EXPECT_EQ(screen().message, c.message) << c.name;
        EXPECT_EQ(screen().cursor, 0u) << c.name;
        EXPECT_TRUE(waiting().empty()) << c.name;
        // The game goes on: the screen is the usual one.
        press(K::Down);
        press(K::Escape);
        EXPECT_EQ(game.screen, Screen::Title) << c.name;
    }
}

// The link's target is a valid level, so the refusal comes from the link itself. Where links can't
// be made, the test is skipped rather than failed.
TEST_F(LevelHandoff, ALinkIsNeverFollowed) {
    const fs::path file =
        temp.put(elsewhere(), "real.zipfoot", testing::winnable_level("1234abcd", "REAL"));
    std::error_code error;
    fs::create_symlink(file, elsewhere() / "link.zipfoot", error);
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    game.open_level_file(elsewhere() / "link.zipfoot");
    EXPECT_EQ(screen().message, "CAN'T READ IT");
    EXPECT_TRUE(waiting().empty());
}

// The name level.zipfoot is taken by a different level, so the copy becomes level-2.zipfoot.
// Opening the same file again finds that identical copy and chooses it; no third copy appears, and
// the other file keeps its bytes.
TEST_F(LevelHandoff, CopiesBesideAnotherFileOfTheNameAndOnlyOnceForTheSameFile) {
    const fs::path other =
        temp.put(import_folder(), "level.zipfoot", testing::winnable_level("0000aaaa", "OTHER"));
    const std::string other_bytes = bytes_of(other);
    // Another extension is listed under the level's.
    const fs::path file =
        temp.put(elsewhere(), "level.txt", testing::winnable_level("1234abcd", "MINE"));
    game.open_level_file(file);
    EXPECT_EQ(chosen(), "level-2.zipfoot");
    // Started again with the same file (a second game, or a second
    // double-click): the copy waiting is chosen, no third one made.
    game.open_level_file(file);
    EXPECT_EQ(chosen(), "level-2.zipfoot");
    EXPECT_EQ(waiting(), (std::vector<std::string>{"level-2.zipfoot", "level.zipfoot"}));
    EXPECT_EQ(bytes_of(other), other_bytes);
    EXPECT_EQ(bytes_of(import_folder() / "level-2.zipfoot"), bytes_of(file));
}

// A file already in the import folder is chosen in place, with no copy beside it.
TEST_F(LevelHandoff, AFileInTheImportFolderIsChosenWhereItIs) {
    temp.put(import_folder(), "a.zipfoot", testing::winnable_level("0000aaaa", "A"));
    const fs::path file =
        temp.put(import_folder(), "b.zipfoot", testing::winnable_level("1234abcd", "B"));
    game.open_level_file(file);
    EXPECT_EQ(chosen(), "b.zipfoot");
    EXPECT_EQ(waiting(), (std::vector<std::string>{"a.zipfoot", "b.zipfoot"}));
}

// A file in downloads is offered from there, marked from_downloads, and nothing is copied.
// Importing leaves the download in place.
TEST_F(LevelHandoff, ADownloadIsChosenInDownloadsUntilItWasImported) {
    const fs::path file =
        temp.put(downloads(), "roof.zipfoot", testing::winnable_level("1234abcd", "ROOF"));
    game.open_level_file(file);
    EXPECT_EQ(chosen(), "roof.zipfoot");
    ASSERT_NE(screen().candidate_at_cursor(), nullptr);
    EXPECT_TRUE(screen().candidate_at_cursor()->from_downloads);
    EXPECT_TRUE(waiting().empty());
    press(K::Enter);
    press(K::Enter);
    EXPECT_EQ(screen().message, "IMPORTED ROOF");
    EXPECT_TRUE(fs::exists(file));

    // Opened again once imported: it waits in the import folder, and the
    // screen asks about the level it already has.
    game.open_level_file(file);
    EXPECT_EQ(chosen(), "roof.zipfoot");
    ASSERT_NE(screen().candidate_at_cursor(), nullptr);
    EXPECT_FALSE(screen().candidate_at_cursor()->from_downloads);
    press(K::Enter);
    press(K::Enter);
    // The second open offers the import-folder copy. Importing it again finds id 1234abcd already
    // stored, so the screen stops at a duplicate question.
    EXPECT_NE(std::get_if<import_step::Duplicate>(&screen().pending), nullptr);
}

// A default GameConfig has no level folders, so even the import screen can only report that.
TEST(LevelHandoffWithoutFolders, TheScreenSaysThereIsNowhereToKeepLevels) {
    Game game(GameConfig{});
    game.open_level_file("level.zipfoot");
    EXPECT_EQ(game.screen, Screen::Import);
    EXPECT_EQ(game.import_screen->message, "NOWHERE TO KEEP LEVELS");
}

// This is a separate suite name over the same fixture, so picture-saving tests can be run or
// filtered apart from the others.
class LevelHandoffPictures : public LevelHandoff {};

// Saves the import screen as opened with a file waiting ahead of it, for looking at by eye;
// nothing here is asserted.
TEST_F(LevelHandoffPictures, LookAtTheImportScreenOpenedWithAFile) {
    temp.put(import_folder(), "a waiting one.zipfoot", testing::winnable_level("0000aaaa", "A"));
    game.open_level_file(
        temp.put(elsewhere(), "tower top.zipfoot", testing::winnable_level("1234abcd", "TOP")));
    driver.tick();
    testing::save_screen(game, "import_opened_with_file");
}

}  // namespace
}  // namespace zipfoot
