// Pipes and links where the game writes: nothing hangs, nothing is written
// through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "os/os.h"
#include "support/picture.h"
#include "support/stored.h"

namespace zipfoot {
namespace {

using testing::bytes_of;
using testing::read_text;

namespace fs = std::filesystem;

TEST(SafeWriteLinux, APipeInThePlaceOfTheTargetIsReplacedWithoutWaiting) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_fifo_target");
    const fs::path target = folder / "settings.txt";
    ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
    EXPECT_FALSE(os::write_file_safely(target, bytes_of("video = pal\n")).has_value());
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(read_text(target), "video = pal\n");
}

// A pipe under a temporary name: passed over, never opened.
TEST(SafeWriteLinux, APipeWhereATemporaryFileCouldGoIsPassedOverWithoutWaiting) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_fifo_temp");
    const fs::path target = folder / "scores.txt";
    std::ofstream(target) << "FUS 10000\n";
    ASSERT_EQ(mkfifo((folder / "scores.tmp").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(os::temporary_path_for(target, os::process_id(), 1).c_str(), 0600), 0);
    EXPECT_FALSE(os::write_file_safely(target, bytes_of("ABC 5\n")).has_value());
    EXPECT_EQ(read_text(target), "ABC 5\n");
    // Not ours: left where they were.
    EXPECT_TRUE(fs::is_fifo(folder / "scores.tmp"));
    EXPECT_TRUE(fs::is_fifo(os::temporary_path_for(target, os::process_id(), 1)));
}

TEST(SafeWriteLinux, LinksAreNeverWrittenThrough) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_links");
    const fs::path elsewhere = folder / "precious.txt";
    std::ofstream(elsewhere) << "precious\n";

    // A link under a temporary name: passed over, the linked file untouched.
    fs::create_symlink(elsewhere, folder / "settings.tmp");
    EXPECT_FALSE(os::write_file_safely(folder / "settings.txt", bytes_of("x\n")).has_value());
    EXPECT_EQ(read_text(elsewhere), "precious\n");
    EXPECT_TRUE(fs::is_symlink(folder / "settings.tmp"));
    EXPECT_EQ(read_text(folder / "settings.txt"), "x\n");

    // A link as the target: the link is replaced, the linked file untouched.
    fs::create_symlink(elsewhere, folder / "scores.txt");
    EXPECT_FALSE(os::write_file_safely(folder / "scores.txt", bytes_of("ABC 5\n")).has_value());
    EXPECT_FALSE(fs::is_symlink(folder / "scores.txt"));
    EXPECT_EQ(read_text(folder / "scores.txt"), "ABC 5\n");
    EXPECT_EQ(read_text(elsewhere), "precious\n");
}

}  // namespace
}  // namespace zipfoot
