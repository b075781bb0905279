// The player's folders as they are on a real system: a Documents folder the
// game may read but not write, across a restart, and an import folder that
// is a link to a folder elsewhere.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "custom/import_record.h"
#include "custom/level_store.h"
#include "records/record_file.h"
#include "support/custom_levels.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

// Runs the body in a child process bound by the folders' permissions, as a
// player is: a run as root gives the tree to an ordinary user there and
// becomes that user. The child's failures are printed as usual and make it
// exit 1.
void as_a_player(const fs::path& tree, const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            constexpr uid_t NOBODY = 65534;
            (void)!lchown(tree.c_str(), NOBODY, NOBODY);
            for (const auto& entry : fs::recursive_directory_iterator(tree))
                (void)!lchown(entry.path().c_str(), NOBODY, NOBODY);
            if (setgid(NOBODY) != 0 || setuid(NOBODY) != 0) _exit(3);
        }
        body();
        std::fflush(stdout);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 3) << "can't become an ordinary user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the player's run failed: see above";
}

std::vector<std::string> names_listed(const Game& game) {
    std::vector<std::string> names;
    for (const LevelFile& level : game.custom_list->levels) names.push_back(level.name);
    return names;
}

TEST(ReadOnlyDocuments, ALevelSavedToTheBackupFolderStaysListedBesideTheOthersAfterARestart) {
    testing::TempLevelFolders temp("read_only_documents");
    const fs::path documents = temp.root / "Documents";
    const fs::path app_data = temp.root / "appdata";
    const fs::path own = documents / "Zipfoot-Custom-Levels";
    temp.put(own, "attic.zipfoot", testing::winnable_level("000000aa", "ATTIC"));
    temp.put(own, "bridge.zipfoot", testing::winnable_level("000000bb", "BRIDGE"));
    fs::create_directories(app_data);
    fs::permissions(own, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    auto config = [&] {
        GameConfig made;
        made.seed = 7;
        made.settings.author = "TOV";
        made.places = LevelPlaces(
            [documents, app_data, downloads = temp.root / "Downloads"] {
                return choose_level_folders(documents, app_data, downloads);
            },
            nullptr);
        return made;
    };

    as_a_player(temp.root, [&] {
        ASSERT_FALSE(folder_is_writable(own)) << "the Documents folder takes files";
        {
            testing::GameDriver driver(config());
            auto press = [&driver](K key) {
                driver.tap(key);
                driver.tick();
            };
            press(K::B);
            EXPECT_EQ(names_listed(driver.game), (std::vector<std::string>{"ATTIC", "BRIDGE"}));
            press(K::Enter);  // NEW LEVEL
            ASSERT_EQ(driver.game.screen, Screen::Builder);
            press(K::Enter);  // the palette, on WALKWAY
            press(K::Up);
            press(K::Up);  // SAVE
            press(K::Enter);
            for (const K key : {K::S, K::Y, K::M}) press(key);
            press(K::Enter);
            EXPECT_EQ(driver.game.builder->message, "SAVED");
            EXPECT_TRUE(fs::exists(app_data / "Zipfoot" / "Custom-Levels" / "SYM.zipfoot"));
            press(K::Escape);
            ASSERT_EQ(driver.game.screen, Screen::CustomList);
            EXPECT_EQ(names_listed(driver.game),
                      (std::vector<std::string>{"ATTIC", "BRIDGE", "SYM"}));
            const CustomList& list = *driver.game.custom_list;
            ASSERT_EQ(list.levels.size(), 3u);
            EXPECT_FALSE(list.kept_in_backup(list.levels[0]));
            EXPECT_TRUE(list.kept_in_backup(list.levels[2]));
        }
        // The next start finds all three again.
        testing::GameDriver restarted(config());
        restarted.tap(K::B);
        restarted.tick();
        EXPECT_EQ(names_listed(restarted.game),
                  (std::vector<std::string>{"ATTIC", "BRIDGE", "SYM"}));
    });
    fs::permissions(own, fs::perms::owner_all);
}

TEST(LinkedImportFolder, AnImportThroughALinkLeavesTheFileWhereItIs) {
    testing::TempLevelFolders temp("linked_import");
    const LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    const fs::path elsewhere = temp.root / "Elsewhere";
    const fs::path file = temp.put(elsewhere, "roof.zipfoot", level);
    fs::create_directories(temp.folders.levels);
    fs::create_directory_symlink(elsewhere, temp.folders.levels / "Import");
    testing::GameDriver driver(testing::config_with(temp));
    auto press = [&driver](K key) {
        driver.tap(key);
        driver.tick();
    };
    press(K::I);
    ASSERT_EQ(driver.game.import_screen->candidates.size(), 1u);
    press(K::Down);
    press(K::Enter);
    press(K::Enter);
    EXPECT_EQ(driver.game.import_screen->message, "IMPORTED ROOF");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(load_levels(temp.folders), std::vector<LevelFile>{level});
    // Remembered as a download is, so it is not offered again.
    EXPECT_EQ(read_imported(temp.folders.levels),
              std::set<std::uint64_t>{fnv1a(testing::read_text(file))});
    driver.tick(IMPORT_RELIST_EVERY);
    EXPECT_TRUE(driver.game.import_screen->candidates.empty());
}

}  // namespace
}  // namespace zipfoot
