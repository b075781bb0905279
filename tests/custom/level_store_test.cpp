// The custom level store on a real temporary folder.
#include "custom/level_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/random.h"
#include "records/record_file.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// A new level under the given id and name, with "AB" as the initials.
LevelFile level_named(const std::string& name, const std::string& id) {
    LevelFile level = new_level(id, "AB");
    level.name = name;
    return level;
}

class Store : public ::testing::Test {
  protected:
    fs::path root = testing::fresh_temp_folder("store");
    LevelFolders folders{std::nullopt, std::nullopt, root / "levels"};

    // Permissions are restored first because one test leaves the levels folder read-only, which
    // would stop remove_all from deleting inside it.
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(root / "levels", fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
    }
    // put creates the parent folders and returns the full path. A failed write is a non-fatal
    // expectation, so the test goes on.
    fs::path put(const fs::path& relative, std::string_view text) {
        fs::create_directories((root / relative).parent_path());
        EXPECT_TRUE(write_whole_file(root / relative, text));
        return root / relative;
    }
    fs::path put_level(const fs::path& relative, const LevelFile& level) {
        return put(relative, write_level(level));
    }
    // The names are sorted so comparisons don't depend on directory order.
    std::vector<std::string> names_in(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // stems_of returns whole file names, sorted, for comparing listings.
    std::vector<std::string> stems_of(const std::vector<fs::path>& paths) const {
        std::vector<std::string> names;
        for (const fs::path& path : paths) names.push_back(path.filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Names ending in .zipfoot in any case are listed, even "..zipfoot". ".zipfoot", "zipfoot", a
// second extension, other extensions and a folder are not. A missing folder lists nothing rather
// than failing.
TEST_F(Store, ListsLevelFilesOnly) {
    put("levels/a.zipfoot", "x");
    put("levels/B.ZipFoot", "x");
    put("levels/..zipfoot", "x");
    put("levels/.zipfoot", "x");
    put("levels/c.zipfoot.txt", "x");
    put("levels/d.txt", "x");
    put("levels/zipfoot", "x");
    fs::create_directories(root / "levels" / "folder.zipfoot");
    EXPECT_EQ(stems_of(list_level_files(root / "levels")),
              (std::vector<std::string>{"..zipfoot", "B.ZipFoot", "a.zipfoot"}));
    EXPECT_TRUE(list_level_files(root / "missing").empty());
}

// The size limit is 65536 bytes: the level padded with newlines to exactly that loads, and one
// byte more is refused. 10 << 20 is 10485760 bytes and is refused the same way. Non-text bytes
// after a valid header read as not text, and words with no header read as the wrong version.
TEST_F(Store, ReadingRefusesWhatIsNoLevelFile) {
    EXPECT_EQ(std::get<std::string>(read_level_file(root / "missing.zipfoot")), "CAN'T READ IT");
    fs::create_directories(root / "folder.zipfoot");
    EXPECT_EQ(std::get<std::string>(read_level_file(root / "folder.zipfoot")), "CAN'T READ IT");
    const std::string level = write_level(level_named("A", "0000aaaa"));
    const fs::path just_fits = put("fits.zipfoot", level + std::string(65536 - level.size(), '\n'));
    EXPECT_TRUE(std::holds_alternative<LevelFile>(read_level_file(just_fits)));
    const fs::path too_big = put("big.zipfoot", level + std::string(65537 - level.size(), '\n'));
    EXPECT_EQ(std::get<std::string>(read_level_file(too_big)), "TOO BIG TO BE A LEVEL");
    const fs::path huge = put("huge.zipfoot", std::string(10 << 20, 'x'));
    EXPECT_EQ(std::get<std::string>(read_level_file(huge)), "TOO BIG TO BE A LEVEL");
    const fs::path binary = put("binary.zipfoot", "zipfoot-level 1\n\xFF\xFE\n");
    EXPECT_EQ(std::get<std::string>(read_level_file(binary)), "NOT A TEXT FILE");
    const fs::path words = put("words.zipfoot", "not a level");
    EXPECT_EQ(std::get<std::string>(read_level_file(words)), "NOT A LEVEL OF THIS VERSION");
}

// A file listed and then removed fails on its own read, and load_levels just leaves it out.
TEST_F(Store, AFileThatVanishesAfterTheListingIsSkipped) {
    put_level("levels/a.zipfoot", level_named("A", "0000aaaa"));
    put_level("levels/b.zipfoot", level_named("B", "0000bbbb"));
    const std::vector<fs::path> listed = list_level_files(folders.levels);
    ASSERT_EQ(listed.size(), 2u);
    fs::remove(root / "levels/a.zipfoot");
    EXPECT_EQ(std::get<std::string>(read_level_file(root / "levels/a.zipfoot")), "CAN'T READ IT");
    const std::vector<LevelFile> loaded = load_levels(folders);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "B");
}

// CELLAR sorts first, then the two ROOFs by id, aa before bb. For id bb, 1.zipfoot wins, and
// 3.zipfoot is named as a fault. Faults come in file order, with the broken file's line number.
TEST_F(Store, LoadsSortedByNameThenIdWithTheFirstFileOfEachId) {
    put_level("levels/1.zipfoot", level_named("ROOF", "000000bb"));
    put_level("levels/2.zipfoot", level_named("CELLAR", "000000cc"));
    put_level("levels/3.zipfoot", level_named("LATER COPY", "000000bb"));
    put_level("levels/4.zipfoot", level_named("ROOF", "000000aa"));
    put("levels/5.zipfoot", "zipfoot-level 1\nbroken\n");
    const LoadedLevels loaded = load_level_folders(folders);
    ASSERT_EQ(loaded.levels.size(), 3u);
    EXPECT_EQ(loaded.levels[0].id, "000000cc");
    EXPECT_EQ(loaded.levels[1].id, "000000aa");
    EXPECT_EQ(loaded.levels[2].id, "000000bb");
    EXPECT_EQ(loaded.levels[2].name, "ROOF");
    EXPECT_EQ(load_levels(folders), loaded.levels);
    // The files left out are said, with why.
    ASSERT_EQ(loaded.faults.size(), 2u);
    EXPECT_EQ(loaded.faults[0].shown_name, "3.zipfoot");
    EXPECT_EQ(loaded.faults[0].message, "SAME ID AS ROOF");
    EXPECT_EQ(loaded.faults[1].path, root / "levels/5.zipfoot");
    EXPECT_EQ(loaded.faults[1].message, "LINE 2: UNKNOWN LINE");
    // With no folders at all, load_levels returns nothing.
    EXPECT_TRUE(load_levels(std::nullopt).empty());
    EXPECT_EQ(find_level_file(folders.levels, "000000bb"), root / "levels/1.zipfoot");
    EXPECT_FALSE(find_level_file(folders.levels, "12345678"));
}

// Names are upper-cased, and runs of other characters become one hyphen, trimmed at both ends.
// Nothing left gives UNTITLED. CON, COM1 and LPT9 get a LEVEL- prefix, but COM, COM10 and CONSOLE
// stay as they are. "../../etc" keeps only ETC, and the non-ASCII bytes leave just T.
TEST(LevelFileStem, FromTheName) {
    const std::pair<const char*, const char*> cases[] = {
        {"roof top!", "ROOF-TOP"},
        {"--", "UNTITLED"},
        {"", "UNTITLED"},
        {"CON", "LEVEL-CON"},
        {"COM1", "LEVEL-COM1"},
        {"LPT9", "LEVEL-LPT9"},
        {"COM", "COM"},
        {"COM10", "COM10"},
        {"CONSOLE", "CONSOLE"},
        {" A.B ", "A-B"},
        {"../../etc", "ETC"},
        {"A\\B/C:D", "A-B-C-D"},
        {"\xC3\xA9T\xC3\xA9", "T"},
    };
    for (const auto& [name, stem] : cases) EXPECT_EQ(level_file_stem(name), stem) << name;
}

// A second ROOF with another id gets ROOF-2. Saving the first again overwrites ROOF.zipfoot, found
// by id, instead of making a third file.
TEST_F(Store, TwoLevelsOfOneNameGetTwoFilesAndKeepThem) {
    const LevelFile first = level_named("ROOF", "0000aaaa");
    const LevelFile second = level_named("ROOF", "0000bbbb");
    EXPECT_FALSE(save_level(folders, first));
    EXPECT_FALSE(save_level(folders, second));
    EXPECT_EQ(names_in(folders.levels),
              (std::vector<std::string>{"ROOF-2.zipfoot", "ROOF.zipfoot"}));
    LevelFile changed = first;
    changed.darts = 3;
    EXPECT_FALSE(save_level(folders, changed));
    EXPECT_EQ(names_in(folders.levels),
              (std::vector<std::string>{"ROOF-2.zipfoot", "ROOF.zipfoot"}));
    EXPECT_EQ(testing::read_text(folders.levels / "ROOF.zipfoot"), write_level(changed));
}

// After a rename, the level's old file is gone and only the file for the new name remains.
TEST_F(Store, ARenamedLevelMovesToItsNewFile) {
    LevelFile level = level_named("ROOF", "0000aaaa");
    EXPECT_FALSE(save_level(folders, level));
    level.name = "TOP";
    EXPECT_FALSE(save_level(folders, level));
    EXPECT_EQ(names_in(folders.levels), (std::vector<std::string>{"TOP.zipfoot"}));
    EXPECT_EQ(testing::read_text(folders.levels / "TOP.zipfoot"), write_level(level));
}

// A non-level file in the way keeps its text, and a folder in the way is skipped, so the level
// lands in ROOF-3.
TEST_F(Store, AFileOfAnotherKindInTheWayIsPassedOver) {
    put("levels/ROOF.zipfoot", "my notes");
    fs::create_directories(folders.levels / "ROOF-2.zipfoot");
    const LevelFile level = level_named("ROOF", "0000aaaa");
    EXPECT_FALSE(save_level(folders, level));
    EXPECT_EQ(testing::read_text(folders.levels / "ROOF.zipfoot"), "my notes");
    EXPECT_EQ(testing::read_text(folders.levels / "ROOF-3.zipfoot"), write_level(level));
}

// When the write fails, the old ROOF.zipfoot keeps its earlier content and no extra file is left.
// The same save then succeeds once the folder is back.
TEST_F(Store, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    LevelFile level = level_named("ROOF", "0000aaaa");
    EXPECT_FALSE(save_level(folders, level));
    // The levels folder is away and a file stands in its place: the write fails.
    const fs::path away = root / "levels-away";
    fs::rename(folders.levels, away);
    put("levels", "a file in the way");
    LevelFile changed = level;
    changed.darts = 2;
    EXPECT_EQ(save_level(folders, changed), "CAN'T WRITE THE FILE");
    fs::remove(folders.levels);
    fs::rename(away, folders.levels);
    EXPECT_EQ(testing::read_text(folders.levels / "ROOF.zipfoot"), write_level(level));
    EXPECT_EQ(names_in(folders.levels), (std::vector<std::string>{"ROOF.zipfoot"}));
    EXPECT_FALSE(save_level(folders, changed));
    EXPECT_EQ(names_in(folders.levels), (std::vector<std::string>{"ROOF.zipfoot"}));
}

TEST_F(Store, AReadOnlyFolderCantBeWritten) {
    LevelFile level = level_named("ROOF", "0000aaaa");
    EXPECT_FALSE(save_level(folders, level));
    fs::permissions(folders.levels, fs::perms::owner_read | fs::perms::owner_exec);
    // On systems where the owner's permissions don't bind, as for root, the folder stays writable
    // and the test is skipped.
    if (folder_is_writable(folders.levels)) GTEST_SKIP() << "permissions do not bind this user";
    level.darts = 1;
    EXPECT_EQ(save_level(folders, level), "CAN'T WRITE THE FILE");
    EXPECT_EQ(std::get<std::string>(export_level(folders, level)), "CAN'T WRITE THE FILE");
    EXPECT_EQ(delete_level(folders, level), "CAN'T DELETE IT");
}

// Saving and exporting fail with a message, and folders.levels still names the same path
// afterwards.
TEST_F(Store, ALevelsFolderThatIsAFileCantBeWritten) {
    put("levels", "a file");
    EXPECT_EQ(save_level(folders, level_named("ROOF", "0000aaaa")), "CAN'T WRITE THE FILE");
    EXPECT_EQ(std::get<std::string>(export_level(folders, level_named("ROOF", "0000aaaa"))),
              "CAN'T WRITE THE FILE");
    EXPECT_EQ(folders.levels, root / "levels");
}

// With the levels folder a plain file, the save goes into the backup folder, and loading marks
// that id as in backup. Export falls back to the first listed folder's Export subfolder.
TEST_F(Store, WhenTheLevelsFolderFailsTheBackupFolderTakesTheLevel) {
    put("levels", "a file");
    folders.backup = root / "backup";
    const LevelFile level = level_named("ROOF", "0000aaaa");
    EXPECT_FALSE(save_level(folders, level));
    EXPECT_EQ(testing::read_text(root / "backup" / "ROOF.zipfoot"), write_level(level));
    // The levels folder is still where the next save goes first.
    EXPECT_EQ(folders.levels, root / "levels");
    const LoadedLevels loaded = load_level_folders(folders);
    EXPECT_EQ(loaded.levels, std::vector<LevelFile>{level});
    EXPECT_EQ(loaded.in_backup, std::set<std::string>{"0000aaaa"});

    LevelFolders exporting{root / "backup2", std::nullopt, root / "levels"};
    const auto exported = export_level(exporting, level);
    ASSERT_TRUE(std::holds_alternative<fs::path>(exported));
    EXPECT_EQ(std::get<fs::path>(exported), root / "backup2" / "Export" / "ROOF.zipfoot");
    EXPECT_EQ(exporting.levels, root / "levels");
}

// Levels in the Documents folder and in the backup folder, side by side.
class TwoFolders : public Store {
  protected:
    // Only the backup path is set; put creates each folder as files are written.
    void SetUp() override { folders.backup = root / "backup"; }
    // Back-dates the file's modification time by the given hours from now.
    void written(const fs::path& file, std::chrono::hours ago) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - ago);
    }
};

TEST_F(TwoFolders, BothAreListedAndTheBackupOnesKnown) {
    const LevelFile attic = level_named("ATTIC", "000000aa");
    const LevelFile sym = level_named("SYM", "000000bb");
    put_level("levels/attic.zipfoot", attic);
    put_level("backup/sym.zipfoot", sym);
    put("backup/notes.zipfoot", "zipfoot-level 1\nname\n");
    LoadedLevels loaded = load_level_folders(folders);
    EXPECT_EQ(loaded.levels, (std::vector<LevelFile>{attic, sym}));
    EXPECT_EQ(loaded.in_backup, std::set<std::string>{"000000bb"});
    ASSERT_EQ(loaded.faults.size(), 1u);
    EXPECT_EQ(loaded.faults[0].message, "A LINE IS MISSING: ID");
    EXPECT_EQ(find_level_file(folders, "000000bb"), root / "backup/sym.zipfoot");
    // New ids are free in both.
    std::uint64_t state = 7;
    EXPECT_NE(new_level_id(folders, state), "000000bb");
    // Saved where the levels folder takes it, the level moves back there:
    // one level, one file.
    EXPECT_FALSE(save_level(folders, sym));
    EXPECT_EQ(names_in(root / "levels"),
              (std::vector<std::string>{"SYM.zipfoot", "attic.zipfoot"}));
    EXPECT_EQ(names_in(root / "backup"), std::vector<std::string>{"notes.zipfoot"});
    loaded = load_level_folders(folders);
    EXPECT_EQ(loaded.levels, (std::vector<LevelFile>{attic, sym}));
    EXPECT_TRUE(loaded.in_backup.empty());
}

// For one id in both folders, the newer modification time wins. Backup at 1 hour old beats levels
// at 2, so the level counts as in backup. Back-dated to 3 hours, the levels copy wins instead.
TEST_F(TwoFolders, OfOneLevelInBothTheFileWrittenLastIsTheLevel) {
    const LevelFile older = level_named("ROOF", "0000aaaa");
    LevelFile newer = older;
    newer.darts = 2;
    const fs::path in_levels = put_level("levels/roof.zipfoot", older);
    const fs::path in_backup = put_level("backup/roof.zipfoot", newer);
    written(in_levels, std::chrono::hours(2));
    written(in_backup, std::chrono::hours(1));
    LoadedLevels loaded = load_level_folders(folders);
    EXPECT_EQ(loaded.levels, std::vector<LevelFile>{newer});
    EXPECT_EQ(loaded.in_backup, std::set<std::string>{"0000aaaa"});
    EXPECT_TRUE(loaded.faults.empty());
    EXPECT_EQ(find_level_file(folders, "0000aaaa"), in_backup);
    written(in_backup, std::chrono::hours(3));
    loaded = load_level_folders(folders);
    EXPECT_EQ(loaded.levels, std::vector<LevelFile>{older});
    EXPECT_TRUE(loaded.in_backup.empty());
    EXPECT_EQ(find_level_file(folders, "0000aaaa"), in_levels);
    // Deleting the level takes both versions, so the older can't come back.
    EXPECT_FALSE(delete_level(folders, older));
    EXPECT_FALSE(fs::exists(in_levels));
    EXPECT_FALSE(fs::exists(in_backup));
    EXPECT_EQ(delete_level(folders, older), "CAN'T DELETE IT");
}

// A name is taken only by another id, and an empty name counts as UNTITLED. The free name gets the
// next number, so ROOF becomes ROOF 3 because ROOF 2 exists. The suffix is kept within 20
// characters: "ABCDEFGHIJKLMNOPQRST" is cut to 18 characters plus " 2". "ABCDEFGHIJKLMNOPQ ST" cut
// to 18 ends in a space, which is dropped, giving 19.
TEST(LevelNames, NoTwoLevelsShareANameAsShown) {
    auto named = [](const std::string& name, const std::string& id) {
        LevelFile level = new_level(id, "AB");
        level.name = name;
        return level;
    };
    const std::vector<LevelFile> loaded = {
        named("ROOF", "000000aa"), named("ROOF 2", "000000bb"), named("", "000000cc"),
        named("ABCDEFGHIJKLMNOPQRST", "000000dd"), named("ABCDEFGHIJKLMNOPQ ST", "000000ee")};
    const struct {
        LevelFile level;
        bool taken;
        const char* free;
    } cases[] = {
        {named("ROOF", "000000aa"), false, "ROOF"},  // its own name
        {named("ROOF", "00000001"), true, "ROOF 3"},
        {named("TOP", "00000001"), false, "TOP"},
        {named("", "00000001"), true, "UNTITLED 2"},
        {named("UNTITLED", "00000001"), true, "UNTITLED 2"},
        {named("ABCDEFGHIJKLMNOPQRST", "00000001"), true, "ABCDEFGHIJKLMNOPQR 2"},
        {named("ABCDEFGHIJKLMNOPQ ST", "00000001"), true, "ABCDEFGHIJKLMNOPQ 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(level_name_taken(loaded, c.level), c.taken) << c.level.name;
        EXPECT_EQ(free_level_name(loaded, c.level), c.free) << c.level.name;
    }
}

// The Export subfolder is not read back as levels, so load_levels still finds none.
TEST_F(Store, ExportWritesTheLevelUnchangedIntoTheExportFolder) {
    LevelFile level = level_named("ROOF TOP", "0000aaaa");
    level.beaten = true;
    const auto exported = export_level(folders, level);
    ASSERT_TRUE(std::holds_alternative<fs::path>(exported));
    EXPECT_EQ(std::get<fs::path>(exported), folders.levels / "Export" / "ROOF-TOP.zipfoot");
    EXPECT_EQ(testing::read_text(std::get<fs::path>(exported)), write_level(level));
    // Exporting again replaces its own export.
    EXPECT_EQ(std::get<fs::path>(export_level(folders, level)), std::get<fs::path>(exported));
    EXPECT_TRUE(load_levels(folders).empty());
}

// The file is found by the level's id, whatever its name, and a second delete finds nothing.
TEST_F(Store, DeleteFindsTheFileById) {
    const LevelFile level = level_named("ROOF", "0000aaaa");
    put_level("levels/whatever.zipfoot", level);
    EXPECT_FALSE(delete_level(folders, level));
    EXPECT_FALSE(fs::exists(folders.levels / "whatever.zipfoot"));
    EXPECT_EQ(delete_level(folders, level), "CAN'T DELETE IT");
}

// copy advances alongside state, so after one new_level_id both states match. Calling expected_id
// again yields the third and fourth draws, which is what the retry after the taken id uses.
TEST_F(Store, NewIdsComeFromTheGeneratorAndAreNotTaken) {
    // Two draws, bits 32 to 47 of each, as four hexadecimal digits each.
    std::uint64_t copy = 7;
    auto expected_id = [&copy] {
        const auto first = static_cast<unsigned>((xorshift_next(copy) >> 32) & 0xFFFF);
        const auto second = static_cast<unsigned>((xorshift_next(copy) >> 32) & 0xFFFF);
        char text[9];
        std::snprintf(text, sizeof text, "%04x%04x", first, second);
        return std::string(text);
    };
    std::uint64_t state = 7;
    const std::string id = new_level_id(folders, state);
    EXPECT_EQ(id, expected_id());
    EXPECT_EQ(state, copy);
    // The same draws again find that id taken and draw on.
    put_level("levels/taken.zipfoot", level_named("TAKEN", id));
    state = 7;
    EXPECT_EQ(new_level_id(folders, state), expected_id());
}

// A copy needs a non-empty name not held by another level. It keeps beaten and author but gets a
// fresh id, and is saved under the stem of its new name.
TEST_F(Store, CopyNeedsANewNameAndGetsANewId) {
    LevelFile level = level_named("ROOF", "0000aaaa");
    level.beaten = true;
    EXPECT_FALSE(save_level(folders, level));
    std::uint64_t state = 99;
    const std::vector<LevelFile> loaded = load_levels(folders);
    EXPECT_EQ(std::get<std::string>(copy_level(folders, loaded, level, "", state)),
              "TYPE A NAME FOR THE COPY");
    EXPECT_EQ(std::get<std::string>(copy_level(folders, loaded, level, "ROOF", state)),
              "A LEVEL HAS THAT NAME");
    const auto copied = copy_level(folders, loaded, level, "ROOF TWO", state);
    ASSERT_TRUE(std::holds_alternative<LevelFile>(copied));
    const LevelFile& copy = std::get<LevelFile>(copied);
    EXPECT_NE(copy.id, level.id);
    EXPECT_TRUE(copy.beaten);
    EXPECT_EQ(copy.author, "AB");
    EXPECT_EQ(load_levels(folders).size(), 2u);
    EXPECT_EQ(testing::read_text(folders.levels / "ROOF-TWO.zipfoot"), write_level(copy));
}

}  // namespace
}  // namespace zipfoot
