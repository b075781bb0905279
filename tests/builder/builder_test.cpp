// The builder's editing rules: the cursor and its key repeat, placing,
// refusing, runs and slopes, erasing, undo and its depth, and test play's
// conditions.
#include "builder/builder.h"

#include <gtest/gtest.h>

#include "base/random.h"
#include "support/builder_rig.h"

namespace zipfoot {
namespace {

using K = KeyCode;
using testing::BuilderRig;

// Short makers for the two piece kinds used most in these cases.
LevelPiece walkway(std::int32_t x, std::int32_t y) {
    return {x, y, PieceKind::Walkway};
}
LevelPiece ladder(std::int32_t x, std::int32_t y) {
    return {x, y, PieceKind::Ladder};
}

// The rig starts the cursor at x 152, as the first move of 8 to 160 shows. After that first move,
// the next one comes 12 frames later at frame 13, then every two frames.
TEST(BuilderCursor, HoldingAKeyMovesAtOnceThenAfterTwelveFramesThenEveryTwo) {
    BuilderRig rig;
    rig.hold(K::Right);
    std::vector<std::int32_t> xs;
    for (int frame = 1; frame <= 17; ++frame) {
        rig.tick();
        xs.push_back(rig.b.x);
    }
    // Frames 1, 13, 15 and 17 move by the walkway's 8.
    const std::vector<std::int32_t> expected = {160, 160, 160, 160, 160, 160, 160, 160, 160,
                                                160, 160, 160, 168, 168, 176, 176, 184};
    EXPECT_EQ(xs, expected);
}

// Each tool snaps the cursor to its own grid and clamps it to its own range. For example, a
// walkway at (157,177) goes to (152,176), and at (0,0) it is clamped up to (8,16). An up-rope at
// (311,171) goes to (308,170), a finer grid than the walkway's.
TEST(BuilderCursor, StaysOnTheToolsGridAndInItsRange) {
    struct Case {
        BuilderTool tool;
        std::int32_t x, y;
        std::int32_t snapped_x, snapped_y;
    };
    const Case cases[] = {
        {BuilderTool::Walkway, 157, 177, 152, 176}, {BuilderTool::Walkway, 0, 0, 8, 16},
        {BuilderTool::Ladder, 400, 200, 288, 168},  {BuilderTool::UpRope, 311, 171, 308, 170},
        {BuilderTool::Bomb, 307, 3, 304, 8},        {BuilderTool::Start, 2, 176, 4, 176},
        {BuilderTool::Bat, 299, 100, 296, 100},
    };
    for (const Case& c : cases) {
        BuilderRig rig;
        rig.b.tool = c.tool;
        rig.b.x = c.x;
        rig.b.y = c.y;
        snap_cursor(rig.b);
        EXPECT_EQ(rig.b.x, c.snapped_x) << tool_name(c.tool);
        EXPECT_EQ(rig.b.y, c.snapped_y) << tool_name(c.tool);
    }
}

// One placement case: the level's pieces, bombs, fliers and bird flag before the action, the
// cursor spot, the refusal expected, and the pieces expected after it.
struct ToolPlaceCase {
    const char* what;
    BuilderTool tool;
    std::vector<LevelPiece> pieces;
    std::vector<Point> bombs;
    std::vector<Point> fliers;
    bool birds;
    Point at;
    const char* message;  // "" when allowed
    std::vector<LevelPiece> pieces_after;
};

TEST(BuilderPlacing, EachToolPlacesOrSaysWhyNot) {
    // Six fliers already placed, so a seventh meets the limit.
    const std::vector<Point> six = {{8, 8}, {40, 8}, {72, 8}, {104, 8}, {136, 8}, {168, 8}};
    const ToolPlaceCase cases[] = {
        {"a walkway", BuilderTool::Walkway, {}, {}, {}, false, {152, 176}, "", {walkway(152, 176)}},
        {"a walkway 4 above another replaces it",
         BuilderTool::Walkway,
         {walkway(40, 104)},
         {},
         {},
         false,
         {40, 100},
         "",
         {walkway(40, 100)}},
        {"a walkway 6 above another is added",
         BuilderTool::Walkway,
         {walkway(40, 104)},
         {},
         {},
         false,
         {40, 98},
         "",
         {walkway(40, 104), walkway(40, 98)}},
        {"a refused walkway puts its neighbour back",
         BuilderTool::Walkway,
         {walkway(40, 104)},
         {{40, 96}},
         {},
         false,
         {40, 100},
         "A BOMB IS IN THE WAY",
         {walkway(40, 104)}},
        {"a ladder under another",
         BuilderTool::Ladder,
         {ladder(40, 100)},
         {},
         {},
         false,
         {40, 104},
         "ONE IS ALREADY THERE",
         {ladder(40, 100)}},
        {"a ladder beside another",
         BuilderTool::Ladder,
         {ladder(40, 100)},
         {},
         {},
         false,
         {48, 100},
         "LADDERS 16 APART",
         {ladder(40, 100)}},
        {"an up-rope down a ladder's rail",
         BuilderTool::UpRope,
         {ladder(40, 100)},
         {},
         {},
         false,
         {52, 96},
         "A LADDER IS IN THE WAY",
         {ladder(40, 100)}},
        {"a bomb on a walkway",
         BuilderTool::Bomb,
         {walkway(40, 100)},
         {},
         {},
         false,
         {40, 96},
         "A PIECE IS IN THE WAY",
         {walkway(40, 100)}},
        {"a start in the air",
         BuilderTool::Start,
         {},
         {},
         {},
         false,
         {40, 100},
         "START ON A WALKWAY",
         {}},
        {"a bird beside bats",
         BuilderTool::Bird,
         {},
         {},
         {{8, 8}, {40, 8}},
         false,
         {100, 100},
         "THIS LEVEL HAS BATS",
         {}},
        {"a bat beside birds",
         BuilderTool::Bat,
         {},
         {},
         {{8, 8}},
         true,
         {100, 100},
         "THIS LEVEL HAS BIRDS",
         {}},
        {"a bat too close",
         BuilderTool::Bat,
         {},
         {},
         {{8, 8}},
         false,
         {20, 12},
         "ONE IS ALREADY THERE",
         {}},
        {"a seventh bat",
         BuilderTool::Bat,
         {},
         {},
         six,
         false,
         {200, 100},
         "TOO MANY BATS OR BIRDS",
         {}},
    };
    for (const ToolPlaceCase& c : cases) {
        BuilderRig rig;
        LevelFile& level = rig.b.level;
        level.pieces = c.pieces;
        level.bombs = c.bombs;
        level.fliers = c.fliers;
        level.birds = c.birds;
        // A copy is taken before acting, so a refusal can be checked to leave the level exactly as
        // it was.
        const LevelFile before = level;
        rig.b.tool = c.tool;
        rig.b.x = c.at.x;
        rig.b.y = c.at.y;
        // This is the same action JUMP performs at the cursor.
        act_at_cursor(rig.b);
        EXPECT_EQ(rig.b.message, c.message) << c.what;
        EXPECT_EQ(level.pieces, c.pieces_after) << c.what;
        // A refused placement must change nothing, including the removal of a neighbour that an
        // allowed placement would replace. The bomb case checks exactly that. An allowed placement
        // always marks the level unsaved.
        if (*c.message != '\0') {
            EXPECT_EQ(level, before) << c.what;
            EXPECT_FALSE(rig.b.unsaved) << c.what;
        } else {
            EXPECT_TRUE(rig.b.unsaved) << c.what;
        }
    }
}

// Each tool places at (40,100) and then removes the same thing on a second press.
TEST(BuilderPlacing, ASecondPressTakesAwayWhatIsThere) {
    for (const BuilderTool tool :
         {BuilderTool::Walkway, BuilderTool::Ladder, BuilderTool::UpRope, BuilderTool::DownRope,
          BuilderTool::Bomb, BuilderTool::Bat, BuilderTool::Bird}) {
        BuilderRig rig;
        rig.b.tool = tool;
        rig.b.x = 40;
        rig.b.y = 100;
        act_at_cursor(rig.b);
        EXPECT_NE(rig.b.level, rig.b.saved) << tool_name(tool);
        act_at_cursor(rig.b);
        // Only the three lists are compared, because placing a bird also sets the level's birds
        // flag, as the next test shows.
        EXPECT_EQ(rig.b.level.pieces, rig.b.saved.pieces) << tool_name(tool);
        EXPECT_EQ(rig.b.level.bombs, rig.b.saved.bombs) << tool_name(tool);
        EXPECT_EQ(rig.b.level.fliers, rig.b.saved.fliers) << tool_name(tool);
    }
}

TEST(BuilderPlacing, FliersFollowTheMixRuleAndSetTheirKind) {
    BuilderRig rig;
    // With falling hail set, a flier is refused and the birds flag is left unset. Once hail is
    // cleared, the same press places a bird and marks the level as one with birds.
    rig.b.level.hail = 2;
    rig.b.tool = BuilderTool::Bird;
    rig.b.x = 100;
    rig.b.y = 100;
    act_at_cursor(rig.b);
    EXPECT_EQ(rig.b.message, "PICK FALLING BOMBS, HAIL OR BATS/BIRDS");
    EXPECT_FALSE(rig.b.level.birds);
    rig.b.level.hail = 0;
    act_at_cursor(rig.b);
    EXPECT_TRUE(rig.b.level.birds);
    EXPECT_EQ(rig.b.level.fliers, (std::vector<Point>{{100, 100}}));
}

TEST(BuilderEditing, AChangeClearsBeatenAndMarksTheLevelNotSaved) {
    BuilderRig rig;
    rig.b.level.beaten = true;
    rig.b.saved = rig.b.level;
    rig.b.tool = BuilderTool::Bomb;
    rig.b.x = 100;
    rig.b.y = 100;
    // Any change clears the beaten mark, because the win no longer applies to the level as edited.
    act_at_cursor(rig.b);
    EXPECT_FALSE(rig.b.level.beaten);
    EXPECT_TRUE(rig.b.unsaved);
}

TEST(BuilderDrag, HoldingJumpDrawsARunASlopeOrAColumnAsOneUndoStep) {
    BuilderRig rig;
    rig.b.x = 8;
    rig.b.y = 176;
    // Holding JUMP at (8,176) places the first walkway. Two RIGHT taps add (16,176) and (24,176).
    // With UP then held, each RIGHT step rises 2: (32,174), then (40,172).
    rig.hold(K::Space);
    rig.tick();
    rig.tap(K::Right);
    rig.tap(K::Right);
    rig.hold(K::Up);
    rig.tap(K::Right);
    rig.tap(K::Right);
    rig.release_all();
    rig.tick();
    EXPECT_EQ(rig.b.level.pieces,
              (std::vector<LevelPiece>{walkway(8, 176), walkway(16, 176), walkway(24, 176),
                                       walkway(32, 174), walkway(40, 172)}));
    // The whole stroke counts as one undo step, so a single U clears all five pieces.
    EXPECT_EQ(rig.b.undo.size(), 1u);
    rig.tap(K::U);
    EXPECT_TRUE(rig.b.level.pieces.empty());

    // With the ladder tool, UP taps stack pieces 8 apart above the start: 100, 92, 84.
    rig.b.tool = BuilderTool::Ladder;
    rig.b.x = 64;
    rig.b.y = 100;
    rig.hold(K::Space);
    rig.tick();
    rig.tap(K::Up);
    rig.tap(K::Up);
    rig.release_all();
    rig.tick();
    EXPECT_EQ(rig.b.level.pieces,
              (std::vector<LevelPiece>{ladder(64, 100), ladder(64, 92), ladder(64, 84)}));
    // JUMP on a ladder takes it away; held with UP it takes away the ones above.
    rig.b.y = 100;
    rig.hold(K::Space);
    rig.tick();
    EXPECT_EQ(rig.b.drag, Drag::Removing);
    rig.tap(K::Up);
    rig.release_all();
    rig.tick();
    EXPECT_EQ(rig.b.level.pieces, (std::vector<LevelPiece>{ladder(64, 84)}));
}

// At x 304 neither the RIGHT step nor the LEFT step taken with DOWN held moves the cursor or adds
// a piece. The stroke keeps only the walkway placed where it began.
TEST(BuilderDrag, AMoveOffTheToolsRangeDoesNothing) {
    BuilderRig rig;
    rig.b.x = 304;
    rig.b.y = 176;
    rig.hold(K::Space);
    rig.tick();
    rig.tap(K::Right);
    rig.hold(K::Down);
    rig.tap(K::Left);
    rig.release_all();
    EXPECT_EQ(rig.b.x, 304);
    EXPECT_EQ(rig.b.level.pieces, std::vector<LevelPiece>{walkway(304, 176)});
}

TEST(BuilderErase, AStrokeErasesAndUndoesInOneStep) {
    BuilderRig rig;
    LevelFile& level = rig.b.level;
    // Eight walkways at x 8 to 64, with the start standing on the one at 32 and a flier just above
    // the row.
    for (std::int32_t x = 8; x <= 64; x += 8) level.pieces.push_back(walkway(x, 176));
    level.start = Point{32, 176};
    level.bombs = {{100, 100}};
    level.fliers = {{24, 150}};
    rig.b.saved = level;
    rig.b.x = 8;
    rig.b.y = 176;
    rig.hold(K::E);
    rig.tick();
    EXPECT_TRUE(rig.b.erasing);
    // Four RIGHT taps from 8 erase x 8, 16, 24, 32 and 40, leaving 48, 56 and 64. The flier at
    // (24,150) is out of the eraser's reach along y 176.
    for (int i = 0; i < 4; ++i) rig.tap(K::Right);
    rig.release_all();
    rig.tick();
    EXPECT_FALSE(rig.b.erasing);
    // The walkways from 8 to 40 went, and the start with the one under it.
    EXPECT_EQ(level.pieces.size(), 3u);
    EXPECT_FALSE(level.start);
    EXPECT_EQ(rig.b.message, "THE START WENT WITH IT");
    EXPECT_EQ(level.fliers.size(), 1u);
    // BACKSPACE undoes the whole erase stroke at once. The level then equals the saved copy again,
    // so it no longer counts as unsaved.
    rig.tap(K::Backspace);
    EXPECT_EQ(level, rig.b.saved);
    EXPECT_FALSE(rig.b.unsaved);

    rig.b.x = 200;
    rig.b.y = 20;
    // MINUS also erases, and on empty ground it only reports that there is nothing there.
    rig.tap(K::Minus);
    EXPECT_EQ(rig.b.message, "NOTHING TO ERASE");
    // A flier's 16 by 10 box reaches the eraser.
    rig.b.x = 36;
    rig.b.y = 156;
    rig.tap(K::E);
    EXPECT_TRUE(level.fliers.empty());
}

TEST(BuilderUndo, TwoHundredStepsBackAndTheSavedStateComparison) {
    BuilderRig rig;
    rig.b.level.name = "ROOF";
    rig.b.saved = rig.b.level;
    rig.b.tool = BuilderTool::UpRope;
    rig.b.y = 8;
    // The up-rope grid is 4 across, so 76 ropes fill x 8 to 308 on one row before `i / 76` moves
    // to the next row, 16 lower. The 201 ropes span three rows.
    for (int i = 0; i < 201; ++i) {
        rig.b.x = 8 + 4 * (i % 76);
        rig.b.y = 8 + 16 * (i / 76);
        rig.tap(K::Space);
    }
    EXPECT_EQ(rig.b.level.pieces.size(), 201u);
    // The undo history keeps only the last 200 steps, so the first rope can never be undone.
    EXPECT_EQ(rig.b.undo.size(), 200u);
    rig.b.level.name = "TOP";
    // After 199 undos two ropes remain. The level still differs from the saved copy (no ropes, and
    // the old name), so it stays unsaved.
    for (int i = 0; i < 199; ++i) rig.tap(K::U);
    EXPECT_EQ(rig.b.level.pieces.size(), 2u);
    EXPECT_TRUE(rig.b.unsaved);
    rig.tap(K::U);
    EXPECT_EQ(rig.b.level.pieces.size(), 1u);
    EXPECT_EQ(rig.b.message, "UNDONE");
    rig.tap(K::U);
    EXPECT_EQ(rig.b.message, "NOTHING TO UNDO");
    EXPECT_EQ(rig.b.level.pieces.size(), 1u);
    // Undo never takes back the name.
    EXPECT_EQ(rig.b.level.name, "TOP");

    // "Unsaved" comes from comparing the level with the saved copy. Placing a bomb and undoing it
    // therefore returns the level to saved.
    BuilderRig back;
    back.b.tool = BuilderTool::Bomb;
    back.b.y = 100;
    back.tap(K::Space);
    EXPECT_TRUE(back.b.unsaved);
    back.tap(K::U);
    EXPECT_FALSE(back.b.unsaved);
}

TEST(BuilderUndo, AGameKeyOnULeavesOnlyBackspace) {
    BuilderRig rig;
    // Binding the first game key to U turns U into a movement key, so only BACKSPACE still undoes.
    rig.settings.keys[0] = K::U;
    rig.b.tool = BuilderTool::Bomb;
    rig.b.x = 100;
    rig.b.y = 100;
    rig.tap(K::Space);
    rig.tap(K::U);  // UP now: the cursor moves
    // The bomb grid is 2 rows high, so the cursor moves from 100 to 98.
    EXPECT_EQ(rig.b.y, 98);
    EXPECT_EQ(rig.b.level.bombs.size(), 1u);
    rig.tap(K::Backspace);
    EXPECT_TRUE(rig.b.level.bombs.empty());
}

TEST(BuilderTestPlay, NeedsAStartOnAWalkwayAndABomb) {
    BuilderRig rig;
    // The checks run in this order: a start, then a start on a walkway, then a bomb. Each message
    // names the first one that fails.
    rig.tap(K::T);
    EXPECT_EQ(rig.b.message, "IT NEEDS A START");
    rig.b.level.start = Point{40, 176};
    // EQUALS runs the same test-play check as T.
    rig.tap(K::Equals);
    EXPECT_EQ(rig.b.message, "START ON A WALKWAY");
    rig.b.level.pieces = {walkway(40, 176)};
    rig.tap(K::T);
    EXPECT_EQ(rig.b.message, "IT NEEDS A BOMB");
    rig.b.level.bombs = {{100, 100}};
    // Once every check passes, the tick returns a TestPlay outcome carrying a copy of the
    // builder's level.
    rig.hold(K::T);
    const BuilderOutcome outcome = rig.tick();
    ASSERT_TRUE(std::holds_alternative<builder_outcome::TestPlay>(outcome.action));
    EXPECT_EQ(std::get<builder_outcome::TestPlay>(outcome.action).level, rig.b.level);
}

TEST(BuilderKeys, EnterOpensThePaletteAndEscLeavesOrAsks) {
    BuilderRig rig;
    rig.b.message = "OLD";
    // Opening the palette clears any old message.
    rig.tap(K::Enter);
    ASSERT_TRUE(std::holds_alternative<builder_menu::Palette>(rig.b.menu));
    EXPECT_TRUE(rig.b.message.empty());
    rig.tap(K::Escape);
    EXPECT_TRUE(std::holds_alternative<builder_menu::Building>(rig.b.menu));
    // Held ESC on an unchanged level returns a Leave outcome from the tick.
    rig.hold(K::Escape);
    EXPECT_TRUE(std::holds_alternative<builder_outcome::Leave>(rig.tick().action));
    rig.release_all();
    // After JUMP changes the level, ESC opens the exit menu instead of leaving.
    rig.tap(K::Space);
    rig.tap(K::Escape);
    EXPECT_TRUE(std::holds_alternative<builder_menu::ExitMenu>(rig.b.menu));
}

}  // namespace
}  // namespace zipfoot

namespace zipfoot {
namespace {

// Whatever keys a player presses, the level the builder holds is one the
// reader takes back.
TEST(BuilderKeys, AnyKeysLeaveALevelTheReaderTakes) {
    // The fixed seed makes each run press the same keys, so a failure repeats, and the frame
    // number in the message locates it.
    BuilderRig rig(false);
    // SPACE appears three times, so JUMP is drawn three times as often as any other key.
    const std::array<KeyCode, 14> keys = {K::Up,     K::Down,  K::Left,      K::Right, K::Space,
                                          K::Space,  K::Space, K::E,         K::U,     K::Enter,
                                          K::Escape, K::T,     K::Backspace, K::A};
    std::uint64_t state = 12345;
    for (int frame = 0; frame < 20000; ++frame) {
        const std::uint64_t r = xorshift_next(state);
        const KeyCode key = keys[(r >> 8) % keys.size()];
        // The low two bits choose the frame's action: 0 releases everything, 1 holds the key, and
        // 2 or 3 hold and release it within the same frame. The key itself comes from the bits
        // above bit 8.
        if ((r & 3) == 0) {
            rig.release_all();
        } else if ((r & 3) == 1) {
            rig.hold(key);
        } else {
            rig.hold(key);
            rig.release(key);
        }
        rig.tick();
        // An empty result from `check_read_level` means the reader would accept the level.
        // Otherwise the result carries the reason, which is shown on failure.
        ASSERT_FALSE(check_read_level(rig.b.level))
            << *check_read_level(rig.b.level) << " at frame " << frame;
        // The undo history must stay within its depth on every frame.
        ASSERT_LE(rig.b.undo.size(), UNDO_DEPTH);
    }
}

}  // namespace
}  // namespace zipfoot
