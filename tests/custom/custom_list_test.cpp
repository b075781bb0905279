// The custom level list in the game: build and play modes, its menu of
// actions, copying, deleting, exporting, playing one level and marking it
// beaten, and the custom levels of the climbs.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "custom/level_store.h"
#include "records/record_file.h"
#include "support/custom_levels.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

// A playable level with its start removed. PLAY is refused for it, and it is left out where only
// playable levels are listed.
LevelFile without_start(const std::string& id, const std::string& name) {
    LevelFile level = testing::winnable_level(id, name);
    level.start.reset();
    return level;
}

// The same fixture pattern as the builder tests: temporary folders first, then a driver configured
// to use them.
class CustomListFlow : public ::testing::Test {
  protected:
    testing::TempLevelFolders temp{"custom_list"};
    testing::GameDriver driver{testing::config_with(temp)};
    Game& game = driver.game;
    fs::path levels() const { return temp.folders.levels; }

    void press(K key, int ticks = 1) {
        driver.tap(key);
        driver.tick(ticks);
    }
    const CustomList& list() const { return *game.custom_list; }
    // Returns null when the list shows a different dialog, so a test can check which one is open
    // by comparing with null.
    template <typename Menu>
    const Menu* menu() const {
        return std::get_if<Menu>(&game.custom_list->menu);
    }
    void put(const std::string& file, const LevelFile& level) { temp.put(levels(), file, level); }
    // From the title into the list in build mode, the cursor on a row.
    void open_on_row(std::size_t row) {
        press(K::B);
        for (std::size_t i = 0; i < row; ++i) press(K::Down);
    }
    // From the title: the first level's PLAY, which asks for the players.
    void play_first_level() {
        open_on_row(1);
        press(K::Enter);
        press(K::Up);  // PLAY
        press(K::Enter);
    }
    // On the players' question: one player, the level started, then Shift+L
    // over it. True when the level menu shows.
    bool open_level_menu_over_play() {
        press(K::Digit1);
        press(K::Enter);
        if (game.screen != Screen::Playing) return false;
        driver.hold(K::LeftShift);
        press(K::L);
        driver.release_all();
        return game.screen == Screen::LevelMenu;
    }
    // Plays the level from the game's GetReady to its end, holding RIGHT.
    bool win_level() {
        // Up to 5 frames to reach GetReady, then Enter, then up to 600 frames holding RIGHT to
        // reach the end.
        if (!driver.tick_until([](const Game& g) { return g.screen == Screen::GetReady; }, 5))
            return false;
        press(K::Enter);
        driver.hold(K::Right);
        const bool won =
            driver.tick_until([](const Game& g) { return g.screen == Screen::LevelComplete; }, 600);
        driver.release_all();
        return won;
    }
};

TEST_F(CustomListFlow, BuildModeListsEveryLevelUnderNewLevel) {
    put("b.zipfoot", testing::winnable_level("000000bb", "BRIDGE"));
    put("a.zipfoot", without_start("000000aa", "ATTIC"));
    // A default LevelFile is written as a file that the list does not accept as a level.
    put("bad.zipfoot", LevelFile{});
    press(K::B);
    ASSERT_EQ(game.screen, Screen::CustomList);
    EXPECT_TRUE(list().build_mode);
    // The file that is no level is listed last, with why.
    ASSERT_EQ(list().row_count(), 4u);
    // Row 0 is NEW LEVEL, so it has no level. The level without a start is still listed, because
    // build mode lists every level.
    EXPECT_EQ(list().level_of_row(0), nullptr);
    EXPECT_EQ(list().level_of_row(1)->name, "ATTIC");
    EXPECT_EQ(list().level_of_row(2)->name, "BRIDGE");
    EXPECT_EQ(list().level_of_row(3), nullptr);
    EXPECT_TRUE(list().message.empty());
    // UP on the first row wraps to the last.
    press(K::Up);
    // UP on the first row wraps the cursor to the last one.
    EXPECT_EQ(list().cursor, 3u);
    press(K::Enter);
    // Enter on a file that is not a level only shows why, and the list stays open.
    EXPECT_EQ(list().message, "BAD ID");
    EXPECT_NE(menu<list_menu::List>(), nullptr);
    press(K::Escape);
    EXPECT_EQ(game.screen, Screen::Title);
    EXPECT_FALSE(game.custom_list);
}

TEST_F(CustomListFlow, TheCursorScrollsTenRowsAtATime) {
    for (int i = 0; i < 14; ++i) {
        char id[9];
        // Formatting 1 to 14 as eight hex digits gives fourteen distinct ids.
        std::snprintf(id, sizeof id, "%08x", i + 1);
        put("level" + std::to_string(i) + ".zipfoot",
            testing::winnable_level(id, "LEVEL " + std::to_string(i)));
    }
    press(K::B);
    press(K::Up);
    // There are 15 rows, NEW LEVEL and fourteen levels. Wrapping to the last row, 14, scrolls the
    // top to row 5, so rows 5 to 14 show, ten at a time.
    EXPECT_EQ(list().cursor, 14u);
    EXPECT_EQ(list().top, 5u);
    press(K::Down);
    EXPECT_EQ(list().cursor, 0u);
    EXPECT_EQ(list().top, 0u);
    // Held, DOWN repeats after 20 frames, then every 4.
    driver.hold(K::Down);
    driver.tick(1);
    EXPECT_EQ(list().cursor, 1u);
    driver.tick(19);
    EXPECT_EQ(list().cursor, 1u);
    driver.tick(1);
    EXPECT_EQ(list().cursor, 2u);
    driver.tick(4);
    EXPECT_EQ(list().cursor, 3u);
    driver.release_all();
}

TEST_F(CustomListFlow, TheMenuSkipsWhatTheLevelCantDo) {
    put("a.zipfoot", without_start("000000aa", "ATTIC"));
    open_on_row(1);
    press(K::Enter);
    ASSERT_NE(menu<list_menu::Actions>(), nullptr);
    // The actions are PLAY 0, EDIT 1, COPY 2, EXPORT 3 and DELETE 4.
    EXPECT_EQ(menu<list_menu::Actions>()->item, 1);  // EDIT
    // PLAY needs a start and EXPORT a win: the cursor never stops on them.
    press(K::Up);
    EXPECT_EQ(menu<list_menu::Actions>()->item, 4);
    press(K::Down);
    EXPECT_EQ(menu<list_menu::Actions>()->item, 1);
    press(K::Down);
    press(K::Down);
    EXPECT_EQ(menu<list_menu::Actions>()->item, 4);
    EXPECT_EQ(action_refusal(list().levels[0], 0), "IT NEEDS A START");
    EXPECT_EQ(action_refusal(list().levels[0], 3), "BEAT IT FIRST");
    press(K::Escape);
    EXPECT_NE(menu<list_menu::List>(), nullptr);
}

TEST_F(CustomListFlow, PlayingALevelFromTheListToItsEndMarksItBeaten) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    play_first_level();
    ASSERT_EQ(game.screen, Screen::Players);
    press(K::Digit1);
    // Playing from the list loads only that one level.
    ASSERT_EQ(game.levels.size(), 1u);
    EXPECT_EQ(game.levels[0].name, "ROOF");
    EXPECT_TRUE(game.session.custom_mode());
    // The win writes the level back with its beaten mark.
    ASSERT_TRUE(win_level());
    // Saved under the name the store gives it, the old file gone (on a
    // file system that ignores case the two names are one file).
    std::vector<std::string> names;
    // Exactly one level file may remain, so the renamed file must have replaced the old one
    // instead of being added beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(levels())) {
        if (entry.path().extension() == ".zipfoot")
            names.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(names.size(), 1u);
#ifdef _WIN32
    std::string upper = names[0];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(upper, "ROOF.ZIPFOOT");
#else
    EXPECT_EQ(names[0], "ROOF.zipfoot");
#endif
    const auto read = read_level_file(levels() / "ROOF.zipfoot");
    ASSERT_TRUE(std::holds_alternative<LevelFile>(read));
    EXPECT_TRUE(std::get<LevelFile>(read).beaten);
    // After the end screens, back to the list, reloaded.
    ASSERT_TRUE(
        driver.tick_until([](const Game& g) { return g.screen == Screen::CustomList; }, 1000));
    // Returning to the list rereads the files, so the mark shows there, and the cursor is back on
    // the level's row.
    EXPECT_TRUE(list().levels[0].beaten);
    EXPECT_EQ(list().cursor, 1u);
    EXPECT_FALSE(game.session.one_level());
}

// Back from a custom game the level list is the custom list; the climbs
// offered from there are the towers' again, not the custom levels renamed.
TEST_F(CustomListFlow, AfterACustomGameTheClimbsPlayTheTowers) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    // Enter on the title opens the climb select. From there key 4 opens the list in play mode,
    // where Enter on the first row goes to the players' question.
    press(K::Enter);
    ASSERT_EQ(game.screen, Screen::ClimbSelect);
    press(K::Digit4);  // CUSTOM LEVELS
    ASSERT_EQ(game.screen, Screen::CustomList);
    press(K::Enter);
    ASSERT_EQ(game.screen, Screen::Players);
    press(K::Digit1);
    // ESC during play brings up the quit question, and Y leaves the game for the list.
    press(K::Escape);
    press(K::Y);
    ASSERT_EQ(game.screen, Screen::CustomList);
    press(K::Escape);
    ASSERT_EQ(game.screen, Screen::ClimbSelect);
    EXPECT_FALSE(game.session.custom_mode());
    // Leaving the list restores the built-in levels, so a climb started next plays the towers.
    EXPECT_EQ(game.levels.size(), builtin_levels().size());
    press(K::Digit1);  // COPPER TOWER
    // This second key 1 is the players' question, answered with one player.
    press(K::Digit1);
    ASSERT_TRUE(game.in_game());
    EXPECT_EQ(game.levels[game.player().entry].name, "FIRST SHIFT");
}

// A level chosen in the level menu over a single custom level starts a
// full climb of the list, played on to its end like any other.
TEST_F(CustomListFlow, TheLevelMenuOverOneCustomLevelStartsAClimbOfTheList) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    press(K::Enter);
    press(K::Digit4);  // CUSTOM LEVELS
    press(K::Enter);
    ASSERT_TRUE(open_level_menu_over_play());
    // Enter starts the level highlighted in the level menu. The session is then no longer limited
    // to one level, so the climb runs on to MissionCompleted.
    press(K::Enter);
    ASSERT_EQ(game.screen, Screen::GetReady);
    EXPECT_FALSE(game.session.one_level());
    ASSERT_TRUE(win_level());
    EXPECT_TRUE(driver.tick_until(
        [](const Game& g) { return g.screen == Screen::MissionCompleted; }, 1000));
}

// Played from the builder's list, where the climbs' list was never read, the
// level is still in the level menu's custom list.
TEST_F(CustomListFlow, TheLevelMenuOverALevelFromTheBuildersListListsIt) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    play_first_level();
    ASSERT_TRUE(open_level_menu_over_play());
    // List 1 of the level menu is the custom list, and the menu opens on it.
    ASSERT_EQ(game.level_menu_list(1).size(), 1u);
    EXPECT_EQ(game.level_menu_list(1)[0].name, "ROOF");
    EXPECT_EQ(game.level_menu.list, 1);
}

TEST_F(CustomListFlow, AWinInGodModeMarksNothing) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    play_first_level();
    press(K::Digit1);
    press(K::Enter);
    // On for a moment and off again.
    driver.hold(K::LeftShift);
    press(K::G);
    EXPECT_TRUE(game.god_mode);
    press(K::G);
    driver.release_all();
    EXPECT_FALSE(game.god_mode);
    driver.hold(K::Right);
    ASSERT_TRUE(
        driver.tick_until([](const Game& g) { return g.screen == Screen::LevelComplete; }, 600));
    // The file is still read under its first name, since nothing rewrote it.
    EXPECT_FALSE(std::get<LevelFile>(read_level_file(levels() / "roof.zipfoot")).beaten);
}

TEST_F(CustomListFlow, QuittingOrLeavingTheQuestionReturnsToTheList) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    play_first_level();
    // ESC on the players' question returns to the list and forgets the chosen level.
    press(K::Escape);
    EXPECT_EQ(game.screen, Screen::CustomList);
    EXPECT_FALSE(game.chosen_level);
    press(K::Enter);  // the menu is still open on PLAY
    press(K::Enter);
    press(K::Digit2);
    // Key 2 on the players' question starts the game with two players.
    EXPECT_EQ(game.players.size(), 2u);
    press(K::Escape);
    EXPECT_TRUE(game.quit_question_showing());
    press(K::Y);
    EXPECT_EQ(game.screen, Screen::CustomList);
    EXPECT_FALSE(game.in_game());
}

TEST_F(CustomListFlow, CopyNeedsANewName) {
    put("roof.zipfoot", testing::winnable_level("0000aaaa", "ROOF"));
    open_on_row(1);
    press(K::Enter);
    press(K::Down);  // COPY
    press(K::Enter);
    ASSERT_NE(menu<list_menu::CopyName>(), nullptr);
    // The name entry starts with the level's own name, which is refused because a level already
    // has it. Emptying the entry is refused as well.
    EXPECT_EQ(menu<list_menu::CopyName>()->entry.text, "ROOF");
    press(K::Enter);
    EXPECT_EQ(list().message, "A LEVEL HAS THAT NAME");
    ASSERT_NE(menu<list_menu::CopyName>(), nullptr);
    press(K::Backspace);
    press(K::Backspace);
    press(K::Backspace);
    press(K::Backspace);
    press(K::Enter);
    EXPECT_EQ(list().message, "TYPE A NAME FOR THE COPY");
    for (K key : {K::A, K::T, K::T, K::I, K::C, K::Digit2}) press(key);
    // UP picks "A", JUMP appends it; Enter appends the picked character too.
    press(K::Up);
    press(K::Space);
    press(K::Up);
    press(K::Up);
    press(K::Enter);
    EXPECT_EQ(list().message, "COPIED");
    ASSERT_NE(menu<list_menu::Actions>(), nullptr);
    EXPECT_EQ(menu<list_menu::Actions>()->item, 1);
    ASSERT_NE(list().level_at_cursor(), nullptr);
    EXPECT_EQ(list().level_at_cursor()->name, "ATTIC2AB");
    // A copy gets an id of its own and a file named after its new name. The menu returns to EDIT
    // with the cursor on the copy.
    EXPECT_NE(list().level_at_cursor()->id, "0000aaaa");
    EXPECT_EQ(list().levels.size(), 2u);
    EXPECT_TRUE(fs::exists(levels() / "ATTIC2AB.zipfoot"));
}

TEST_F(CustomListFlow, DeleteAsksFirst) {
    put("a.zipfoot", testing::winnable_level("000000aa", "ATTIC"));
    put("b.zipfoot", testing::winnable_level("000000bb", "BRIDGE"));
    // Row 2 is BRIDGE. The menu opens on EDIT, one UP reaches PLAY, and another wraps to DELETE.
    open_on_row(2);
    press(K::Enter);
    press(K::Up);
    press(K::Up);  // from PLAY round to DELETE
    ASSERT_EQ(menu<list_menu::Actions>()->item, 4);
    press(K::Enter);
    ASSERT_NE(menu<list_menu::ConfirmDelete>(), nullptr);
    // The first item of the question keeps the level and returns to DELETE.
    press(K::Enter);  // KEEP THIS LEVEL
    EXPECT_EQ(menu<list_menu::Actions>()->item, 4);
    EXPECT_TRUE(fs::exists(levels() / "b.zipfoot"));
    press(K::Enter);
    press(K::Down);
    press(K::Enter);  // DELETE IT
    EXPECT_NE(menu<list_menu::List>(), nullptr);
    EXPECT_FALSE(fs::exists(levels() / "b.zipfoot"));
    EXPECT_EQ(list().row_count(), 2u);
    // After deleting the last level, the cursor stays in range on the row that is now last.
    EXPECT_EQ(list().cursor, 1u);  // the new last row
}

TEST_F(CustomListFlow, FilesThatAreNoLevelsAreListedWithWhy) {
    const LevelFile roof = testing::winnable_level("0000aaaa", "ROOF");
    put("roof.zipfoot", roof);
    LevelFile copy = roof;
    copy.darts = 1;
    // This copy has the same id as ROOF, so only the first file in path order is taken as the
    // level. The second is listed with the reason it was left out.
    put("roof2.zipfoot", copy);  // a second file of that level, after it in path order
    ASSERT_TRUE(
        write_whole_file(levels() / "edited.zipfoot", "zipfoot-level 1\nid 0000bbbb\ndarts x\n"));
    open_on_row(2);
    // NEW LEVEL, ROOF, then the two files left out, in the order shown.
    ASSERT_EQ(list().row_count(), 4u);
    EXPECT_EQ(list().level_of_row(1)->darts, 0);
    EXPECT_EQ(list().level_at_cursor(), nullptr);
    press(K::Enter);
    EXPECT_EQ(list().message, "LINE 3: BAD NUMBER");
    EXPECT_NE(menu<list_menu::List>(), nullptr);
    // From row 2, one DOWN reaches the duplicate. Two more wrap through NEW LEVEL to ROOF, where
    // UP UP from EDIT reaches DELETE.
    press(K::Down);
    press(K::Enter);
    EXPECT_EQ(list().message, "SAME ID AS ROOF");
    // Deleting ROOF shows its other file as the level now, as the list said.
    press(K::Down);
    press(K::Down);
    press(K::Enter);
    press(K::Up);
    press(K::Up);  // DELETE
    press(K::Enter);
    press(K::Down);
    press(K::Enter);
    EXPECT_FALSE(fs::exists(levels() / "roof.zipfoot"));
    ASSERT_EQ(list().row_count(), 3u);
    // With the first file gone, the duplicate becomes the level (its darts 1 shows), and only the
    // unreadable file is left as a fault.
    EXPECT_EQ(list().level_of_row(1)->darts, 1);
    EXPECT_EQ(list().level_of_row(2), nullptr);
}

TEST_F(CustomListFlow, ABeatenLevelIsExportedAndItsFolderShown) {
    LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    level.beaten = true;
    put("roof.zipfoot", level);
    open_on_row(1);
    press(K::Enter);
    press(K::Down);
    // EXPORT can be chosen only because the level is marked beaten.
    press(K::Down);  // EXPORT
    ASSERT_EQ(menu<list_menu::Actions>()->item, 3);
    press(K::Enter);
    ASSERT_NE(menu<list_menu::Exported>(), nullptr);
    // The export goes into an Export folder inside the levels folder, named after the level, with
    // the same text the writer produces.
    EXPECT_EQ(testing::read_text(levels() / "Export" / "ROOF.zipfoot"), write_level(level));
    // JUMP on the exported dialog asks for that folder to be opened. The fixture records the
    // request, and the menu returns to EXPORT.
    press(K::Space);
    EXPECT_EQ(temp.opened, std::vector<fs::path>{levels() / "Export"});
    EXPECT_EQ(menu<list_menu::Actions>()->item, 3);
    EXPECT_TRUE(list().message.empty());
    // When opening the folder fails, exporting again and asking to open it leaves a message saying
    // where to look.
    temp.open_fails = true;
    press(K::Enter);
    press(K::Enter);
    EXPECT_EQ(list().message, "CAN'T OPEN IT - LOOK IN DOCUMENTS");
}

TEST(CustomListNowhere, WithoutFoldersTheListSaysSoAndNewLevelDoesNothing) {
    // A driver built with no config has no level folders, so the list has only its NEW LEVEL row,
    // and Enter on it does nothing.
    testing::GameDriver driver;
    driver.tap(K::B);
    driver.tick();
    ASSERT_EQ(driver.game.screen, Screen::CustomList);
    EXPECT_EQ(driver.game.custom_list->message, "NOWHERE TO KEEP LEVELS");
    EXPECT_EQ(driver.game.custom_list->row_count(), 1u);
    driver.tap(K::Enter);
    driver.tick();
    EXPECT_EQ(driver.game.screen, Screen::CustomList);
    EXPECT_EQ(driver.game.custom_list->message, "NOWHERE TO KEEP LEVELS");
}

TEST_F(CustomListFlow, TheCustomClimbPlaysFromTheListOfPlayableLevels) {
    press(K::Enter);
    // With no custom levels, 5 climbs are offered. The climbs are counted on each visit, so the
    // files put below add a sixth.
    EXPECT_EQ(game.offered_climbs().size(), 5u);
    press(K::Escape);
    put("a.zipfoot", without_start("000000aa", "ATTIC"));
    put("b.zipfoot", testing::winnable_level("000000bb", "BRIDGE"));
    press(K::Enter);
    ASSERT_EQ(game.offered_climbs().size(), 6u);
    // Only levels with a start count as playable. ATTIC is left out, and play mode lists just
    // BRIDGE, with no NEW LEVEL row.
    EXPECT_EQ(game.custom_levels.size(), 1u);
    press(K::Digit4);
    ASSERT_EQ(game.screen, Screen::CustomList);
    EXPECT_FALSE(list().build_mode);
    ASSERT_EQ(list().row_count(), 1u);
    EXPECT_EQ(list().levels[0].name, "BRIDGE");
    press(K::Escape);
    EXPECT_EQ(game.screen, Screen::ClimbSelect);
    press(K::Digit4);
    // Key 4 opens the custom list, and Enter on its only row goes to the players' question. The
    // game then holds just that level.
    press(K::Enter);
    EXPECT_EQ(game.screen, Screen::Players);
    press(K::Digit1);
    EXPECT_EQ(game.screen, Screen::GetReady);
    EXPECT_EQ(game.levels.size(), 1u);
}

TEST_F(CustomListFlow, AShuffleMayIncludeTheCustomLevels) {
    // Skipped when the built-in table offers nothing to shuffle.
    if (game.climb_stages(Climb::Shuffle).empty())
        GTEST_SKIP() << "the built-in table has no stages to shuffle yet";
    put("b.zipfoot", testing::winnable_level("000000bb", "BRIDGE"));
    press(K::Enter);
    press(K::Digit6);
    ASSERT_EQ(game.screen, Screen::IncludeCustom);
    const std::size_t builtin = game.levels.size();
    // Y appends the custom levels after the built-in ones. ESC on the players' question takes them
    // away again.
    press(K::Y);
    EXPECT_EQ(game.screen, Screen::Players);
    EXPECT_EQ(game.levels.size(), builtin + 1);
    EXPECT_EQ(game.levels.back().name, "BRIDGE");
    EXPECT_TRUE(game.session.custom_included());
    press(K::Escape);
    EXPECT_EQ(game.levels.size(), builtin);
}

TEST_F(CustomListFlow, TheLevelMenuListsThePlayableCustomLevels) {
    put("b.zipfoot", testing::winnable_level("000000bb", "BRIDGE"));
    // Shift+L on the title opens the level menu. RIGHT moves to the custom list, and Enter starts
    // its level.
    driver.hold(K::LeftShift);
    press(K::L);
    driver.release_all();
    ASSERT_EQ(game.screen, Screen::LevelMenu);
    ASSERT_EQ(game.level_menu_list(1).size(), 1u);
    press(K::Right);
    press(K::Enter);
    EXPECT_EQ(game.screen, Screen::GetReady);
    EXPECT_EQ(game.levels[game.player().entry].name, "BRIDGE");
}

class CustomListPictures : public CustomListFlow {
  protected:
    void save(const std::string& name) { testing::save_screen(game, name); }
};

TEST_F(CustomListPictures, LookAtTheListAndItsDialogs) {
    // The long name and the beaten mark let the list and the export dialog show both. The level
    // without a start shows how a refused action looks.
    LevelFile beaten = testing::winnable_level("000000bb", "THE ROOF GARDEN TOP!");
    beaten.beaten = true;
    put("b.zipfoot", beaten);
    put("a.zipfoot", without_start("000000aa", "ATTIC"));
    open_on_row(1);
    save("custom_list");
    press(K::Enter);
    save("custom_list_actions");
    press(K::Down);
    press(K::Enter);
    save("custom_list_copy");
    press(K::Escape);
    press(K::Escape);
    press(K::Escape);
    // Row 2 is the beaten level, whose EXPORT can be reached.
    open_on_row(2);
    press(K::Enter);
    press(K::Down);
    press(K::Down);
    press(K::Enter);
    save("custom_list_exported");
    press(K::Escape);
    press(K::Down);
    press(K::Enter);
    press(K::Down);
    save("custom_list_delete");
    press(K::Escape);
    press(K::Escape);
    press(K::Escape);
    press(K::Escape);
    press(K::Enter);
    press(K::Digit4);
    save("custom_list_play_mode");
}

TEST(CustomListBackupPictures, LookAtALevelKeptInTheBackupFolderAndAFileThatIsNone) {
    testing::TempLevelFolders temp("custom_list_backup_pictures");
    // Levels may also be read from a backup folder, and the list can tell which level came from
    // there.
    temp.folders.backup = temp.root / "Backup";
    temp.put(temp.folders.levels, "attic.zipfoot", testing::winnable_level("000000aa", "ATTIC"));
    temp.put(*temp.folders.backup, "sym.zipfoot", testing::winnable_level("000000bb", "SYM"));
    ASSERT_TRUE(write_whole_file(temp.folders.levels / "edited by hand.zipfoot",
                                 "zipfoot-level 1\nid 0000cccc\ndarts 1 \nbonus 2x00\n"));
    testing::GameDriver driver(testing::config_with(temp));
    auto press = [&driver](K key) {
        driver.tap(key);
        driver.tick();
    };
    press(K::B);
    press(K::Down);
    press(K::Down);
    // Rows go NEW LEVEL, ATTIC, SYM, then the unreadable file. Two DOWNs reach SYM, the level from
    // the backup folder.
    const CustomList& list = *driver.game.custom_list;
    ASSERT_NE(list.level_at_cursor(), nullptr);
    EXPECT_TRUE(list.kept_in_backup(*list.level_at_cursor()));
    testing::save_screen(driver.game, "custom_list_backup");
    press(K::Down);
    // The row after the levels holds the fault, and its message names the line that failed.
    ASSERT_NE(list.fault_at_cursor(), nullptr);
    EXPECT_EQ(list.fault_at_cursor()->message, "LINE 4: BAD NUMBER");
    testing::save_screen(driver.game, "custom_list_bad_file");
}

}  // namespace
}  // namespace zipfoot
