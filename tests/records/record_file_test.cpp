// Record files written whole, and unreadable ones kept aside rather than
// written over.
#include "records/record_file.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(
    SettingsAndScores, UnreadableRecords,
    ::testing::Values(RecordCase{"settings", "settings.txt",
                                 [](const fs::path& f) { return save_settings_to(f, Settings{}); }},
                      RecordCase{"scores", "scores.txt",
                                 [](const fs::path& f) {
                                     return save_high_scores_to(f, default_high_scores());
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zipfoot
