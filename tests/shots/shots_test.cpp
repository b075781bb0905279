// The screenshot run: its pictures, and errors that name the path.
#include "shots/shots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "os/os.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

TEST(Shots, WritesThePicturesIntoANewFolder) {
    const fs::path folder = testing::fresh_temp_folder("shots_run") / "made" / "here";
    EXPECT_EQ(run_shots(folder), std::nullopt);
    const auto png = testing::decode_png(testing::read_file(folder / "01_title.png"));
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, 384u);
    EXPECT_EQ(png->height, 272u);
}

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

}  // namespace
}  // namespace zipfoot
