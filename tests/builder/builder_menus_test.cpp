// The builder's dialogs: the palette and its skips, the settings page with
// its limits and hints, the colours page, typing names, saving and the exit
// menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder/builder.h"
#include "custom/level_store.h"
#include "records/record_file.h"
#include "support/builder_rig.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;
using testing::BuilderRig;

template <typename Menu>
const Menu* menu_of(const Builder& b) {
    // Gives the active dialog if b.menu holds that alternative, otherwise nullptr. Tests use it to
    // see which dialog is open and to read its row or item.
    return std::get_if<Menu>(&b.menu);
}

std::vector<Point> bats(std::size_t count) {
    std::vector<Point> places;
    // Places count fliers along y 8, 32 pixels apart from x 8; for example, 3 gives (8, 8), (40,
    // 8) and (72, 8).
    for (std::size_t i = 0; i < count; ++i) places.push_back({8 + 32 * static_cast<int>(i), 8});
    return places;
}

TEST(BuilderPalette, OpensOnTheToolAndSkipsTheOtherFlier) {
    BuilderRig rig;
    rig.b.level.fliers = bats(2);
    rig.b.tool = BuilderTool::Ladder;
    rig.tap(K::Enter);
    ASSERT_NE(menu_of<builder_menu::Palette>(rig.b), nullptr);
    // The palette opens on the current tool's item; the ladder is item 1.
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 1);
    for (int i = 0; i < 4; ++i) rig.tap(K::Down);
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 5);  // BAT
    rig.tap(K::Down);
    // With bats on the level, item 6 is refused, so Down moves past it from 5 straight to 7.
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 7);  // BIRD skipped
    EXPECT_EQ(palette_refusal(rig.b.level, 6), "THIS LEVEL HAS BATS");
    EXPECT_EQ(flier_reason(rig.b.level, true), "LEVEL HAS BATS");
    // A bird tool on a level of bats opens the palette on WALKWAY.
    rig.tap(K::Escape);
    rig.b.tool = BuilderTool::Bird;
    rig.tap(K::Enter);
    // The bird tool's own item is refused on a level of bats, so the palette opens on item 0
    // instead.
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 0);
}

TEST(BuilderPalette, ARefusedToolLeavesThePaletteOpenWithItsReason) {
    BuilderRig rig;
    rig.b.level.fliers = bats(6);
    rig.b.menu = builder_menu::Palette{5};
    // Six bats is the limit here, so choosing BAT is refused: the reason goes into message and the
    // palette stays open.
    rig.tap(K::Space);
    EXPECT_EQ(rig.b.message, "TOO MANY BATS OR BIRDS");
    EXPECT_NE(menu_of<builder_menu::Palette>(rig.b), nullptr);
    EXPECT_EQ(flier_reason(rig.b.level, false), "ALL PLACED");
    rig.b.menu = builder_menu::Palette{8};
    rig.tap(K::Enter);
    // Item 8 is refused on the rig's starting level with this message.
    EXPECT_EQ(rig.b.message, "PLACE A WALKWAY FIRST");
}

TEST(BuilderPalette, TheFlierReasons) {
    LevelFile level = new_level("0000aaaa", "");
    level.falling = 1;
    EXPECT_EQ(flier_reason(level, false), "FALLING BOMBS ON");
    level.falling = 0;
    level.hail = 1;
    EXPECT_EQ(flier_reason(level, true), "HAILSTONES ON");
    level.hail = 0;
    level.burning = true;
    EXPECT_EQ(flier_reason(level, true), "BURNING FLOORS ON");
    // Burning stays true from here on. With 4 darts and 3 bats the reason becomes TOO MANY MOVING,
    // and adding birds turns it into LEVEL HAS BIRDS.
    level.darts = 4;
    level.fliers = bats(3);
    EXPECT_EQ(flier_reason(level, false), "TOO MANY MOVING");
    level.birds = true;
    EXPECT_EQ(flier_reason(level, false), "LEVEL HAS BIRDS");
}

TEST(BuilderPalette, AToolPutsTheCursorOnItsGrid) {
    BuilderRig rig;
    rig.b.x = 306;
    rig.b.y = 176;
    rig.b.menu = builder_menu::Palette{4};  // BOMB
    rig.tap(K::Enter);
    EXPECT_NE(menu_of<builder_menu::Building>(rig.b), nullptr);
    EXPECT_EQ(rig.b.tool, BuilderTool::Bomb);
    // Choosing a tool moves the cursor onto that tool's grid: 306 becomes 304 and 176 becomes 170.
    EXPECT_EQ(rig.b.x, 304);
    EXPECT_EQ(rig.b.y, 170);
}

// One settings row changed by LEFT or RIGHT from a level.
struct SettingsCase {
    const char* what;
    // Changes a fresh rig level before the key is pressed.
    void (*setup)(LevelFile&);
    // The settings row the key is pressed on.
    std::uint8_t row;
    KeyCode key;
    // An expect that does nothing means the key must leave the level as it was, whether at a limit
    // or refused.
    void (*expect)(LevelFile&);  // the level expected, from the set-up one
    // The message expected afterwards; an empty string means no message.
    const char* message;
};

TEST(BuilderSettings, EachRowWithinItsLimitsAndTheMixRule) {
    // Bonus stops at 1000 and 4000, and darts at 0 and 4. Falling bombs and hail block each other,
    // and bats block hail. Birds, or six bats and a dart, block burning. The scenery row wraps.
    const SettingsCase cases[] = {
        {"bonus up", [](LevelFile&) {}, 2, K::Right, [](LevelFile& l) { l.bonus = 2500; }, ""},
        {"bonus at 4000", [](LevelFile& l) { l.bonus = 4000; }, 2, K::Right, [](LevelFile&) {}, ""},
        {"bonus at 1000", [](LevelFile& l) { l.bonus = 1000; }, 2, K::Left, [](LevelFile&) {}, ""},
        {"darts down from 0", [](LevelFile&) {}, 3, K::Left, [](LevelFile&) {}, ""},
        {"darts at 4", [](LevelFile& l) { l.darts = 4; }, 3, K::Right, [](LevelFile&) {}, ""},
        {"darts past seven moving",
         [](LevelFile& l) {
             l.fliers = bats(6);
             l.darts = 1;
         },
         3, K::Right, [](LevelFile&) {}, "TOO MANY THINGS MOVING"},
        {"dart type", [](LevelFile&) {}, 4, K::Left, [](LevelFile& l) { l.blocks = true; }, ""},
        {"falling bombs", [](LevelFile&) {}, 5, K::Right, [](LevelFile& l) { l.falling = 1; }, ""},
        {"falling bombs at 3", [](LevelFile& l) { l.falling = 3; }, 5, K::Right, [](LevelFile&) {},
         ""},
        {"falling bombs with hail", [](LevelFile& l) { l.hail = 1; }, 5, K::Right,
         [](LevelFile&) {}, ""},
        {"hail with falling bombs", [](LevelFile& l) { l.falling = 2; }, 6, K::Right,
         [](LevelFile&) {}, ""},
        {"hail with bats", [](LevelFile& l) { l.fliers = bats(1); }, 6, K::Right, [](LevelFile&) {},
         ""},
        {"hail at 4", [](LevelFile& l) { l.hail = 4; }, 6, K::Right, [](LevelFile&) {}, ""},
        {"scenery round", [](LevelFile&) {}, 7, K::Left,
         [](LevelFile& l) { l.scenery = Scenery::Vanishing; }, ""},
        {"scenery on", [](LevelFile& l) { l.scenery = Scenery::Dark; }, 7, K::Right,
         [](LevelFile& l) { l.scenery = Scenery::Vanishing; }, ""},
        {"burning with birds",
         [](LevelFile& l) {
             l.fliers = bats(1);
             l.birds = true;
         },
         8, K::Right, [](LevelFile&) {}, ""},
        {"burning with six bats and a dart",
         [](LevelFile& l) {
             l.fliers = bats(6);
             l.darts = 1;
         },
         8, K::Right, [](LevelFile&) {}, "TOO MANY THINGS MOVING"},
        {"burning off", [](LevelFile& l) { l.burning = true; }, 8, K::Left,
         [](LevelFile& l) { l.burning = false; }, ""},
    };
    for (const SettingsCase& c : cases) {
        BuilderRig rig;
        c.setup(rig.b.level);
        // saved is taken after setup, so unsaved and the undo count reflect only this one key
        // press.
        rig.b.saved = rig.b.level;
        LevelFile expected = rig.b.level;
        c.expect(expected);
        rig.b.menu = builder_menu::SettingsPage{c.row};
        rig.tap(c.key);
        EXPECT_EQ(rig.b.level.beaten, false) << c.what;
        EXPECT_EQ(rig.b.level, expected) << c.what;
        EXPECT_EQ(rig.b.message, c.message) << c.what;
        // A press that changes the level adds exactly one undo step; a refused or capped press
        // adds none.
        EXPECT_EQ(rig.b.undo.size(), expected == rig.b.saved ? 0u : 1u) << c.what;
        EXPECT_EQ(rig.b.unsaved, expected != rig.b.saved) << c.what;
    }
}

TEST(BuilderSettings, HintsSayWhatStandsInTheWay) {
    LevelFile level = new_level("0000aaaa", "");
    level.falling = 2;
    // The hints take a row number: 6 is hail, 5 falling bombs and 8 burning, as the messages show.
    EXPECT_EQ(settings_hint(level, 6), "SET FALLING BOMBS TO 0 FIRST");
    EXPECT_EQ(settings_hint(level, 5), "");
    level.falling = 0;
    level.hail = 1;
    EXPECT_EQ(settings_hint(level, 5), "SET HAILSTONES TO 0 FIRST");
    level.hail = 0;
    level.fliers = bats(1);
    EXPECT_EQ(settings_hint(level, 5), "ERASE THE BATS FIRST");
    EXPECT_EQ(settings_hint(level, 8), "");
    level.birds = true;
    EXPECT_EQ(settings_hint(level, 6), "ERASE THE BIRDS FIRST");
    EXPECT_EQ(settings_hint(level, 8), "ERASE THE BIRDS FIRST");
    EXPECT_EQ(settings_value(level, 8), "NO");
    // With blocks false, row 4 shows DARTS; row 7 shows NORMAL for the new level's scenery.
    EXPECT_EQ(settings_value(level, 4), "DARTS");
    EXPECT_EQ(settings_value(level, 7), "NORMAL");
}

TEST(BuilderSettings, AToolTheChangeNoLongerAllowsGivesWayToWalkways) {
    BuilderRig rig;
    rig.b.tool = BuilderTool::Bat;
    rig.b.x = 296;
    rig.b.y = 9;
    rig.b.menu = builder_menu::SettingsPage{6};
    // Turning hail on means the bat tool is no longer allowed, so the tool becomes Walkway.
    rig.tap(K::Right);
    EXPECT_EQ(rig.b.level.hail, 1);
    EXPECT_EQ(rig.b.tool, BuilderTool::Walkway);
    EXPECT_EQ(rig.b.x, 296);
    // Switching to the walkway moves y from 9 to 16 but leaves x at 296.
    EXPECT_EQ(rig.b.y, 16);
}

TEST(BuilderSettings, BackAndEscReturnToThePaletteOnSettings) {
    BuilderRig rig;
    rig.b.menu = builder_menu::SettingsPage{};
    rig.tap(K::Up);
    // Up from row 0 wraps to the last row, 10.
    EXPECT_EQ(menu_of<builder_menu::SettingsPage>(rig.b)->row, 10);
    rig.tap(K::Enter);
    // Enter on row 10 returns to palette item 7, the item that opens this page.
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 7);
    rig.b.menu = builder_menu::SettingsPage{9};
    rig.tap(K::Enter);
    ASSERT_NE(menu_of<builder_menu::ColoursPage>(rig.b), nullptr);
    rig.tap(K::Escape);
    // Escape from the colours page returns to settings row 9, the row that opened it.
    EXPECT_EQ(menu_of<builder_menu::SettingsPage>(rig.b)->row, 9);
    rig.tap(K::Escape);
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 7);
}

TEST(BuilderColours, StepsSkipWhatTheColourMayNotBe) {
    // Stepping every row all the way round in both directions never gives
    // a level the colour rule refuses.
    for (std::uint8_t row = 0; row < 10; ++row) {
        for (const KeyCode key : {K::Left, K::Right}) {
            BuilderRig rig;
            rig.b.menu = builder_menu::ColoursPage{row};
            for (int i = 0; i < 20; ++i) {
                rig.tap(key);
                // Twenty presses in each direction go all the way round every one of rows 0 to 9;
                // colour_rule must refuse none of the levels they give.
                ASSERT_FALSE(colour_rule(rig.b.level)) << "row " << int(row) << " step " << i;
            }
        }
    }
    BuilderRig rig;
    rig.b.menu = builder_menu::ColoursPage{4};  // BORDER, now 2
    rig.tap(K::Left);
    EXPECT_EQ(rig.b.level.colors[2], 1);
    rig.tap(K::Left);
    // From 1, Left passes over 0 and wraps to 15.
    EXPECT_EQ(rig.b.level.colors[2], 15);       // never black
    rig.b.menu = builder_menu::ColoursPage{5};  // BACKGROUND, now 0
    rig.tap(K::Right);
    // 1 is white, 2 the falling bombs', 3 the next free.
    EXPECT_EQ(rig.b.level.background, 3);
    // Each of the three colour presses is its own undo step.
    EXPECT_EQ(rig.b.undo.size(), 3u);
}

TEST(BuilderNames, TypedNamesAndInitialsAreTakenOnEnter) {
    BuilderRig rig;
    rig.b.menu = builder_menu::SettingsPage{0};
    rig.tap(K::Enter);
    ASSERT_NE(menu_of<builder_menu::TextEntry>(rig.b), nullptr);
    for (const KeyCode key : {K::R, K::O, K::O, K::F}) rig.tap(key);
    // Escape drops the typed letters, leaves the name empty and returns to the same row.
    rig.tap(K::Escape);
    EXPECT_EQ(rig.b.level.name, "");
    EXPECT_EQ(menu_of<builder_menu::SettingsPage>(rig.b)->row, 0);
    rig.tap(K::Enter);
    for (const KeyCode key : {K::R, K::O, K::O, K::F, K::Space}) rig.tap(key);
    rig.tap(K::Up);  // A
    rig.tap(K::Down);
    // Up and Down change the character at the cursor, ending on '!' after the space, so the name
    // becomes "ROOF !".
    rig.tap(K::Down);  // !
    rig.tap(K::Enter);
    EXPECT_EQ(rig.b.level.name, "ROOF !");
    EXPECT_TRUE(rig.b.unsaved);
    EXPECT_EQ(menu_of<builder_menu::SettingsPage>(rig.b)->row, 0);
    // Initials: three at the most; the name is not an undo step.
    rig.b.menu = builder_menu::SettingsPage{1};
    rig.tap(K::Enter);
    // The two backspaces clear the existing initials, and the fourth letter, W, is dropped because
    // three is the limit.
    for (const KeyCode key : {K::Backspace, K::Backspace, K::X, K::Y, K::Z, K::W}) rig.tap(key);
    rig.tap(K::Enter);
    EXPECT_EQ(rig.b.level.author, "XYZ");
    // The typed name and initials mark the level unsaved but add no undo step.
    EXPECT_TRUE(rig.b.undo.empty());
}

TEST(BuilderSave, AsksForTheNameThenTheInitialsThenSaves) {
    BuilderRig rig;
    rig.b.level.author.clear();
    rig.b.menu = builder_menu::Palette{9};
    // With no name, saving from item 9 first asks for one. With the author cleared, it then asks
    // for initials.
    rig.tap(K::Enter);
    ASSERT_NE(menu_of<builder_menu::TextEntry>(rig.b), nullptr);
    EXPECT_FALSE(menu_of<builder_menu::TextEntry>(rig.b)->initials);
    for (const KeyCode key : {K::T, K::O, K::P}) rig.tap(key);
    rig.tap(K::Enter);
    ASSERT_NE(menu_of<builder_menu::TextEntry>(rig.b), nullptr);
    EXPECT_TRUE(menu_of<builder_menu::TextEntry>(rig.b)->initials);
    for (const KeyCode key : {K::J, K::B}) rig.tap(key);
    // The save's result comes out of tick() while Enter is held, so the test holds the key and
    // ticks once to read the outcome.
    rig.hold(K::Enter);
    const BuilderOutcome outcome = rig.tick();
    EXPECT_EQ(outcome.remember_author, "JB");
    EXPECT_EQ(rig.b.message, "SAVED");
    EXPECT_FALSE(rig.b.unsaved);
    EXPECT_NE(menu_of<builder_menu::Building>(rig.b), nullptr);
    // The saved file holds exactly write_level's text for the level.
    EXPECT_EQ(testing::read_text(rig.temp->folders.levels / "TOP.zipfoot"),
              write_level(rig.b.level));
    // Initials the settings have already are not remembered again.
    rig.settings.author = "JB";
    rig.b.menu = builder_menu::Palette{9};
    rig.hold(K::Enter);
    EXPECT_FALSE(rig.tick().remember_author);
}

TEST(BuilderSave, WithoutFoldersSaveDoesNothing) {
    // The false argument builds the rig without folders. Space places something first, so the
    // level has an unsaved change.
    BuilderRig rig(false);
    rig.b.level.name = "TOP";
    rig.tap(K::Space);
    rig.b.menu = builder_menu::Palette{9};
    rig.tap(K::Enter);
    EXPECT_TRUE(rig.b.message.empty());
    EXPECT_TRUE(rig.b.unsaved);
    rig.b.menu = builder_menu::ExitMenu{};
    // Save and exit through exit item 0 does nothing here: the builder stays and the change stays
    // unsaved.
    const BuilderOutcome outcome = rig.tap(K::Enter);
    EXPECT_TRUE(std::holds_alternative<builder_outcome::Stay>(outcome.action));
    EXPECT_TRUE(rig.b.unsaved);
}

TEST(BuilderSave, AFailedSaveShowsWhyOnThePalette) {
    BuilderRig rig;
    rig.b.level.name = "TOP";
    // A plain file put where the levels folder should be stops the save.
    ASSERT_TRUE(write_whole_file(rig.temp->folders.levels, "a file"));
    rig.b.menu = builder_menu::ExitMenu{};
    const BuilderOutcome outcome = rig.tap(K::Enter);
    EXPECT_TRUE(std::holds_alternative<builder_outcome::Stay>(outcome.action));
    EXPECT_EQ(rig.b.message, "CAN'T WRITE THE FILE");
    // After the failed exit save the palette opens on item 9 with the reason.
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 9);
}

TEST(BuilderSave, ANameAnotherLevelHasIsRefusedAsCopyRefusesIt) {
    BuilderRig rig;
    const fs::path levels = rig.temp->folders.levels;
    // Saves another level called ROOF, so that name is taken.
    ASSERT_FALSE(save_level(rig.temp->folders, testing::winnable_level("0000bbbb", "ROOF")));
    rig.b.level.name = "ROOF";
    rig.b.menu = builder_menu::Palette{9};
    rig.tap(K::Enter);
    EXPECT_EQ(rig.b.message, "A LEVEL HAS THAT NAME");
    ASSERT_NE(menu_of<builder_menu::Palette>(rig.b), nullptr);
    EXPECT_EQ(menu_of<builder_menu::Palette>(rig.b)->item, 9);
    // The save is refused outright rather than written under a changed name.
    EXPECT_FALSE(fs::exists(levels / "ROOF-2.zipfoot"));
    // Typed when saving, the name is refused as typed and the entry stays.
    rig.b.level.name.clear();
    rig.tap(K::Enter);
    for (const KeyCode key : {K::R, K::O, K::O, K::F}) rig.tap(key);
    rig.tap(K::Enter);
    EXPECT_EQ(rig.b.message, "A LEVEL HAS THAT NAME");
    ASSERT_NE(menu_of<builder_menu::TextEntry>(rig.b), nullptr);
    EXPECT_FALSE(menu_of<builder_menu::TextEntry>(rig.b)->initials);
    // Typing 2 makes the name ROOF2, which is free.
    rig.tap(K::Digit2);
    rig.b.level.author.clear();
    rig.tap(K::Enter);
    // Taken, the name no longer stands refused over the initials' entry.
    ASSERT_NE(menu_of<builder_menu::TextEntry>(rig.b), nullptr);
    EXPECT_TRUE(menu_of<builder_menu::TextEntry>(rig.b)->initials);
    // Once the name is accepted, the refusal message is cleared before the initials entry.
    EXPECT_EQ(rig.b.message, "");
    for (const KeyCode key : {K::A, K::B}) rig.tap(key);
    rig.tap(K::Enter);
    EXPECT_EQ(rig.b.message, "SAVED");
    EXPECT_TRUE(fs::exists(levels / "ROOF2.zipfoot"));
    // The level's own name is no other level's.
    rig.b.menu = builder_menu::Palette{9};
    rig.tap(K::Enter);
    // Saving again under ROOF2 succeeds, because the only file with that name is the level's own.
    EXPECT_EQ(rig.b.message, "SAVED");
}

TEST(BuilderHint, NamesTheKeysThatWorkWhenLettersArePlayKeys) {
    const struct {
        std::vector<KeyCode> bound;
        const char* hint;
    } cases[] = {
        {{}, "E ERASE  U UNDO  T TEST  ENTER MENU"},
        {{K::E}, "- ERASE  U UNDO  T TEST  ENTER MENU"},
        {{K::T}, "E ERASE  U UNDO  = TEST  ENTER MENU"},
        {{K::E, K::T}, "- ERASE  U UNDO  = TEST  ENTER MENU"},
        // Forty characters at most: the gaps close up to fit.
        {{K::U}, "E ERASE BACKSPACE UNDO T TEST ENTER MENU"},
        {{K::E, K::U, K::T}, "- ERASE BACKSPACE UNDO = TEST ENTER MENU"},
    };
    for (const auto& c : cases) {
        GameKeys keys = Settings{}.keys;
        // Overwrites the first play keys with the listed keys, in order.
        for (std::size_t i = 0; i < c.bound.size(); ++i) keys[i] = c.bound[i];
        // When a hint letter is taken by a play key, ERASE shows '-', TEST shows '=' and UNDO
        // shows BACKSPACE. The longer UNDO text closes the gaps to single spaces to fit 40
        // characters.
        EXPECT_EQ(builder_hint(keys), c.hint);
    }
}

TEST(BuilderExit, TheExitMenusThreeWays) {
    BuilderRig rig;
    rig.b.level.name = "TOP";
    // Space places something, so Escape opens the exit menu rather than leaving at once.
    rig.tap(K::Space);
    rig.tap(K::Escape);
    ASSERT_NE(menu_of<builder_menu::ExitMenu>(rig.b), nullptr);
    rig.tap(K::Up);
    rig.tap(K::Enter);  // KEEP BUILDING
    EXPECT_NE(menu_of<builder_menu::Building>(rig.b), nullptr);
    rig.b.menu = builder_menu::ExitMenu{1};
    EXPECT_TRUE(std::holds_alternative<builder_outcome::Leave>(rig.tap(K::Enter).action));
    // Exit item 1 leaves without saving: Downloads stays empty and no levels folder is made.
    EXPECT_TRUE(fs::is_empty(rig.temp->root / "Downloads"));
    EXPECT_FALSE(fs::exists(rig.temp->folders.levels));
    rig.b.menu = builder_menu::ExitMenu{0};
    EXPECT_TRUE(std::holds_alternative<builder_outcome::Leave>(rig.tap(K::Enter).action));
    // Exit item 0 saves the level as TOP.zipfoot, then leaves.
    EXPECT_TRUE(fs::exists(rig.temp->folders.levels / "TOP.zipfoot"));
    // EXIT on the palette asks only while something is not saved.
    rig.b.menu = builder_menu::Palette{10};
    // With everything saved, palette item 10 leaves straight away, without opening the exit menu.
    EXPECT_TRUE(std::holds_alternative<builder_outcome::Leave>(rig.tap(K::Enter).action));
}

}  // namespace
}  // namespace zipfoot
