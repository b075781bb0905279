// The builder in the game, with keys only: from the title to a level built,
// tested to a win, saved, and found in its file and in the custom list.
#include <gtest/gtest.h>

#include <filesystem>

#include "custom/level_store.h"
#include "support/custom_levels.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

// Each test gets its own temporary level folders and a game driver configured to use them. The
// members are initialised in the order they are declared, so `temp` must stay above `driver`,
// whose config is built from it. `game` must stay below `driver`, since it refers to the driver's
// game.
class BuilderSession : public ::testing::Test {
  protected:
    testing::TempLevelFolders temp{"builder_session"};
    testing::GameDriver driver{testing::config_with(temp)};
    Game& game = driver.game;

    // One tap followed by the given number of ticks, so the game sees the key on a frame before
    // the next check runs.
    void press(K key, int ticks = 1) {
        driver.tap(key);
        driver.tick(ticks);
    }
    const Builder& builder() const { return *game.builder; }
    // Taps the arrows until the cursor stands there.
    void move_to(std::int32_t x, std::int32_t y) {
        // Columns are matched first, then rows, with one grid step per tap. The 200-tap cap stops
        // the loop on a spot the cursor can't reach, and the assertions below then report it
        // instead of the test hanging.
        for (int i = 0; i < 200 && (builder().x != x || builder().y != y); ++i) {
            if (builder().x < x)
                press(K::Right);
            else if (builder().x > x)
                press(K::Left);
            else if (builder().y < y)
                press(K::Down);
            else
                press(K::Up);
        }
        // A fatal assertion inside a void helper returns only from the helper, so a caller that
        // must stop should check for failure itself.
        ASSERT_EQ(builder().x, x);
        ASSERT_EQ(builder().y, y);
    }
    // From the palette's current item down to an item, and choose it.
    void choose_tool(std::uint8_t item) {
        // Enter opens the palette on the current item, and the loop steps down until `item`
        // matches. `std::get` needs the Palette alternative, so this relies on Enter having opened
        // it.
        press(K::Enter);
        while (std::get<builder_menu::Palette>(builder().menu).item != item) press(K::Down);
        press(K::Enter);
    }
    // JUMP held at the cursor, then the arrows tapped with it held.
    void draw_run(std::initializer_list<K> held, K direction, int units) {
        // JUMP is held and ticked alone first, so the piece at the cursor is placed before any
        // arrow moves. `units` counts pieces, so there are `units - 1` taps. For example, 20
        // walkways from x 8 take 19 RIGHT taps and end at x 160. Releasing everything and ticking
        // once more ends the run.
        driver.hold(K::Space);
        driver.tick();
        for (const K key : held) driver.hold(key);
        for (int i = 1; i < units; ++i) press(direction);
        driver.release_all();
        driver.tick();
    }
};

TEST_F(BuilderSession, BuildTestWinSaveAndFindItsFile) {
    press(K::B);
    ASSERT_EQ(game.screen, Screen::CustomList);
    press(K::Enter);  // NEW LEVEL
    ASSERT_EQ(game.screen, Screen::Builder);
    // A new level arrives with a generated id of eight characters, which the expected level below
    // reuses.
    const std::string id = builder().level.id;
    EXPECT_EQ(id.size(), 8u);

    // A floor, a slope, a ladder, two ropes, two bombs and the start.
    LevelFile expected = new_level(id, "");
    // The expected level is grown alongside each stroke, so the single comparison further down
    // checks every placement.
    move_to(8, 176);
    draw_run({}, K::Right, 20);
    for (std::int32_t x = 8; x <= 160; x += 8)
        expected.pieces.push_back({x, 176, PieceKind::Walkway});
    move_to(200, 150);
    // With UP held, each RIGHT step rises 2 as it moves 8, so the five pieces run (200,150),
    // (208,148) up to (232,142).
    draw_run({K::Up}, K::Right, 5);
    for (int i = 0; i < 5; ++i)
        expected.pieces.push_back({200 + 8 * i, 150 - 2 * i, PieceKind::Walkway});
    // Palette item 1 gives ladders here, 2 up-ropes, 3 down-ropes, 4 bombs and 8 the start, as the
    // expected pieces show. The ladder column steps 8 down: 120, 128, 136.
    choose_tool(1);
    move_to(264, 120);
    draw_run({}, K::Down, 3);
    for (std::int32_t y = 120; y <= 136; y += 8)
        expected.pieces.push_back({264, y, PieceKind::Ladder});
    choose_tool(2);
    move_to(180, 60);
    draw_run({}, K::Down, 2);
    expected.pieces.push_back({180, 60, PieceKind::UpRope});
    expected.pieces.push_back({180, 68, PieceKind::UpRope});
    choose_tool(3);
    move_to(120, 60);
    // A single JUMP tap places one piece with no run.
    press(K::Space);
    expected.pieces.push_back({120, 60, PieceKind::DownRope});
    choose_tool(4);
    move_to(72, 170);
    press(K::Space);
    move_to(104, 170);
    press(K::Space);
    expected.bombs = {{72, 170}, {104, 170}};
    choose_tool(8);
    // The start at (40,176) sits on the floor run, which covers x 8 to 160 at y 176.
    move_to(40, 176);
    press(K::Space);
    expected.start = Point{40, 176};
    EXPECT_EQ(builder().level, expected);
    // An empty message means no placement was refused along the way.
    EXPECT_TRUE(builder().message.empty()) << builder().message;
    testing::save_screen(game, "builder_session_built");

    // Test it to a win: back in the builder, beaten but not saved.
    press(K::T);
    ASSERT_EQ(game.screen, Screen::GetReady);
    ASSERT_TRUE(game.session.builder_test());
    press(K::Enter);
    driver.hold(K::Right);
    ASSERT_TRUE(
        driver.tick_until([](const Game& g) { return g.screen == Screen::LevelComplete; }, 800));
    driver.release_all();
    // The end screens then return to the builder within 400 more frames.
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.screen == Screen::Builder; }, 400));
    // The level was never saved, so the win is kept only in memory and the level still counts as
    // unsaved.
    EXPECT_TRUE(builder().level.beaten);
    EXPECT_TRUE(builder().unsaved);
    EXPECT_EQ(builder().message, "BEATEN! SAVE IT TO EXPORT IT");
    EXPECT_FALSE(game.in_game());

    // Save: the name, then the initials.
    press(K::Enter);
    press(K::Down);  // SAVE
    press(K::Enter);
    for (const K key : {K::R, K::O, K::O, K::F}) press(key);
    press(K::Enter);
    for (const K key : {K::T, K::O, K::V}) press(key);
    press(K::Enter);
    EXPECT_EQ(builder().message, "SAVED");
    // The initials typed are also kept in the settings as the author.
    EXPECT_EQ(game.settings.author, "TOV");
    expected.name = "ROOF";
    expected.author = "TOV";
    expected.beaten = true;
    // The file is named after the level and must match, byte for byte, the writer's text for the
    // expected level with its name, author and beaten flag.
    EXPECT_EQ(testing::read_text(temp.folders.levels / "ROOF.zipfoot"), write_level(expected));

    // Leaving finds it in the list, its menu on EDIT, ready to play and export.
    press(K::Escape);
    ASSERT_EQ(game.screen, Screen::CustomList);
    EXPECT_FALSE(game.builder);
    ASSERT_NE(game.custom_list->level_at_cursor(), nullptr);
    EXPECT_EQ(game.custom_list->level_at_cursor()->id, id);
    ASSERT_TRUE(std::holds_alternative<list_menu::Actions>(game.custom_list->menu));
    EXPECT_EQ(std::get<list_menu::Actions>(game.custom_list->menu).item, 1);
    // Action 0 (PLAY) and action 3 (EXPORT) are both allowed, since the level has a start and has
    // been beaten.
    EXPECT_FALSE(action_refusal(expected, 0));
    EXPECT_FALSE(action_refusal(expected, 3));
}

// Row 0 is NEW LEVEL, so one DOWN reaches the stored level. The first Enter opens its actions on
// EDIT, and the second opens the builder.
TEST_F(BuilderSession, ATestOfASavedLevelMarksAndSavesItAtOnce) {
    const LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    temp.put(temp.folders.levels, "ROOF.zipfoot", level);
    press(K::B);
    press(K::Down);
    press(K::Enter);
    press(K::Enter);  // EDIT
    ASSERT_EQ(game.screen, Screen::Builder);
    press(K::T);
    press(K::Enter);
    driver.hold(K::Right);
    // The 1200-frame budget covers both the win and the end screens. Because this level already
    // has a file, the win is written to it at once, and nothing is left unsaved.
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.screen == Screen::Builder; }, 1200));
    driver.release_all();
    EXPECT_EQ(builder().message, "BEATEN! IT CAN BE EXPORTED");
    EXPECT_FALSE(builder().unsaved);
    EXPECT_TRUE(std::get<LevelFile>(read_level_file(temp.folders.levels / "ROOF.zipfoot")).beaten);
}

TEST_F(BuilderSession, QuittingATestReturnsToTheBuilderUnchanged) {
    const LevelFile level = testing::winnable_level("0000aaaa", "ROOF");
    temp.put(temp.folders.levels, "ROOF.zipfoot", level);
    press(K::B);
    press(K::Down);
    press(K::Enter);
    press(K::Enter);
    // Escape is pressed right after T, on the GetReady screen, and still brings up the quit
    // question.
    press(K::T);
    press(K::Escape);
    ASSERT_TRUE(game.quit_question_showing());
    testing::save_screen(game, "builder_exit_test_play");
    press(K::Y);
    EXPECT_EQ(game.screen, Screen::Builder);
    // Quitting a test leaves the level exactly as loaded, with no unsaved change.
    EXPECT_EQ(builder().level, level);
    EXPECT_FALSE(builder().unsaved);
}

// A separate suite name keeps the picture-saving tests apart from the behaviour tests.
class BuilderPictures : public BuilderSession {};

TEST_F(BuilderPictures, LookAtEveryDialog) {
    // The long name, two fliers, a second ladder column and both kinds of rope give the saved
    // pictures something of each kind to draw.
    LevelFile level = testing::winnable_level("0a1b2c3d", "THE ROOF GARDEN TOP!");
    level.author = "QXV";
    level.fliers = {{208, 60}, {112, 60}};
    for (std::int32_t y = 136; y <= 168; y += 8)
        level.pieces.push_back({264, y, PieceKind::Ladder});
    level.pieces.push_back({160, 150, PieceKind::UpRope});
    level.pieces.push_back({120, 140, PieceKind::DownRope});
    temp.put(temp.folders.levels, "ROOF.zipfoot", level);
    press(K::B);
    press(K::Down);
    press(K::Enter);
    press(K::Enter);
    ASSERT_EQ(game.screen, Screen::Builder);
    ASSERT_EQ(builder().level, level);
    testing::save_screen(game, "builder");
    press(K::Enter);
    testing::save_screen(game, "builder_palette");
    // The names of the saved pictures record what each step of keys is expected to show.
    for (int i = 0; i < 6; ++i) press(K::Down);
    press(K::Enter);
    press(K::Down, 1);
    press(K::Down, 1);
    press(K::Down, 1);
    press(K::Down, 1);
    press(K::Down, 1);
    testing::save_screen(game, "builder_settings");
    // Five UPs undo the five DOWNs, so the next Enter acts on the first entry again.
    press(K::Up);
    press(K::Up);
    press(K::Up);
    press(K::Up);
    press(K::Up);
    press(K::Enter);
    testing::save_screen(game, "builder_name");
    press(K::Escape);
    for (int i = 0; i < 9; ++i) press(K::Down);
    press(K::Enter);
    testing::save_screen(game, "builder_colors");
    press(K::Escape);
    press(K::Escape);
    press(K::Escape);
    // JUMP places a piece, leaving the level changed. The next Escape therefore opens the exit
    // menu instead of leaving, as BuilderKeys checks.
    press(K::Space);
    press(K::Escape);
    testing::save_screen(game, "builder_exit");
    press(K::Escape);
    // The tool and frame count are set directly, so the cursor picture does not depend on how many
    // frames ran before it.
    game.builder->tool = BuilderTool::Start;
    game.builder->frame_count = 0;
    testing::save_screen(game, "builder_start_cursor");
    game.builder->erasing = true;
    testing::save_screen(game, "builder_eraser");
}

}  // namespace
}  // namespace zipfoot
