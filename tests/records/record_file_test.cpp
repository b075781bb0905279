// Record files written whole, and unreadable ones kept aside rather than
// written over.
#include "records/record_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "records/high_scores.h"
#include "records/settings.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

struct RecordCase {
    const char* name;
    const char* file;
    std::function<bool(const fs::path& folder)> save;
};

class UnreadableRecords : public ::testing::TestWithParam<RecordCase> {
  protected:
    fs::path folder = testing::fresh_temp_folder("unreadable_records");
    fs::path file() const { return folder / GetParam().file; }
    fs::path aside() const { return folder / (std::string(GetParam().file) + ".unreadable"); }
};

// Three good lines and one Latin-1 byte: the whole file reads as nothing.
TEST_P(UnreadableRecords, AreKeptAsideBeforeANewOneIsWritten) {
    const std::string latin1 = "FUS 20000\nRUN 15000\nBOT 12000\nJ\xF6R 5\n";
    testing::write_text(file(), latin1);
    ASSERT_TRUE(GetParam().save(folder));
    EXPECT_EQ(testing::read_text(aside()), latin1);
    EXPECT_NE(testing::read_text(file()), latin1);

    // The next write finds a readable file: it is simply replaced.
    ASSERT_TRUE(GetParam().save(folder));
    EXPECT_EQ(testing::read_text(aside()), latin1);

    // A file too long to be ours is kept too, in place of the older one.
    const std::string huge(RECORD_FILE_LIMIT + 1, 'x');
    testing::write_text(file(), huge);
    ASSERT_TRUE(GetParam().save(folder));
    EXPECT_EQ(fs::file_size(aside()), huge.size());
}

TEST_P(UnreadableRecords, AReadableFileIsReplacedWithNothingAside) {
    ASSERT_TRUE(GetParam().save(folder));
    ASSERT_TRUE(GetParam().save(folder));
    EXPECT_FALSE(fs::exists(aside()));
}

// Where the unreadable file can't be moved aside, it is not written over.
TEST_P(UnreadableRecords, AnUnreadableFileThatCantBeMovedIsNotWrittenOver) {
    testing::write_text(file(), "\xFF\xFE");
    fs::create_directory(aside());
    testing::write_text(aside() / "something", "x");
    EXPECT_FALSE(GetParam().save(folder));
    EXPECT_EQ(testing::read_text(file()), "\xFF\xFE");
}

// Files that read as text but not whole: what the game did not understand
// would be lost with the next save, so the file is kept aside first.
TEST(UnreadableRecords, FilesNotReadWholeAndCleanAreKeptAside) {
    const fs::path folder = testing::fresh_temp_folder("unclean_records");
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        bool kept_aside;
    };
    std::string utf16;
    for (const char c : std::string("video = ntsc\nspeed = 5\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const Case cases[] = {
        {"settings in UTF-16 without a byte-order mark", "settings.txt", utf16, true},
        {"settings with a word for a number", "settings.txt", "speed = fast\n", true},
        {"settings with a key the game does not know", "settings.txt", "sped = 5\n", true},
        {"settings with a line that is no setting", "settings.txt", "speed 5\n", true},
        {"settings as the game writes them", "settings.txt", format_settings(Settings{}), false},
        {"settings with comments, blanks and spaces", "settings.txt",
         "\xEF\xBB\xBF# mine\r\n\n  speed =  +5 \r\nborder_colour = Yes\nkey_UP = w\n", false},
        {"scores with a line that can't be read", "scores.txt", "FUS 10000\nRUN many\n", true},
        {"scores with a line without a score", "scores.txt", "FUS 10000\nRUN\n", true},
        {"scores with a NUL", "scores.txt", std::string("FUS 10000\nRUN 9\0\n", 17), true},
        {"scores as the game writes them", "scores.txt", format_high_scores(default_high_scores()),
         false},
        {"scores with blank lines and spaces", "scores.txt", "\nfus  +10000 \r\n\n", false},
    };
    for (const Case& c : cases) {
        const fs::path file = folder / c.file;
        const fs::path aside = unreadable_path_for(file);
        fs::remove(aside);
        testing::write_text(file, c.text);
        const bool saved = std::string_view(c.file) == "settings.txt"
                               ? save_settings_to(folder, Settings{})
                               : save_high_scores_to(folder, default_high_scores());
        ASSERT_TRUE(saved) << c.what;
        EXPECT_EQ(fs::exists(aside), c.kept_aside) << c.what;
        if (c.kept_aside) {
            EXPECT_EQ(testing::read_text(aside), c.text) << c.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsAndScores, UnreadableRecords,
    ::testing::Values(RecordCase{"settings", "settings.txt",
                                 [](const fs::path& f) { return save_settings_to(f, Settings{}); }},
                      RecordCase{"scores", "scores.txt",
                                 [](const fs::path& f) {
                                     return save_high_scores_to(f, default_high_scores());
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's folder once could not take the next save, so it went under
// app data: each file is read from where its latest save lies, and a
// newer file that is not text does not hide an older one.
TEST(RecordFolders, EachFileIsReadFromItsLatestSave) {
    const fs::path first = testing::fresh_temp_folder("record_folders_first");
    const fs::path second = testing::fresh_temp_folder("record_folders_second");
    DataFolders data;
    data.folders = {first, second};
    const auto now = fs::file_time_type::clock::now();
    const auto at = [now](const fs::path& file, int minutes_ago) {
        fs::last_write_time(file, now - std::chrono::minutes(minutes_ago));
    };
    testing::write_text(first / "settings.txt", "speed = 5\n");
    testing::write_text(second / "settings.txt", "speed = 6\n");
    at(first / "settings.txt", 10);
    at(second / "settings.txt", 5);
    EXPECT_EQ(load_settings_from(data).speed, 6);
    at(first / "settings.txt", 1);
    EXPECT_EQ(load_settings_from(data).speed, 5);
    // A tie goes to the folder a save tries first.
    at(second / "settings.txt", 1);
    EXPECT_EQ(load_settings_from(data).speed, 5);

    testing::write_text(first / "scores.txt", std::string("ABC 5\n\0\0", 8));
    testing::write_text(second / "scores.txt", "XYZ 7\n");
    at(second / "scores.txt", 30);
    EXPECT_EQ(load_high_scores_from(data), (HighScoreTable{{{"XYZ", 7}}}));
}

// A save goes to the first folder that takes it, and is read from there
// the next time, though an older file lies in the first folder.
TEST(RecordFolders, ASaveGoesWhereWritingWorks) {
    const fs::path root = testing::fresh_temp_folder("record_folders_write");
    testing::write_text(root / "blocked", "a file where the first folder should be");
    DataFolders data;
    data.folders = {root / "blocked", root / "second"};
    data.made_when_missing = root / "second";
    Settings settings;
    settings.volume = 2;
    ASSERT_TRUE(save_settings_to(data, settings));
    EXPECT_EQ(testing::read_text(root / "second" / "settings.txt"), format_settings(settings));
    EXPECT_EQ(load_settings_from(data), settings);
}

TEST(RecordFolders, StaleTemporaryFilesOfTheRecordsGo) {
    const fs::path folder = testing::fresh_temp_folder("record_folders_stale");
    for (const char* name :
         {"settings.tmp", "scores.tmp", "scores.txt.12-0000abcd.tmp", "imported.tmp", "ROOF.tmp"}) {
        testing::write_text(folder / name, "left by a kill");
        fs::last_write_time(folder / name,
                            fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    remove_stale_record_temporaries(DataFolders{folder},
                                    {SETTINGS_FILE_NAME, HIGH_SCORES_FILE_NAME});
    EXPECT_FALSE(fs::exists(folder / "settings.tmp"));
    EXPECT_FALSE(fs::exists(folder / "scores.tmp"));
    EXPECT_FALSE(fs::exists(folder / "scores.txt.12-0000abcd.tmp"));
    EXPECT_TRUE(fs::exists(folder / "imported.tmp"));
    EXPECT_TRUE(fs::exists(folder / "ROOF.tmp"));
}

}  // namespace
}  // namespace zipfoot
