// The XDG folders that stand in on Linux for the Windows folders.
#include "os/user_dirs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "os/folders.h"
#include "records/record_file.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// These functions are given the home path as an argument, so this path never has to exist on disk.
const fs::path HOME = "/home/zip";

// An absolute value wins, even with no home. An unset, empty or relative value falls back to home
// joined with the given relative folder. With no usable value and no home (absent or an empty
// path), there is no folder.
TEST(XdgBaseFolder, AbsoluteValueElseBelowHome) {
    struct Case {
        std::optional<std::string_view> value;
        std::optional<fs::path> home;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"/data/share", HOME, fs::path("/data/share")},
        {std::nullopt, HOME, HOME / ".local/share"},
        {"", HOME, HOME / ".local/share"},
        {"relative/share", HOME, HOME / ".local/share"},
        {"/data/share", std::nullopt, fs::path("/data/share")},
        {std::nullopt, std::nullopt, std::nullopt},
        {"", fs::path(), std::nullopt},
    };
    // value_or names the case in a failure message, since an unset value cannot be streamed.
    for (const Case& c : cases) {
        EXPECT_EQ(xdg_base_folder(c.value, c.home, ".local/share"), c.folder)
            << c.value.value_or("<unset>");
    }
}

// The expected rules are: the exact key, optional spaces around '=', and a double-quoted value
// starting with "$HOME" followed by '/' or the end, or with '/'. Backslash escapes are honoured,
// doubled and trailing slashes collapse, and a trailing CR is dropped. The last valid line for the
// key wins, and an invalid later line is skipped. Comments, unterminated or unquoted values,
// "$HOMEWORK" and longer keys give nothing.
TEST(UserDirsFile, FindsTheNamedFolder) {
    struct Case {
        std::string text;
        std::optional<fs::path> folder;
    };
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", HOME / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", HOME / "Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs\"\n", fs::path("/srv/docs")},
        {"  XDG_DOCUMENTS_DIR = \"$HOME/My Files\"  \n", HOME / "My Files"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a \\\"quoted\\\" \\\\ name\"", HOME / "a \"quoted\" \\ name"},
        {"XDG_DOCUMENTS_DIR=\"$HOME//Docs\"", HOME / "Docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", HOME},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", HOME},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dok\xC3\xBCmente\"\r\n", HOME / "Dok\xC3\xBCmente"},
        // The last line naming the key wins; others are skipped.
        {"XDG_DOCUMENTS_DIR=\"$HOME/One\"\nXDG_DOCUMENTS_DIR=\"$HOME/Two\"", HOME / "Two"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/One\"\nXDG_DOCUMENTS_DIR=\"Two\"", HOME / "One"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Old\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"relative/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/Docs", std::nullopt},
        {"XDG_DOCUMENTS_DIRS=\"$HOME/Docs\"", std::nullopt},
        {"XDG_DOCUMENTS_DIR", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(find_user_dir(c.text, "XDG_DOCUMENTS_DIR", HOME), c.folder) << c.text;
    }
}

// With no file text, or a text without the key, the result is home joined with the fallback name.
// A key naming home itself, written as "$HOME/" or as the literal path, turns the folder off and
// returns nullopt.
TEST(UserDirsFile, FallbackAndTurnedOffFolders) {
    EXPECT_EQ(user_dir(std::nullopt, "XDG_DOCUMENTS_DIR", HOME, "Documents"), HOME / "Documents");
    EXPECT_EQ(user_dir("XDG_MUSIC_DIR=\"$HOME/Music\"", "XDG_DOWNLOAD_DIR", HOME, "Downloads"),
              HOME / "Downloads");
    EXPECT_EQ(user_dir("XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"", "XDG_DOWNLOAD_DIR", HOME, "Downloads"),
              HOME / "Fetched");
    EXPECT_EQ(user_dir("XDG_DOWNLOAD_DIR=\"$HOME/\"", "XDG_DOWNLOAD_DIR", HOME, "Downloads"),
              std::nullopt);
    EXPECT_EQ(user_dir("XDG_DOWNLOAD_DIR=\"/home/zip\"", "XDG_DOWNLOAD_DIR", HOME, "Downloads"),
              std::nullopt);
}

#ifdef __linux__

// The Linux folder services, run against a made-up home.
class LinuxUserFolders : public ::testing::Test {
  protected:
    // Each test gets its own home folder, which TearDown deletes.
    fs::path home = testing::fresh_temp_folder("home");
    // Holds each variable's earlier value, or nullopt when it was unset, so TearDown can restore
    // exactly what was there.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;

    // Points HOME at the fresh folder and unsets both XDG variables, so every test starts from the
    // default folders.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CONFIG_HOME");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(home, ignored);
    }
    // An ASSERT failure here returns only from this helper, not from the test calling it.
    void write_user_dirs(const fs::path& config, std::string_view text) {
        fs::create_directories(config);
        ASSERT_TRUE(write_whole_file(config / "user-dirs.dirs", text));
    }
};

// The variable is read again on each call: set and absolute, it is used; relative, the default
// below home comes back.
TEST_F(LinuxUserFolders, AppDataFollowsXdgDataHome) {
    EXPECT_EQ(os::app_data_folder(), home / ".local/share");
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    EXPECT_EQ(os::app_data_folder(), home / "data");
    setenv("XDG_DATA_HOME", "not/absolute", 1);
    EXPECT_EQ(os::app_data_folder(), home / ".local/share");
}

// With no user-dirs.dirs file, the fallback folders are returned only once they exist on disk.
TEST_F(LinuxUserFolders, DocumentsAndDownloadsOnlyWhenTheyExist) {
    EXPECT_EQ(os::documents_folder(), std::nullopt);
    EXPECT_EQ(os::downloads_folder(), std::nullopt);
    fs::create_directory(home / "Documents");
    fs::create_directory(home / "Downloads");
    EXPECT_EQ(os::documents_folder(), home / "Documents");
    EXPECT_EQ(os::downloads_folder(), home / "Downloads");
}

TEST_F(LinuxUserFolders, UserDirsFileNamesTheFolders) {
    write_user_dirs(home / ".config",
                    "# written by xdg-user-dirs-update\n"
                    "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n"
                    "XDG_DOWNLOAD_DIR=\"$HOME/\"\n");
    fs::create_directory(home / "Documents");
    fs::create_directory(home / "Downloads");
    // A folder the file names but that is missing gives nullopt; the existing fallback "Documents"
    // is not used instead.
    EXPECT_EQ(os::documents_folder(), std::nullopt);  // named but missing
    fs::create_directory(home / "Papiere");
    EXPECT_EQ(os::documents_folder(), home / "Papiere");
    EXPECT_EQ(os::downloads_folder(), std::nullopt);  // turned off

    // XDG_CONFIG_HOME moves the file.
    write_user_dirs(home / "conf", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    // Set after the second file is written. From now on only the file under "conf" is read:
    // downloads comes from it, and documents, which it does not name, falls back to "Documents",
    // which exists.
    setenv("XDG_CONFIG_HOME", (home / "conf").c_str(), 1);
    EXPECT_EQ(os::downloads_folder(), home / "Downloads");
    EXPECT_EQ(os::documents_folder(), home / "Documents");  // not named there: the fallback
}

#endif

}  // namespace
}  // namespace zipfoot
