// Writing a file whole or not at all: the temporary file beside it, then the
// rename over the old one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "os/os.h"
#include "support/picture.h"
#include "support/stored.h"

namespace zipfoot {
namespace {

using testing::bytes_of;

namespace fs = std::filesystem;

std::string read_or_missing(const fs::path& path) {
    std::string text;
    std::FILE* file = os::open_file(path, "rb");
    if (file == nullptr) return "<missing>";
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(char(c));
    std::fclose(file);
    return text;
}

TEST(SafeWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_replace");
    const fs::path target = folder / "scores.txt";
    ASSERT_FALSE(os::write_file_safely(target, bytes_of("old\n")).has_value());
    EXPECT_EQ(read_or_missing(target), "old\n");
    ASSERT_FALSE(os::write_file_safely(target, bytes_of("new text\n")).has_value());
    EXPECT_EQ(read_or_missing(target), "new text\n");
    ASSERT_FALSE(os::write_file_safely(target, {}).has_value());
    EXPECT_EQ(read_or_missing(target), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// Whatever lies where earlier versions put their temporary file is in no
// save's way now, and stays as it was.
TEST(SafeWrite, TheOldTemporaryNameIsInNoSavesWay) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_old_name");
    const fs::path target = folder / "settings.txt";
    fs::create_directory(folder / "settings.tmp");
    EXPECT_FALSE(os::write_file_safely(target, bytes_of("new\n")).has_value());
    EXPECT_EQ(read_or_missing(target), "new\n");
    EXPECT_TRUE(fs::is_directory(folder / "settings.tmp"));

    // A missing folder is an error, not a crash.
    EXPECT_TRUE(os::write_file_safely(folder / "none" / "x.txt", bytes_of("x")).has_value());
}

TEST(SafeWrite, AFolderInThePlaceOfTheTargetIsAnErrorAndRemovesTheTemporaryFile) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_folder_target");
    fs::create_directory(folder / "level.zipfoot");
    EXPECT_TRUE(os::write_file_safely(folder / "level.zipfoot", bytes_of("x")).has_value());
    EXPECT_TRUE(fs::is_directory(folder / "level.zipfoot"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zipfoot
