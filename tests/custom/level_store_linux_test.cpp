// The store against links and pipes named like level files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "custom/level_store.h"
#include "records/record_file.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder with only the levels path set, and one level named ROOF
// to save.
class StoreOnLinux : public ::testing::Test {
  protected:
    fs::path root = testing::fresh_temp_folder("store_linux");
    LevelFolders folders{std::nullopt, std::nullopt, root / "levels"};
    // The immediately invoked lambda lets the member be built and renamed in one initialiser.
    LevelFile level = [] {
        LevelFile l = new_level("0000aaaa", "AB");
        l.name = "ROOF";
        return l;
    }();

    void SetUp() override { fs::create_directories(folders.levels); }
    void TearDown() override {
        std::error_code ignored;
        // Errors are ignored so that cleanup can't fail a test that passed.
        fs::remove_all(root, ignored);
    }
};

// A symlink to a valid level and a FIFO, both named as level files, are skipped by the listing and
// by loading. Reading a FIFO with no writer could block, so reading each one directly must answer
// with a message.
TEST_F(StoreOnLinux, LinksAndPipesAreNeitherListedNorRead) {
    ASSERT_TRUE(write_whole_file(root / "outside.zipfoot", write_level(level)));
    fs::create_symlink(root / "outside.zipfoot", folders.levels / "link.zipfoot");
    ASSERT_EQ(mkfifo((folders.levels / "pipe.zipfoot").c_str(), 0600), 0);
    EXPECT_TRUE(list_level_files(folders.levels).empty());
    EXPECT_TRUE(load_levels(folders).empty());
    // Read all the same, as after a swap behind the listing's back: no hang.
    EXPECT_EQ(std::get<std::string>(read_level_file(folders.levels / "link.zipfoot")),
              "CAN'T READ IT");
    EXPECT_EQ(std::get<std::string>(read_level_file(folders.levels / "pipe.zipfoot")),
              "CAN'T READ IT");
}

// The link holding ROOF.zipfoot makes the save move on to ROOF-2.zipfoot. It succeeds, and the
// outside file keeps its text.
TEST_F(StoreOnLinux, NothingIsWrittenThroughALink) {
    const std::string outside_text = "someone else's file";
    ASSERT_TRUE(write_whole_file(root / "outside.txt", outside_text));
    fs::create_symlink(root / "outside.txt", folders.levels / "ROOF.zipfoot");
    // Where earlier versions put the temporary file: in no save's way now.
    fs::create_symlink(root / "outside.txt", folders.levels / "ROOF-2.tmp");
    EXPECT_FALSE(save_level(folders, level));
    EXPECT_EQ(testing::read_text(root / "outside.txt"), outside_text);
    EXPECT_TRUE(fs::is_symlink(folders.levels / "ROOF.zipfoot"));
    EXPECT_TRUE(fs::is_symlink(folders.levels / "ROOF-2.tmp"));
    EXPECT_FALSE(fs::is_symlink(folders.levels / "ROOF-2.zipfoot"));
    EXPECT_EQ(testing::read_text(folders.levels / "ROOF-2.zipfoot"), write_level(level));
}

}  // namespace
}  // namespace zipfoot
