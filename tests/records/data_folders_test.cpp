// Finding the data folder and the level folders from the system's folders.
#include "records/data_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/paths.h"
#include "os/folders.h"
#include "os/os.h"
#include "records/high_scores.h"
#include "records/record_file.h"
#include "records/settings.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Each pair is checked in both argument orders, so the comparison must be symmetric. A trailing
// slash, a doubled slash and a "." step still name the same folder. A different letter case, a
// longer last name, a name that is only a prefix, a ".." step and a relative path against an
// absolute one do not. The ".." case shows that nothing is resolved against the disk.
TEST(SameFolder, ComparesComponents) {
    struct Case {
        fs::path a, b;
        bool same;
    };
    const Case cases[] = {
        {"/home/u/Documents", "/home/u/Documents", true},
        {"/home/u/Documents", "/home/u/Documents/", true},
        {"/home/u//Documents", "/home/u/Documents", true},
        {"/home/u/./Documents", "/home/u/Documents", true},
        {"/home/u/Documents", "/home/u/documents", false},
        {"/home/u/Documents", "/home/u/Documents2", false},
        {"/home/u/Doc", "/home/u/Doc/uments", false},
        {"/home/u/x/../Documents", "/home/u/Documents", false},
        {"home/u", "/home/u", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(same_folder(c.a, c.b), c.same) << c.a << " vs " << c.b;
        EXPECT_EQ(same_folder(c.b, c.a), c.same) << c.b << " vs " << c.a;
    }
}

// Every test gets its own fresh temporary root, so tests never see each other's files.
class Folders : public ::testing::Test {
  protected:
    fs::path root = testing::fresh_temp_folder("folders");
    void TearDown() override {
        std::error_code ignored;
        // One test strips write permission from "locked", which would stop remove_all deleting its
        // entries, so owner rights come back first. Errors are ignored because most tests never
        // make that folder.
        fs::permissions(root / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }
    // Makes any missing parents too and returns the absolute path under the root.
    fs::path make_folder(const fs::path& relative) {
        fs::create_directories(root / relative);
        return root / relative;
    }
    // EXPECT rather than ASSERT: a failed write is reported, but the test still goes on with the
    // path.
    fs::path make_file(const fs::path& relative) {
        EXPECT_TRUE(write_whole_file(root / relative, "x"));
        return root / relative;
    }
};

// A real directory counts, but a plain file, a missing path and a link to a real directory do not.
TEST_F(Folders, ExistingDirectoryIsADirectoryItself) {
    const fs::path folder = make_folder("real");
    EXPECT_TRUE(is_existing_directory(folder));
    EXPECT_FALSE(is_existing_directory(make_file("file")));
    EXPECT_FALSE(is_existing_directory(root / "missing"));
    std::error_code error;
    fs::create_directory_symlink(folder, root / "link", error);
    // MinGW's library makes no links (and Windows allows them only to some users).
    if (error) GTEST_SKIP() << "no directory links here: " << error.message();
    EXPECT_FALSE(is_existing_directory(root / "link"));
}

// The probe must leave the root empty, so its file is removed again. A missing folder or a plain
// file is never reported writable.
TEST_F(Folders, WriteProbeLeavesNothingBehind) {
    EXPECT_TRUE(folder_is_writable(root));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_FALSE(folder_is_writable(root / "missing"));
    EXPECT_FALSE(folder_is_writable(make_file("file")));
}

// Files of the probe's name that are not its own, a link among them, are
// neither written nor removed.
TEST_F(Folders, WriteProbeTouchesOnlyItsOwnFile) {
    // A regular file already holding the probe's name keeps its text, and the folder still counts
    // as writable.
    const fs::path precious = make_file("precious.txt");
    std::ofstream(precious, std::ios::binary) << "keep me\n";
    std::ofstream(root / ".write_test", std::ios::binary) << "left by someone\n";
    EXPECT_TRUE(folder_is_writable(root));
    EXPECT_EQ(testing::read_text(root / ".write_test"), "left by someone\n");
    fs::remove(root / ".write_test");

    // A link under the probe's name is left as a link, and its target keeps its text.
    std::error_code error;
    fs::create_symlink(precious, root / ".write_test", error);
    if (error) GTEST_SKIP() << "no file links here: " << error.message();
    EXPECT_TRUE(folder_is_writable(root));
    EXPECT_TRUE(fs::is_symlink(root / ".write_test"));
    EXPECT_EQ(testing::read_text(precious), "keep me\n");
    // Nothing else appeared or went.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(root)) {
        (void)entry;
        ++entries;
    }
    // Only precious.txt and the link remain, since the earlier stray file was removed by the test
    // itself.
    EXPECT_EQ(entries, 2u);
}

// The order is the program's own folder first, then the "Zipfoot" folder under app data. Without
// app data, only the program's folder is left.
TEST_F(Folders, TheProgramsFolderFirstThenAppData) {
    const fs::path program = make_folder("game") / "zipfoot.exe";
    const fs::path app_data = root / "appdata" / "Roaming";
    EXPECT_EQ(choose_data_folders(program, app_data).folders,
              (std::vector<fs::path>{root / "game", app_data / "Zipfoot"}));
    EXPECT_EQ(choose_data_folders(program, std::nullopt).folders,
              std::vector<fs::path>{root / "game"});
    // Without the program's path there is no data folder at all.
    EXPECT_TRUE(choose_data_folders(std::nullopt, app_data).empty());
    // A bare name has an empty parent path, so it counts the same as having no program path at
    // all.
    EXPECT_TRUE(choose_data_folders(fs::path("zipfoot"), app_data).empty());
    // Nothing is made by choosing.
    EXPECT_FALSE(fs::exists(root / "appdata"));
}

// The program's folder is tried first and takes the save, so the app-data folder stays empty.
// Loading finds the same settings again.
TEST_F(Folders, AWritableProgramFolderTakesTheFiles) {
    const DataFolders data =
        choose_data_folders(make_folder("game") / "zipfoot.exe", make_folder("appdata"));
    Settings settings;
    settings.speed = 6;
    ASSERT_TRUE(save_settings_to(data, settings));
    EXPECT_TRUE(fs::exists(root / "game" / "settings.txt"));
    EXPECT_TRUE(fs::is_empty(root / "appdata"));
    EXPECT_EQ(load_settings_from(data), settings);
}

TEST_F(Folders, AnUnwritableProgramFolderSendsTheFilesUnderAppData) {
    // A program "folder" that is a file takes no file, whoever runs this.
    const fs::path app_data = root / "appdata" / "Roaming";  // missing parents too
    // The program's parent is a plain file, so writing there fails. The save then goes to app
    // data, whose "appdata" and "Roaming" parents don't exist yet.
    const DataFolders data = choose_data_folders(make_file("blocked") / "zipfoot.exe", app_data);
    const HighScoreTable table{{{"ABC", 5}}};
    ASSERT_TRUE(save_high_scores_to(data, table));
    EXPECT_TRUE(fs::exists(app_data / "Zipfoot" / "scores.txt"));
    EXPECT_EQ(load_high_scores_from(data), table);
}

TEST_F(Folders, AReadOnlyProgramFolder) {
    const fs::path locked = make_folder("locked");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    // If the probe still succeeds, the permission bits don't bind this user, so the test can prove
    // nothing and is skipped.
    if (folder_is_writable(locked)) GTEST_SKIP() << "permissions do not bind this user (root)";
    const DataFolders data = choose_data_folders(locked / "zipfoot", root / "appdata");
    ASSERT_TRUE(save_settings_to(data, Settings{}));
    EXPECT_TRUE(fs::exists(root / "appdata" / "Zipfoot" / "settings.txt"));
}

// Every way a save can fail: no app data at all, a file where the "Zipfoot" folder would go, app
// data beneath a plain file, and no folders at all. Loading from no folders gives default
// settings.
TEST_F(Folders, NoFolderTakesTheFiles) {
    const fs::path blocked = make_file("blocked") / "zipfoot";
    EXPECT_FALSE(save_settings_to(choose_data_folders(blocked, std::nullopt), Settings{}));
    // The app-data folder can't be made: a file stands in the way.
    make_folder("appdata");
    make_file("appdata/Zipfoot");
    EXPECT_FALSE(save_settings_to(choose_data_folders(blocked, root / "appdata"), Settings{}));
    EXPECT_FALSE(
        save_settings_to(choose_data_folders(blocked, make_file("plain") / "deeper"), Settings{}));
    EXPECT_FALSE(save_settings_to(DataFolders{}, Settings{}));
    EXPECT_EQ(load_settings_from(DataFolders{}), Settings{});
}

// Runs against the real executable: its folder comes first, and the write probe must not leave its
// file behind there.
TEST_F(Folders, ThisProgramsDataFolders) {
    const auto program = os::program_path();
    ASSERT_TRUE(program.has_value());
    const DataFolders data = resolve_data_folders();
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data.folders.front(), program->parent_path());
    EXPECT_FALSE(fs::exists(program->parent_path() / ".write_test"));
}

// Levels go in a folder inside Documents, and the backup in a folder under app data. Downloads is
// passed through as given. Import and Export are subfolders of whichever folder holds the levels.
// The backup is offered while levels lie elsewhere.
TEST_F(Folders, LevelsInDocumentsWithABackupUnderAppData) {
    const fs::path documents = make_folder("Documents");
    const fs::path app_data = make_folder("AppData");
    const fs::path downloads = make_folder("Downloads");
    const auto folders = choose_level_folders(documents, app_data, downloads);
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->levels, documents / "Zipfoot-Custom-Levels");
    EXPECT_EQ(folders->backup, app_data / "Zipfoot" / "Custom-Levels");
    EXPECT_EQ(folders->downloads, downloads);
    EXPECT_FALSE(levels_folder_is_backup(*folders));
    EXPECT_EQ(import_folder_of(*folders), documents / "Zipfoot-Custom-Levels" / "Import");
    EXPECT_EQ(export_folder_of(*folders), documents / "Zipfoot-Custom-Levels" / "Export");
    EXPECT_EQ(backup_to_try(*folders), app_data / "Zipfoot" / "Custom-Levels");
    // Resolving creates nothing.
    EXPECT_TRUE(fs::is_empty(documents));
    EXPECT_TRUE(fs::is_empty(app_data));
}

// A backup folder that already exists wins while Documents has no levels folder. The levels then
// live in the backup itself, so no separate backup is left to try.
TEST_F(Folders, AnExistingBackupIsPreferredWhileDocumentsHasNoLevels) {
    const fs::path documents = make_folder("Documents");
    const fs::path app_data = make_folder("AppData");
    const fs::path backup = make_folder("AppData/Zipfoot/Custom-Levels");
    auto folders = choose_level_folders(documents, app_data, std::nullopt);
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->levels, backup);
    EXPECT_EQ(folders->backup, backup);
    EXPECT_TRUE(levels_folder_is_backup(*folders));
    EXPECT_EQ(backup_to_try(*folders), std::nullopt);
    EXPECT_EQ(import_folder_of(*folders), backup / "Import");
    EXPECT_EQ(folders->downloads, std::nullopt);

    // Once the documents folder has its own, that one wins.
    make_folder("Documents/Zipfoot-Custom-Levels");
    // Choosing again after the Documents folder appears moves the levels back there.
    folders = choose_level_folders(documents, app_data, std::nullopt);
    EXPECT_EQ(folders->levels, documents / "Zipfoot-Custom-Levels");
    EXPECT_FALSE(levels_folder_is_backup(*folders));
}

// A link standing at the backup's path is not taken as an existing backup, so the Documents folder
// is chosen.
TEST_F(Folders, LinksDoNotCountAsExistingLevelFolders) {
    const fs::path documents = make_folder("Documents");
    const fs::path app_data = make_folder("AppData");
    make_folder("elsewhere");
    make_folder("AppData/Zipfoot");
    std::error_code error;
    fs::create_directory_symlink(root / "elsewhere", app_data / "Zipfoot" / "Custom-Levels", error);
    if (error) GTEST_SKIP() << "no directory links here: " << error.message();
    const auto folders = choose_level_folders(documents, app_data, std::nullopt);
    EXPECT_EQ(folders->levels, documents / "Zipfoot-Custom-Levels");
}

// Without Documents, the levels go under app data, and nothing else can serve as a backup. The
// downloads path is passed through even though it was never made.
TEST_F(Folders, LevelsUnderAppDataWithoutDocuments) {
    const fs::path app_data = make_folder("AppData");
    const auto folders = choose_level_folders(std::nullopt, app_data, root / "Downloads");
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->levels, app_data / "Zipfoot" / "Custom-Levels");
    EXPECT_EQ(folders->backup, std::nullopt);
    EXPECT_FALSE(levels_folder_is_backup(*folders));
    EXPECT_EQ(backup_to_try(*folders), std::nullopt);
    EXPECT_EQ(folders->downloads, root / "Downloads");
}

// The Documents path need not exist to be chosen. Without app data there is no backup.
TEST_F(Folders, DocumentsWithoutAppDataHasNoBackup) {
    const auto folders = choose_level_folders(root / "Docs", std::nullopt, std::nullopt);
    ASSERT_TRUE(folders.has_value());
    EXPECT_EQ(folders->levels, root / "Docs" / "Zipfoot-Custom-Levels");
    EXPECT_EQ(folders->backup, std::nullopt);
}

TEST_F(Folders, NowhereToKeepLevels) {
    // A downloads folder alone gives no place to keep levels.
    EXPECT_EQ(choose_level_folders(std::nullopt, std::nullopt, root), std::nullopt);
}

// Simulates a caller that switched to the backup after the levels folder failed: once levels
// points at the backup, nothing is left to try.
TEST_F(Folders, AfterSwitchingToTheBackupItIsTheLevelsFolder) {
    auto folders = choose_level_folders(root / "Docs", root / "AppData", std::nullopt);
    ASSERT_TRUE(folders.has_value());
    const auto backup = backup_to_try(*folders);
    ASSERT_TRUE(backup.has_value());
    // Compared by components, so a differently spelt path names the same folder.
    folders->levels = root / "AppData//Zipfoot/./Custom-Levels/";
    EXPECT_TRUE(levels_folder_is_backup(*folders));
    EXPECT_EQ(backup_to_try(*folders), std::nullopt);
}

}  // namespace
}  // namespace zipfoot
