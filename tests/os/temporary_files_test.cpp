// The temporary files of the safe write: a name of each save's own, told
// apart from every other file, and removed when a save cut short left one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "os/os.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Collects the names of the folder's direct entries as a set, so the order the directory is read
// in does not matter and a comparison with an expected set also catches any extra file left
// behind.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.insert(item.path().filename().string());
    }
    return names;
}

// Sets the file's modification time back by `by` from now, so the stale-file cleanup sees it as
// old; below, each aged file is set five minutes back.
void age(const fs::path& path, std::chrono::seconds by) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - by);
}

// The expected shape is the target's file name, a dot, the process id in decimal, a dash, the
// random part as eight lowercase hex digits, then ".tmp": pid 4242 and 0x0123abcd give
// "settings.txt.4242-0123abcd.tmp". The folder part of the target is kept.
TEST(TemporaryFiles, EachSaveHasANameOfItsOwn) {
    EXPECT_EQ(os::temporary_path_for("a/settings.txt", 4242, 0x0123abcd),
              fs::path("a/settings.txt.4242-0123abcd.tmp"));
    EXPECT_EQ(os::temporary_path_for("ROOF.zipfoot", 7, 0xffffffff),
              fs::path("ROOF.zipfoot.7-ffffffff.tmp"));
    // A long name is cut, never the suffix: the name stays one a file may have.
    const std::string long_name(250, 'n');
    // A 250-character name is cut to 64 characters before the suffix is added, and is_temporary_of
    // still takes the cut name as belonging to the full target.
    const fs::path cut = os::temporary_path_for(fs::path("a") / long_name, 1, 2);
    EXPECT_EQ(cut.filename(), fs::path(std::string(64, 'n') + ".1-00000002.tmp"));
    EXPECT_TRUE(os::is_temporary_of(cut.filename(), fs::path("a") / long_name));
    // Two saves of one process at once still take two names.
    EXPECT_NE(os::random_name_part(), os::random_name_part());
}

// Upper-case hex, seven hex digits, an empty or non-digit process id, text after ".tmp", another
// target or a longer name ending in the target's name are all refused. The target's stem plus
// ".tmp" is accepted.
TEST(TemporaryFiles, OnlyTheTargetsOwnNamesAreItsTemporaries) {
    const fs::path target = "data/settings.txt";
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {"settings.txt.4242-0123abcd.tmp", true},
        {"settings.txt.1-ffffffff.tmp", true},
        {"settings.tmp", true},  // the name every save of earlier versions used
        {"settings.txt", false},
        {"settings.txt.unreadable", false},
        {"settings.txt.4242-0123ABCD.tmp", false},
        {"settings.txt.4242-0123abc.tmp", false},
        {"settings.txt.-0123abcd.tmp", false},
        {"settings.txt.42x2-0123abcd.tmp", false},
        {"settings.txt.4242-0123abcd.tmp.txt", false},
        {"scores.txt.4242-0123abcd.tmp", false},
        {"scores.tmp", false},
        {"mysettings.txt.4242-0123abcd.tmp", false},
        {"settings.tmp.tmp", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(os::is_temporary_of(c.name, target), c.temporary) << c.name;
    }
    // The stem-plus-".tmp" rule, worked through: target "odd.tmp" has stem "odd.tmp", giving
    // "odd.tmp.tmp"; target "noextension" has that whole name as its stem.
    EXPECT_TRUE(os::is_temporary_of("odd.tmp.tmp", "odd.tmp"));
    EXPECT_TRUE(os::is_temporary_of("noextension.tmp", "noextension"));
}

// Twenty saves in a row must each find a free name without taking, overwriting or removing the
// leftover file or the folder in "scores.tmp".
TEST(TemporaryFiles, ASaveLeavesNoTemporaryFileAndTakesNoNameThatIsThere) {
    const fs::path folder = testing::fresh_temp_folder("temporary_names");
    const fs::path target = folder / "scores.txt";
    // What a save cut short left, and a folder in the old fixed place.
    testing::write_text(folder / "scores.txt.1-00000001.tmp", "left");
    fs::create_directories(folder / "scores.tmp" / "inside");
    const std::string text = "ABC 5\n";
    for (int i = 0; i < 20; ++i) {
        // An empty optional is success, so each of the twenty saves must report no error.
        ASSERT_FALSE(os::write_file_safely(
            target, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
    }
    EXPECT_EQ(testing::read_text(target), text);
    EXPECT_EQ(names_in(folder),
              (std::set<std::string>{"scores.tmp", "scores.txt", "scores.txt.1-00000001.tmp"}));
    EXPECT_EQ(testing::read_text(folder / "scores.txt.1-00000001.tmp"), "left");
}

// Only plain files with one of the target's temporary names, and only old ones, may be removed.
TEST(TemporaryFiles, StaleOnesGoAndNothingElse) {
    const fs::path folder = testing::fresh_temp_folder("temporary_stale");
    const fs::path target = folder / "settings.txt";
    const auto old = std::chrono::minutes(5);
    for (const char* name :
         {"settings.tmp", "settings.txt.4242-0123abcd.tmp", "settings.txt.17-00000000.tmp"}) {
        testing::write_text(folder / name, "left by a kill");
        age(folder / name, old);
    }
    // A save of another copy, going on now.
    testing::write_text(folder / "settings.txt.99-0000abcd.tmp", "being written");
    // Not the settings' own, or not plain files.
    for (const char* name : {"settings.txt", "notes.tmp", "scores.tmp", "settings.tmp.txt",
                             "scores.txt.4242-0123abcd.tmp"}) {
        testing::write_text(folder / name, "keep");
        age(folder / name, old);
    }
    fs::create_directories(folder / "settings.txt.5-00000005.tmp" / "inside");
    // The link points at a file in another folder, so writing through the link or deleting its
    // target would show in "outside".
    const fs::path outside = testing::fresh_temp_folder("temporary_stale_outside") / "x.txt";
    testing::write_text(outside, "elsewhere");
    std::error_code error;
    // The error-code overload is used so a system that refuses to make symlinks does not end the
    // test; the expected names then depend on `error`.
    fs::create_symlink(outside, folder / "settings.txt.6-00000006.tmp", error);

    // Three: exactly the three aged plain files with the target's own names. The fresh one, the
    // folder, the link and the other aged files stay.
    EXPECT_EQ(os::remove_stale_temporaries(target), 3u);
    std::set<std::string> left = {"settings.txt.99-0000abcd.tmp",
                                  "settings.txt",
                                  "notes.tmp",
                                  "scores.tmp",
                                  "settings.tmp.txt",
                                  "scores.txt.4242-0123abcd.tmp",
                                  "settings.txt.5-00000005.tmp"};
    if (!error) left.insert("settings.txt.6-00000006.tmp");
    EXPECT_EQ(names_in(folder), left);
    EXPECT_EQ(testing::read_text(outside), "elsewhere");
    // A missing folder is nothing to clean.
    EXPECT_EQ(os::remove_stale_temporaries(folder / "missing" / "settings.txt"), 0u);
}

// make_unique_folder returns a variant holding the new path on success or a message on failure.
TEST(UniqueFolder, IsMadeFreshNeverOverWhatIsThere) {
    const fs::path parent = testing::fresh_temp_folder("unique_folder");
    std::set<fs::path> made;
    for (int i = 0; i < 10; ++i) {
        auto folder = os::make_unique_folder(parent, "custom-levels-");
        ASSERT_TRUE(std::holds_alternative<fs::path>(folder)) << std::get<std::string>(folder);
        const fs::path& path = std::get<fs::path>(folder);
        EXPECT_EQ(path.parent_path(), parent);
        EXPECT_TRUE(path.filename().string().starts_with("custom-levels-"));
        // symlink_status is used so that a link to a folder would not pass as a folder.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(path)));
        EXPECT_TRUE(fs::is_empty(path));
        // insert's second member is false on a duplicate, so the ten calls must give ten distinct
        // folders.
        EXPECT_TRUE(made.insert(path).second);
    }
    // Under a parent that does not exist, no folder is made and the message alternative is
    // returned.
    const auto failed = os::make_unique_folder(parent / "missing" / "deeper", "x-");
    EXPECT_TRUE(std::holds_alternative<std::string>(failed));
}

}  // namespace
}  // namespace zipfoot
