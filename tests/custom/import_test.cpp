// Importing levels: the record of imported downloads, and the import screen
// end to end on temporary folders standing in for Downloads and the import
// folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>

#include "custom/import_record.h"
#include "custom/import_screen.h"
#include "custom/level_store.h"
#include "records/record_file.h"
#include "render/custom_screens.h"
#include "support/custom_levels.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

TEST(Fnv1a, ThePublishedValues) {
    EXPECT_EQ(fnv1a(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a("foobar"), 0x85944171f73967e8ULL);
}

TEST(ImportedRecord, ReadsHashesAndSkipsTheRest) {
    const std::string text =
        "00000000000000ff\n"
        "  +1A  \r\n"
        "\n"
        "0123456789abcdef0\n"  // 17 digits
        "xyz\n"
        "12 34\n"
        "+\n"
        "\xFF\xFE\n"
        "FFFFFFFFFFFFFFFF";
    // Each line is trimmed of spaces and a trailing CR and may carry a leading plus. Only lines of
    // one to sixteen hex digits count, so the 17-digit line, "xyz", "12 34", the lone "+" and the
    // raw bytes are dropped. The last line is read though no newline ends it, up to the largest
    // 64-bit value.
    EXPECT_EQ(parse_imported(text), (std::set<std::uint64_t>{0xFF, 0x1A, 0xFFFFFFFFFFFFFFFFULL}));
    const std::set<std::uint64_t> hashes = {1, 0xabcdef0123456789ULL};
    // Each hash is written as sixteen lowercase, zero-padded hex digits and a newline, in the
    // set's ascending order, so 1 becomes "0000000000000001"; parsing that text gives the same set
    // back.
    EXPECT_EQ(format_imported(hashes), "0000000000000001\nabcdef0123456789\n");
    EXPECT_EQ(parse_imported(format_imported(hashes)), hashes);
}

TEST(ImportRowText, CapitalsAndSpacesForTheRest) {
    // Letters are raised to capitals and the space is kept as it is.
    EXPECT_EQ(import_row_text("roof top.zipfoot"), "ROOF TOP.ZIPFOOT");
    // The two-byte sequence after CAF gives a single space, and so does the lone 0xFF byte, while
    // the plain "~" stays, so a space stands for a whole character here.
    EXPECT_EQ(import_row_text("caf\xC3\xA9~\xFF.zipfoot"), "CAF ~ .ZIPFOOT");
    // A name of 40 letters is cut to its first 30.
    EXPECT_EQ(import_row_text(std::string(40, 'a')), std::string(30, 'A'));
}

TEST(FileNameText, BytesStayAndUtf16BecomesUtf8) {
    // Only the part after the last slash is kept, byte for byte.
    EXPECT_EQ(file_name_text("/some/where/roof top.zipfoot"), "roof top.zipfoot");
    EXPECT_EQ(utf16_text(u"caf\u00e9 \u20ac"), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(utf16_text(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // A lone surrogate, either half.
    const std::u16string lone = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00)};
    // Each unpaired surrogate, high or low, becomes the three bytes of the replacement character,
    // and the letters around it are kept.
    EXPECT_EQ(utf16_text(lone),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

// Every test gets fresh temporary folders and a game built on them; temp is declared first so it
// exists before the driver's config is made from it.
class ImportFlow : public ::testing::Test {
  protected:
    testing::TempLevelFolders temp{"import"};
    testing::GameDriver driver{testing::config_with(temp)};
    Game& game = driver.game;

    fs::path levels() const { return temp.folders.levels; }
    fs::path import_folder() const { return levels() / "Import"; }
    // Dereferences the optional Downloads path, so it relies on the temporary folders always
    // giving one.
    fs::path downloads() const { return *temp.folders.downloads; }
    // A tap is followed by ticks so the screen has handled the key before the test looks.
    void press(K key, int ticks = 1) {
        driver.tap(key);
        driver.tick(ticks);
    }
    const ImportScreen& screen() const { return *game.import_screen; }
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const ImportCandidate& c : screen().candidates) names.push_back(c.shown_name);
        return names;
    }
    // The cursor onto the candidate of that name.
    void go_to(const std::string& name) {
        // Row 0 is the import folder's own row and has no candidate, so at least one Down is
        // pressed from there; twenty presses bound the search, and the asserts below end only this
        // helper when the name is not reached.
        for (int i = 0; i < 20 && (!screen().candidate_at_cursor() ||
                                   screen().candidate_at_cursor()->shown_name != name);
             ++i)
            press(K::Down);
        ASSERT_NE(screen().candidate_at_cursor(), nullptr);
        ASSERT_EQ(screen().candidate_at_cursor()->shown_name, name);
    }
    template <typename Step>
    const Step* pending() const {
        // Yields null unless the screen's pending step is exactly the Step type asked for.
        return std::get_if<Step>(&game.import_screen->pending);
    }
};

TEST_F(ImportFlow, OffersTheImportFolderAndNewDownloads) {
    // Four files cover the cases: a good level, one without a start, one with the wrong extension,
    // and one that is not a level at all.
    temp.put(downloads(), "roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    LevelFile no_start = testing::winnable_level("0000bbbb", "NO START");
    no_start.start.reset();
    temp.put(downloads(), "nostart.ZIPFOOT", no_start);
    temp.put(downloads(), "notes.txt", testing::winnable_level("0000cccc", "NOTES"));
    fs::create_directories(import_folder());
    ASSERT_TRUE(write_whole_file(import_folder() / "broken.zipfoot", "not a level"));
    press(K::I);
    ASSERT_EQ(game.screen, Screen::Import);
    EXPECT_TRUE(fs::is_directory(import_folder()));
    // The text file is not listed, and the upper-case extension still matches; the folder files
    // and downloads are sorted together by name.
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"broken.zipfoot", "nostart.ZIPFOOT", "roof.zipfoot"}));
    EXPECT_EQ(*screen().candidates[0].fault(), "NOT A LEVEL OF THIS VERSION");
    EXPECT_EQ(*screen().candidates[1].fault(), "IT NEEDS A START");
    EXPECT_FALSE(screen().candidates[2].fault());
    EXPECT_TRUE(screen().candidates[2].from_downloads);
    EXPECT_FALSE(screen().candidates[0].from_downloads);
    // Choosing a bad file tells why, and changes nothing.
    go_to("nostart.ZIPFOOT");
    press(K::Enter);
    EXPECT_EQ(screen().message, "IT NEEDS A START");
    EXPECT_TRUE(fs::exists(downloads() / "nostart.ZIPFOOT"));
    press(K::Escape);
    EXPECT_EQ(game.screen, Screen::Title);
}

// Covers a download's round trip: preview, cancel, confirm, the record of its hash, and being
// offered again after deletion or change.
TEST_F(ImportFlow, ADownloadIsImportedOnceAndStaysWhereItIs) {
    const LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    const fs::path file = temp.put(downloads(), "roof.zipfoot", level);
    press(K::I);
    go_to("roof.zipfoot");
    press(K::Enter);
    // Enter on a good file first shows a preview rather than importing.
    ASSERT_NE(pending<import_step::Preview>(), nullptr);
    press(K::Escape);
    EXPECT_NE(pending<import_step::None>(), nullptr);
    press(K::Enter);
    // Space confirms the preview as Enter would.
    press(K::Space);
    EXPECT_EQ(screen().message, "IMPORTED ROOF");
    EXPECT_TRUE(screen().last_ok);
    // The list empties because the download's hash is now in the record, although the file itself
    // is left in Downloads.
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(load_levels(temp.folders), std::vector<LevelFile>{level});
    EXPECT_EQ(read_imported(levels()), std::set<std::uint64_t>{fnv1a(testing::read_text(file))});
    // Deleting the imported level offers the download again.
    ASSERT_FALSE(delete_level(temp.folders, level));
    // The list is only rebuilt after IMPORT_RELIST_EVERY ticks, so the test waits that long.
    driver.tick(IMPORT_RELIST_EVERY);
    EXPECT_EQ(shown(), std::vector<std::string>{"roof.zipfoot"});
    go_to("roof.zipfoot");
    press(K::Enter);
    press(K::Enter);
    EXPECT_TRUE(shown().empty());
    // A changed file is a new file.
    LevelFile changed = level;
    // One changed field changes the file text and so its hash, which the record does not hold.
    changed.darts = 1;
    temp.put(downloads(), "roof.zipfoot", changed);
    driver.tick(IMPORT_RELIST_EVERY);
    EXPECT_EQ(shown(), std::vector<std::string>{"roof.zipfoot"});
}

TEST_F(ImportFlow, AnImportFolderFileGoesOnlyOnceItsLevelIsSaved) {
    const LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    const fs::path file = temp.put(import_folder(), "from-tov.zipfoot", level);
    press(K::I);
    go_to("from-tov.zipfoot");
    press(K::Enter);
    // The levels folder can't be written, a file in its place while it is
    // away: the source stays.
    const fs::path away = temp.root / "levels-away";
    // Moving the levels folder away and putting a plain file at its path makes the save fail at
    // the moment of confirming.
    fs::rename(levels(), away);
    testing::write_text(levels(), "a file in the way");
    press(K::Enter);
    EXPECT_EQ(screen().message, "CAN'T WRITE THE FILE");
    EXPECT_FALSE(screen().last_ok);
    fs::remove(levels());
    fs::rename(away, levels());
    EXPECT_TRUE(fs::exists(file));
    driver.tick(IMPORT_RELIST_EVERY);
    go_to("from-tov.zipfoot");
    press(K::Enter);
    press(K::Enter);
    EXPECT_EQ(screen().message, "IMPORTED ROOF");
    // On success a file from the import folder is removed, unlike a download.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(load_levels(temp.folders), std::vector<LevelFile>{level});
    // Files taken from the import folder leave no hash in the record.
    EXPECT_TRUE(read_imported(levels()).empty());
}

TEST_F(ImportFlow, ALevelYouHaveIsReplacedOrKeptBeside) {
    LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    ASSERT_FALSE(save_level(temp.folders, level));
    LevelFile newer = level;
    newer.darts = 2;
    temp.put(import_folder(), "newer.zipfoot", newer);
    press(K::I);
    go_to("newer.zipfoot");
    press(K::Enter);
    // The second Enter confirms the preview; because a level with the same id is saved, a
    // duplicate question appears in place of an import.
    press(K::Enter);
    ASSERT_NE(pending<import_step::Duplicate>(), nullptr);
    press(K::Escape);
    EXPECT_NE(pending<import_step::None>(), nullptr);
    press(K::Enter);
    press(K::Enter);
    // The third Enter takes the first answer, which replaces the saved level.
    press(K::Enter);  // REPLACE IT
    EXPECT_EQ(load_levels(temp.folders), std::vector<LevelFile>{newer});

    temp.put(import_folder(), "again.zipfoot", newer);
    driver.tick(IMPORT_RELIST_EVERY);
    go_to("again.zipfoot");
    press(K::Enter);
    press(K::Enter);
    press(K::Down);
    // Down moves to the second answer, which keeps both levels.
    press(K::Enter);  // KEEP BOTH
    const std::vector<LevelFile> loaded = load_levels(temp.folders);
    ASSERT_EQ(loaded.size(), 2u);
    // Keeping both gives the new level an id of its own, while its contents match.
    EXPECT_NE(loaded[0].id, loaded[1].id);
    EXPECT_EQ(loaded[0].darts, 2);
    EXPECT_EQ(loaded[1].darts, 2);
}

TEST_F(ImportFlow, AFileDroppedInIsListedWithinSixtyUpdatesAndTheCursorStays) {
    temp.put(import_folder(), "b.zipfoot", testing::winnable_level("0000bbbb", "B"));
    press(K::I);
    // Row 1 is the first candidate, after the import folder's row.
    press(K::Down);
    ASSERT_EQ(screen().candidate_at_cursor()->shown_name, "b.zipfoot");
    temp.put(import_folder(), "a.zipfoot", testing::winnable_level("0000aaaa", "A"));
    // The predicate is polled for up to IMPORT_RELIST_EVERY ticks, the longest a relist may take.
    ASSERT_TRUE(
        driver.tick_until([](const Game& g) { return g.import_screen->candidates.size() == 2; },
                          IMPORT_RELIST_EVERY));
    // a.zipfoot sorts in front of b.zipfoot, so the cursor follows its file to row 2 rather than
    // staying at row 1.
    EXPECT_EQ(screen().candidate_at_cursor()->shown_name, "b.zipfoot");
}

TEST_F(ImportFlow, TheFirstRowShowsTheImportFolder) {
    press(K::I);
    EXPECT_EQ(screen().cursor, 0u);
    // Enter on row 0 asks the system to open the import folder; the temporary folders record what
    // was opened.
    press(K::Enter);
    EXPECT_EQ(temp.opened, std::vector<fs::path>{import_folder()});
    EXPECT_TRUE(screen().message.empty());
    // With opening set to fail, the screen tells the player where to look.
    temp.open_fails = true;
    press(K::Space);
    EXPECT_EQ(screen().message, "CAN'T OPEN IT - LOOK IN DOCUMENTS");
}

TEST_F(ImportFlow, FoldersThatCantBeMadeAreSaid) {
    fs::create_directories(levels());
    // A plain file at the import folder's path stops the folder being made.
    ASSERT_TRUE(write_whole_file(import_folder(), "a file"));
    press(K::I);
    EXPECT_EQ(screen().message, "CAN'T MAKE THE FOLDER");
    press(K::Escape);
    fs::remove(import_folder());
    fs::remove(levels());
    // With the levels folder itself blocked and no backup, the message differs from the one for
    // the import folder.
    ASSERT_TRUE(write_whole_file(levels(), "a file"));
    press(K::I);
    EXPECT_EQ(screen().message, "CAN'T WRITE THE FILE");
}

TEST_F(ImportFlow, TheListIsSortedByWhatItShows) {
    const char* files[] = {"UPPER.ZIPFOOT", "LLLL.zipfoot", "b.zipfoot", "a file.zipfoot"};
    for (int i = 0; i < 4; ++i) {
        // Each level gets its own id, "00000000" to "00000003", so all four are distinct files to
        // offer.
        temp.put(downloads(), files[i],
                 testing::winnable_level("0000000" + std::to_string(i), "ROOF"));
    }
    press(K::I);
    // The order ignores case: "a file" < "b" < "LLLL" < "UPPER", though a plain byte order would
    // put the capitals first.
    EXPECT_EQ(shown(), (std::vector<std::string>{"a file.zipfoot", "b.zipfoot", "LLLL.zipfoot",
                                                 "UPPER.ZIPFOOT"}));
}

TEST_F(ImportFlow, TheCursorStaysOnItsFileWhenAnotherHasItsName) {
    // Two candidates with the same shown name, one in each folder, so only their paths tell them
    // apart.
    temp.put(import_folder(), "same.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    temp.put(downloads(), "same.zipfoot", testing::winnable_level("0000bbbb", "TOP"));
    press(K::I);
    press(K::Down);
    press(K::Down);
    ASSERT_EQ(screen().cursor, 2u);
    const fs::path chosen = screen().candidate_at_cursor()->path;
    driver.tick(IMPORT_RELIST_EVERY);
    // After a relist the cursor stays on the file with the chosen path, not merely on a row with
    // the same name.
    EXPECT_EQ(screen().cursor, 2u);
    EXPECT_EQ(screen().candidate_at_cursor()->path, chosen);
}

TEST_F(ImportFlow, AFileThatChangedDuringThePreviewIsKeptAndOfferedAgain) {
    const LevelFile first = testing::winnable_level("0000aaaa", "ROOF");
    const fs::path file = temp.put(import_folder(), "roof.zipfoot", first);
    press(K::I);
    go_to("roof.zipfoot");
    press(K::Enter);
    ASSERT_NE(pending<import_step::Preview>(), nullptr);
    const LevelFile second = testing::winnable_level("0000aaaa", "VERSION TWO");
    // The file is rewritten while its preview is showing.
    temp.put(import_folder(), "roof.zipfoot", second);
    press(K::Enter);
    // What was shown is imported; the new version stays to be offered.
    EXPECT_EQ(screen().message, "IMPORTED ROOF");
    EXPECT_EQ(load_levels(temp.folders), std::vector<LevelFile>{first});
    // The changed file is not removed, since its contents are no longer what was imported.
    EXPECT_EQ(testing::read_text(file), write_level(second));
    driver.tick(IMPORT_RELIST_EVERY);
    ASSERT_EQ(shown(), std::vector<std::string>{"roof.zipfoot"});
    ASSERT_FALSE(screen().candidates[0].fault());
    // The relist reads the file again and offers its second version.
    EXPECT_EQ(std::get<LevelFile>(screen().candidates[0].result).name, "VERSION TWO");
}

TEST_F(ImportFlow, ALevelImportedWhenItsRecordCantBeWrittenIsSaidToBeImported) {
    const LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    temp.put(downloads(), "roof.zipfoot", level);
    // A folder at the record's path makes writing the record fail while the level itself is saved.
    fs::create_directories(levels() / "imported.txt");  // a folder where the record goes
    press(K::I);
    go_to("roof.zipfoot");
    press(K::Enter);
    press(K::Enter);
    EXPECT_EQ(screen().message, "IMPORTED ROOF");
    EXPECT_TRUE(screen().last_ok);
    EXPECT_EQ(load_levels(temp.folders), std::vector<LevelFile>{level});
    // Not offered again while the game runs.
    driver.tick(IMPORT_RELIST_EVERY);
    // The hash is still remembered in memory, so the download is not listed again in this run.
    EXPECT_TRUE(shown().empty());
}

TEST_F(ImportFlow, AnImportedLevelGetsANameNoOtherLevelHas) {
    const LevelFile level = testing::winnable_level("0000aaaa", "GOOD ONE");
    ASSERT_FALSE(save_level(temp.folders, level));
    LevelFile same_id = level;
    same_id.darts = 2;
    temp.put(import_folder(), "again.zipfoot", same_id);
    temp.put(import_folder(), "other.zipfoot", testing::winnable_level("0000bbbb", "GOOD ONE"));
    press(K::I);
    go_to("again.zipfoot");
    press(K::Enter);
    // The id is taken, so after the preview the duplicate question comes up.
    press(K::Enter);
    press(K::Down);
    press(K::Enter);  // KEEP BOTH
    // Keeping both with the same name appends " 2" to the new level's name.
    EXPECT_EQ(screen().message, "IMPORTED GOOD ONE 2");
    go_to("other.zipfoot");
    press(K::Enter);
    // A different id asks no question, but the name is still made unique, and " 3" is the next
    // free suffix.
    press(K::Enter);
    EXPECT_EQ(screen().message, "IMPORTED GOOD ONE 3");
    std::vector<std::string> names;
    for (const LevelFile& loaded : load_levels(temp.folders)) names.push_back(loaded.name);
    EXPECT_EQ(names, (std::vector<std::string>{"GOOD ONE", "GOOD ONE 2", "GOOD ONE 3"}));
}

TEST(ImportBackup, TheBackupFolderServesWhenTheLevelsFolderCantBeMade) {
    testing::TempLevelFolders temp("import_backup");
    // A plain file at the levels path stops the levels folder being made.
    ASSERT_TRUE(write_whole_file(temp.folders.levels, "a file"));
    temp.folders.backup = temp.root / "Backup";
    testing::GameDriver driver(testing::config_with(temp));
    driver.tap(K::I);
    driver.tick();
    // Falling back to the backup folder is not reported as a fault.
    EXPECT_TRUE(driver.game.import_screen->message.empty());
    EXPECT_TRUE(fs::is_directory(temp.root / "Backup" / "Import"));
    EXPECT_EQ(driver.game.import_screen->import_folder, temp.root / "Backup" / "Import");
    // Saves still try the levels folder first.
    EXPECT_EQ(driver.game.places.folders()->levels, temp.folders.levels);
}

// The game looks at the folders on a worker thread: while a look is under
// way, keys are answered on the next tick, and the list follows when the
// worker answers.
TEST(ImportInBackground, KeysAreAnsweredOnTheNextTickWhileTheFoldersAreLookedAt) {
    // Three downloads give the look something to list.
    testing::TempLevelFolders temp("import_background");
    for (int i = 0; i < 3; ++i) {
        temp.put(*temp.folders.downloads, "level" + std::to_string(i) + ".zipfoot",
                 testing::winnable_level("0000000" + std::to_string(i), "ROOF"));
    }
    // The worker stops at the start of a look while `hold` is set.
    std::mutex mutex;
    std::condition_variable changed;
    int looks = 0;
    bool hold = false;
    // Sets `hold` and says how many looks had started by then.
    auto set_hold = [&](bool on) {
        int started = 0;
        {
            const std::lock_guard lock(mutex);
            hold = on;
            started = looks;
        }
        changed.notify_all();
        return started;
    };
    auto wait_for_looks = [&](int count) {
        std::unique_lock lock(mutex);
        // Waits at most thirty seconds and returns false if fewer looks had started by then.
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return looks >= count; });
    };
    GameConfig config = testing::config_with(temp);
    // The hook runs at the start of each look on the worker thread: it counts the look, wakes the
    // test, and blocks while hold is set.
    config.places.look_in_background([&] {
        std::unique_lock lock(mutex);
        ++looks;
        changed.notify_all();
        changed.wait(lock, [&] { return !hold; });
    });
    testing::GameDriver driver(std::move(config));
    // Let the worker go whatever happens, before the game is closed.
    struct Release {
        std::function<void()> go;
        ~Release() { go(); }
    } release{[&] { set_hold(false); }};
    const auto& screen = driver.game.import_screen;

    // No look has started before the screen is opened.
    ASSERT_EQ(set_hold(true), 0);
    driver.tap(KeyCode::I);
    driver.tick();
    ASSERT_TRUE(wait_for_looks(1));
    // Nothing is known yet, and the screen goes on.
    EXPECT_FALSE(screen->listed);
    EXPECT_TRUE(screen->candidates.empty());
    driver.tap(KeyCode::Down);
    driver.tick();
    // With no candidates known, Down has no row to move to.
    EXPECT_EQ(screen->cursor, 0u);  // only the import folder's row so far
    set_hold(false);
    // The tick bound is only a large ceiling; the wait ends as soon as the worker's answer is
    // listed.
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.import_screen->listed; }, 1 << 24));
    EXPECT_EQ(screen->candidates.size(), 3u);

    // The next look is held as it starts: every key is answered at once.
    const int started = set_hold(true);
    driver.tick(IMPORT_RELIST_EVERY);
    ASSERT_TRUE(wait_for_looks(started + 1));
    // While that look is held, the keys move over the three candidates from the previous look.
    for (std::size_t row = 1; row <= 3; ++row) {
        driver.tap(KeyCode::Down);
        driver.tick();
        EXPECT_EQ(screen->cursor, row);
    }
    driver.tap(KeyCode::Enter);
    driver.tick();
    EXPECT_NE(std::get_if<import_step::Preview>(&screen->pending), nullptr);
    driver.tap(KeyCode::Escape);
    driver.tick();
    EXPECT_NE(std::get_if<import_step::None>(&screen->pending), nullptr);
    set_hold(false);
}

// A file is read once, and again only when it changed: a look at a folder
// as it was reads nothing.
TEST(ImportCatalogue, ReadsAFileOnlyWhenItIsNewOrChanged) {
    testing::TempLevelFolders temp("import_catalogue");
    const fs::path downloads = *temp.folders.downloads;
    // More files than a look checks in turn while the folder stays as it is.
    constexpr int FILES = 600;
    for (int i = 0; i < FILES; ++i) {
        char id[9];
        // The id is i + 1 as eight hex digits, which with the terminating zero fills the nine
        // bytes.
        std::snprintf(id, sizeof id, "%08x", i + 1);
        temp.put(downloads, "level" + std::to_string(i) + ".zipfoot",
                 testing::winnable_level(id, "ROOF"));
    }
    const ImportLook look{
        {temp.folders.levels / "Import"}, downloads, {temp.folders.levels}, {}, {}};
    // A stop flag that is never raised, so each look runs to its end.
    const std::atomic<bool> never = false;
    // Long after the files were written: every stamp can be trusted.
    ImportCatalogue catalogue([] { return std::numeric_limits<std::int64_t>::max(); });
    ASSERT_TRUE(catalogue.look(look, never));
    // files_read counts the files read in the latest look only; the first look reads all of them.
    EXPECT_EQ(catalogue.files_read(), std::size_t{FILES});
    EXPECT_EQ(catalogue.offered().size(), std::size_t{FILES});
    const std::uint64_t mark = catalogue.offer_mark();
    ASSERT_TRUE(catalogue.look(look, never));
    // An unchanged folder needs no reads, and the offer mark stays the same because the offered
    // set did not change.
    EXPECT_EQ(catalogue.files_read(), 0u);
    EXPECT_EQ(catalogue.offer_mark(), mark);

    // A new file changes the folder: it alone is read, at the next look.
    temp.put(downloads, "new.zipfoot", testing::winnable_level("0000ffff", "NEW"));
    ASSERT_TRUE(catalogue.look(look, never));
    EXPECT_EQ(catalogue.files_read(), 1u);
    EXPECT_EQ(catalogue.offered().size(), std::size_t{FILES} + 1);
    // Adding a file changes the offered set, so the mark moves.
    EXPECT_NE(catalogue.offer_mark(), mark);

    // A file written over in place leaves the folder as it was: it is found
    // in turn, within a few looks, and read again.
    LevelFile changed = testing::winnable_level("00000100", "CHANGED");
    testing::write_text(downloads / "level255.zipfoot", write_level(changed));
    std::size_t read = 0;
    // Up to eight looks are allowed for the rewritten file to come up in turn.
    for (int i = 0; i < 8 && read == 0; ++i) {
        ASSERT_TRUE(catalogue.look(look, never));
        read = catalogue.files_read();
    }
    EXPECT_EQ(read, 1u);
    const auto offered = catalogue.offered();
    const auto found = std::find_if(offered.begin(), offered.end(), [&](const ImportCandidate* c) {
        return c->shown_name == "level255.zipfoot";
    });
    ASSERT_NE(found, offered.end());
    EXPECT_EQ(std::get<LevelFile>((*found)->result).name, "CHANGED");
    // Told to stop, a look ends at once.
    const std::atomic<bool> stop = true;
    // A fresh catalogue with the stop flag already set returns false from its look.
    EXPECT_FALSE(ImportCatalogue().look(look, stop));
}

// The system's file times are coarse: a file written again, or a folder
// given a file, within the same few milliseconds keeps its stamp. Until a
// stamp is two seconds old the file is read again and the folder listed
// whole at every look.
TEST(ImportCatalogue, AStampTooRecentToTrustIsLookedAtAgain) {
    testing::TempLevelFolders temp("import_catalogue_recent");
    const fs::path downloads = *temp.folders.downloads;
    temp.put(downloads, "roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    const ImportLook look{
        {temp.folders.levels / "Import"}, downloads, {temp.folders.levels}, {}, {}};
    const std::atomic<bool> never = false;
    // The clock is fixed at the real time right after the file was written, so its stamp counts as
    // too recent.
    std::int64_t now = os::stamp_clock_now();
    ImportCatalogue catalogue([&] { return now; });
    ASSERT_TRUE(catalogue.look(look, never));
    EXPECT_EQ(catalogue.files_read(), 1u);
    ASSERT_TRUE(catalogue.look(look, never));
    // The stamp is still too recent, so the second look reads the file again.
    EXPECT_EQ(catalogue.files_read(), 1u);

    // Settled: read once more with its stamp trusted from then on.
    now += 3 * os::STAMP_TICKS_PER_SECOND;
    ASSERT_TRUE(catalogue.look(look, never));
    // The first look after settling reads the file once more; later looks trust its stamp.
    EXPECT_EQ(catalogue.files_read(), 1u);
    ASSERT_TRUE(catalogue.look(look, never));
    EXPECT_EQ(catalogue.files_read(), 0u);
    EXPECT_EQ(catalogue.offered().size(), 1u);
}

TEST(ImportNowhere, WithoutFoldersTheScreenSaysSo) {
    // A driver built with no config has no folders to keep levels in.
    testing::GameDriver driver;
    driver.tap(K::I);
    driver.tick();
    EXPECT_EQ(driver.game.import_screen->message, "NOWHERE TO KEEP LEVELS");
    EXPECT_TRUE(driver.game.import_screen->candidates.empty());
    driver.tap(K::Enter);
    driver.tick();
    // With no folder, Enter on row 0 has nothing it can open.
    EXPECT_EQ(driver.game.import_screen->message, "CAN'T OPEN IT - LOOK IN DOCUMENTS");
}

class ImportPictures : public ImportFlow {
  protected:
    void save(const std::string& name) { testing::save_screen(game, name); }
};

TEST_F(ImportPictures, LookAtTheListThePreviewAndTheDuplicateQuestion) {
    LevelFile level = testing::winnable_level("2c3d4e5f", "THE ROOF GARDEN TOP!");
    level.author = "QXV";
    level.pieces.push_back({64, 136, PieceKind::Ladder});
    level.pieces.push_back({160, 150, PieceKind::UpRope});
    level.pieces.push_back({120, 140, PieceKind::DownRope});
    // Walkway pieces every 8 units from x 40 to 224, twenty-four in all.
    for (std::int32_t x = 40; x <= 224; x += 8)
        level.pieces.push_back({x, 144, PieceKind::Walkway});
    level.bombs.push_back({240, 130});
    level.fliers = {{208, 60}, {112, 60}};
    temp.put(import_folder(), "from-tov.zipfoot", level);
    fs::create_directories(import_folder());
    ASSERT_TRUE(write_whole_file(import_folder() / "broken.zipfoot", "not a level"));
    press(K::I);
    // One Down puts the cursor on broken.zipfoot, which sorts before from-tov.zipfoot, so the
    // saved list picture shows a faulty row under the cursor.
    press(K::Down);
    save("import");
    press(K::Down);
    press(K::Enter);
    save("import_preview");
    // Saving the same level now, before confirming, makes the next Enter ask the duplicate
    // question.
    ASSERT_FALSE(save_level(temp.folders, level));
    press(K::Enter);
    save("import_duplicate");
}

}  // namespace
}  // namespace zipfoot
