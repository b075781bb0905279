// The services every system gives alike: the program's own path and files
// whose names hold any characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "os/os.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

TEST(ProgramPath, NamesThisTestProgramAndItsFolder) {
    const auto path = os::program_path();
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(path->is_absolute()) << path->string();
    // stem ignores any extension, so the check holds where the binary ends in .exe.
    EXPECT_EQ(path->stem(), "zipfoot_tests");
    EXPECT_TRUE(fs::is_regular_file(*path)) << path->string();

    const auto folder = os::program_folder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(*folder, path->parent_path());
    EXPECT_TRUE(fs::is_directory(*folder));
}

std::vector<std::uint8_t> read_with_open_file(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    // Reads through os::open_file with C stdio. An open failure gives an empty vector, which the
    // non-empty expected bytes then catch.
    std::FILE* file = os::open_file(path, "rb");
    if (file == nullptr) return bytes;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    std::fclose(file);
    return bytes;
}

TEST(Files, NamesWithAnyCharactersRoundTrip) {
    const fs::path folder = testing::fresh_temp_folder("os_files");
    // Written as UTF-8; on Windows they reach the wide file functions.
    const char8_t* names[] = {
        u8"plain.txt",
        u8"with space.txt",
        u8"Zürich-Straße.zipfoot",
        u8"日本語のレベル.zipfoot",
        u8"emoji-🙂.txt",
        u8"ÆØÅ æøå",
    };
    // 13, 10 and 26 are carriage return, line feed and Ctrl-Z, which a text-mode stream could
    // change or stop at; 0 and 255 cover the byte range's ends.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 13, 10, 26, 255, 'x', '\r', '\n'};
    for (const char8_t* name : names) {
        const fs::path path = folder / fs::path(name);
        SCOPED_TRACE(reinterpret_cast<const char*>(name));
        EXPECT_FALSE(os::write_file_safely(path, bytes).has_value());
        // Binary mode: no line ends are changed on Windows.
        EXPECT_EQ(read_with_open_file(path), bytes);
        // The size confirms no bytes were added, not just that the read matched.
        EXPECT_EQ(fs::file_size(path), bytes.size());
        // A second write replaces it.
        EXPECT_FALSE(os::write_file_safely(path, std::vector<std::uint8_t>{'a'}).has_value());
        EXPECT_EQ(read_with_open_file(path), std::vector<std::uint8_t>{'a'});
    }
    std::vector<std::u8string> listed;
    for (const auto& entry : fs::directory_iterator(folder))
        listed.push_back(entry.path().filename().u8string());
    // The count equaling the names shows no other files, such as leftovers of the writes, remain
    // in the folder.
    EXPECT_EQ(listed.size(), std::size(names));
    for (const char8_t* name : names) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), std::u8string(name)), listed.end());
    }
    fs::remove_all(folder);
}

TEST(Files, FailuresAreReportedNotHidden) {
    const fs::path folder = testing::fresh_temp_folder("os_failures");
    // The parent folder doesn't exist, so both opening and writing must fail.
    const fs::path missing = folder / "no such folder" / "file.txt";
    EXPECT_EQ(os::open_file(missing, "rb"), nullptr);
    const auto error = os::write_file_safely(missing, std::vector<std::uint8_t>{1, 2, 3});
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    // The failed write leaves no file behind.
    EXPECT_FALSE(fs::exists(missing));
    // A folder is not a file to write.
    EXPECT_TRUE(os::write_file_safely(folder, std::vector<std::uint8_t>{1}).has_value());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace zipfoot
