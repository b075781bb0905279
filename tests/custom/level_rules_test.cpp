// The level rules, rule by rule.
#include "custom/level_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace zipfoot {
namespace {

// RuleMessage is read with value_or, so an empty message comes back as the word "allowed". That
// lets every expectation compare one string, whether the rule passed or refused.
std::string said(const RuleMessage& message) {
    return message.value_or("allowed");
}

// Every level starts from new_level with the same id and initials. The colour test's "a new level"
// case passes, so a fresh level breaks no rule by itself, and each case changes only the fields it
// names.
LevelFile empty_level() {
    return new_level("0123abcd", "AB");
}

// One placement question for piece_rule: a label streamed into the failure output, the kind and
// position tried, and the text expected back.
struct PlaceCase {
    const char* what;
    PieceKind kind;
    std::int32_t x;
    std::int32_t y;
    const char* message;
};

// Each case tries one more piece against the same four fixed things. Walkways run to x 304 and y
// 176 on an 8 grid in x and even y: 312, 178, 101 and 44 are refused. Ropes sit on a 4 grid, so
// 308,170 passes. A walkway 4 below another clashes, but one 6 above doesn't. Ladders 8 apart in x
// are refused, 16 apart pass. A ladder 8 lower in the same column stacks, while 4 lower overlaps.
TEST(PieceRule, GridRangesAndNeighbours) {
    LevelFile level = empty_level();
    // The pieces are written straight into the vector without asking piece_rule, so the cases
    // measure against exactly these three.
    level.pieces = {
        {40, 100, PieceKind::Walkway},
        {40, 60, PieceKind::Ladder},
        {100, 60, PieceKind::UpRope},
    };
    // Only the last two cases use this bomb. A walkway at y 104 is 4 below it and is refused,
    // while at y 106 it is allowed.
    level.bombs = {{200, 100}};
    const PlaceCase cases[] = {
        {"walkway at the far corner", PieceKind::Walkway, 304, 176, "allowed"},
        {"walkway past the right edge", PieceKind::Walkway, 312, 176, "OFF THE GRID"},
        {"walkway below the floor", PieceKind::Walkway, 8, 178, "OFF THE GRID"},
        {"walkway at odd y", PieceKind::Walkway, 8, 101, "OFF THE GRID"},
        {"walkway off the 8 grid", PieceKind::Walkway, 44, 100, "OFF THE GRID"},
        {"ladder off the 8 grid", PieceKind::Ladder, 12, 60, "OFF THE GRID"},
        {"rope on the 4 grid", PieceKind::UpRope, 308, 170, "allowed"},
        {"walkway beside another", PieceKind::Walkway, 48, 100, "allowed"},
        {"walkway over another", PieceKind::Walkway, 40, 104, "ONE IS ALREADY THERE"},
        {"walkway 6 above another", PieceKind::Walkway, 40, 94, "allowed"},
        {"ladder 8 beside another", PieceKind::Ladder, 48, 60, "LADDERS 16 APART"},
        {"ladder 16 beside another", PieceKind::Ladder, 56, 60, "allowed"},
        {"ladder stacked on another", PieceKind::Ladder, 40, 68, "allowed"},
        {"ladder overlapping another", PieceKind::Ladder, 40, 64, "ONE IS ALREADY THERE"},
        {"down-rope over an up-rope", PieceKind::DownRope, 100, 60, "A ROPE IS IN THE WAY"},
        {"down-rope below an up-rope", PieceKind::DownRope, 100, 68, "allowed"},
        {"up-rope on a ladder's rail", PieceKind::UpRope, 52, 64, "A LADDER IS IN THE WAY"},
        {"down-rope between a ladder's rails", PieceKind::DownRope, 44, 60,
         "A LADDER IS IN THE WAY"},
        {"up-rope beside a ladder", PieceKind::UpRope, 56, 60, "allowed"},
        {"ladder over an up-rope", PieceKind::Ladder, 88, 56, "A ROPE IS IN THE WAY"},
        {"ladder beside an up-rope", PieceKind::Ladder, 104, 56, "allowed"},
        {"down-rope through a walkway", PieceKind::DownRope, 40, 96, "allowed"},
        {"walkway into a bomb", PieceKind::Walkway, 200, 104, "A BOMB IS IN THE WAY"},
        {"walkway touching a bomb", PieceKind::Walkway, 200, 106, "allowed"},
    };
    // The label goes into the failure message, so a failing case names itself among the two dozen.
    for (const PlaceCase& c : cases)
        EXPECT_EQ(said(piece_rule(level, c.kind, c.x, c.y)), c.message) << c.what;
}

// All 512 up-ropes share one spot, yet a walkway at the corner that passes above is refused. The
// count alone decides once 512 pieces exist.
TEST(PieceRule, FiveHundredAndTwelvePiecesAreTheMost) {
    LevelFile level = empty_level();
    level.pieces.assign(512, {8, 8, PieceKind::UpRope});
    EXPECT_EQ(said(piece_rule(level, PieceKind::Walkway, 304, 176)), "TOO MANY PIECES");
}

// Bombs fit on a 4 grid: 304,170 passes, while 306 in x, 172 in y and x 4 are refused. A bomb 4
// over and 2 down from another clashes, and one 8 over doesn't. Against the walkway at y 100, a
// bomb at y 96 is in the way and one at y 94 is allowed.
TEST(BombRule, GridCountAndNeighbours) {
    LevelFile level = empty_level();
    level.pieces = {{40, 100, PieceKind::Walkway}};
    level.bombs = {{100, 50}};
    const std::pair<Point, const char*> cases[] = {
        {{304, 170}, "allowed"},
        {{306, 170}, "OFF THE GRID"},
        {{304, 172}, "OFF THE GRID"},
        {{4, 8}, "OFF THE GRID"},
        {{104, 52}, "ONE IS ALREADY THERE"},
        {{108, 50}, "allowed"},
        {{40, 96}, "A PIECE IS IN THE WAY"},
        {{40, 94}, "allowed"},  // touching the walkway edge to edge
    };
    for (const auto& [at, message] : cases)
        EXPECT_EQ(said(bomb_rule(level, at.x, at.y)), message) << at.x << " " << at.y;
    // Thirty-two bombs already in the list refuse another, whatever their spots.
    level.bombs.assign(32, {8, 8});
    EXPECT_EQ(said(bomb_rule(level, 300, 170)), "TOO MANY BOMBS");
}

// start_rule takes only the piece list. Against the walkway at x 40, y 176, starts at x 32, 36 and
// 40 pass, while 28 and 44 fall off its ends. x 0, x 42 and y 178 are reported as off the grid
// before any walkway test.
TEST(StartRule, OnTheGridAndOverAWalkway) {
    const std::vector<LevelPiece> pieces = {{40, 176, PieceKind::Walkway}};
    const std::pair<Point, const char*> cases[] = {
        {{40, 176}, "allowed"},
        {{32, 176}, "allowed"},  // 32 + 12 > 40
        {{28, 176}, "START ON A WALKWAY"},
        {{36, 176}, "allowed"},
        {{44, 176}, "START ON A WALKWAY"},  // 44 + 4 is not left of 40 + 8
        {{40, 174}, "START ON A WALKWAY"},
        {{42, 176}, "OFF THE GRID"},
        {{0, 176}, "OFF THE GRID"},
        {{40, 178}, "OFF THE GRID"},
    };
    for (const auto& [at, message] : cases)
        EXPECT_EQ(said(start_rule(pieces, at.x, at.y)), message) << at.x << " " << at.y;
}

// flier_place_rule answers with an enum, not text. Against a flier at 100,100, a move of 12 in x
// and 8 in y is too close, but 12 and 10 is not. x 300 and y 40 lie off its grid.
TEST(FlierPlaceRule, GridAndDistance) {
    const std::vector<Point> others = {{100, 100}};
    EXPECT_EQ(flier_place_rule(others, 116, 100), FlierPlace::Allowed);
    EXPECT_EQ(flier_place_rule(others, 112, 108), FlierPlace::TooClose);
    EXPECT_EQ(flier_place_rule(others, 112, 110), FlierPlace::Allowed);
    EXPECT_EQ(flier_place_rule(others, 300, 100), FlierPlace::OffTheGrid);
    EXPECT_EQ(flier_place_rule(others, 102, 40), FlierPlace::OffTheGrid);
}

// The flier count plus every setting mix_rule weighs; fliers are all put at 8,8, since only their
// number enters.
struct MixCase {
    const char* what;
    std::size_t fliers;
    bool birds;
    bool burning;
    std::uint8_t darts;
    std::uint8_t falling;
    std::uint8_t hail;
    const char* message;
};

// Bats go with darts but not with hail, and falling bombs don't go with hail. Birds are refused on
// burning floors, while bats are allowed there. Six bats and a dart pass, yet become too many once
// the floors burn, so burning floors add to the count. Four darts with four hailstones exceed the
// limit, while four darts with three falling bombs don't.
TEST(MixRule, OneKindOfThingFromAboveAndNotTooManyMoving) {
    const MixCase cases[] = {
        {"bats, darts and hail", 3, false, false, 2, 0, 2,
         "PICK FALLING BOMBS, HAIL OR BATS/BIRDS"},
        {"falling bombs and hail", 0, false, false, 0, 1, 1,
         "PICK FALLING BOMBS, HAIL OR BATS/BIRDS"},
        {"birds on burning floors", 1, true, true, 0, 0, 0, "NO BIRDS WITH BURNING FLOORS"},
        {"bats on burning floors", 1, false, true, 0, 0, 0, "allowed"},
        {"six bats and a dart", 6, false, false, 1, 0, 0, "allowed"},
        {"six bats and a dart on burning floors", 6, false, true, 1, 0, 0,
         "TOO MANY THINGS MOVING"},
        {"four darts and four hailstones", 0, false, false, 4, 0, 4, "TOO MANY THINGS MOVING"},
        {"four darts and three falling bombs", 0, false, false, 4, 3, 0, "allowed"},
    };
    // A fresh level for each case keeps one case's settings out of the next.
    for (const MixCase& c : cases) {
        LevelFile level = empty_level();
        level.fliers.assign(c.fliers, {8, 8});
        level.birds = c.birds;
        level.burning = c.burning;
        level.darts = c.darts;
        level.falling = c.falling;
        level.hail = c.hail;
        EXPECT_EQ(said(mix_rule(level)), c.message) << c.what;
    }
}

// A change to a new level, and what a rule says of the result.
struct ChangeCase {
    const char* what;
    // A lambda with no captures converts to this function pointer, which is how each case below
    // carries its change.
    void (*change)(LevelFile&);
    const char* message;
};

// Taking the array by reference keeps N, so the range-for walks every case. Each change is applied
// to a fresh level before the rule is asked.
template <std::size_t N>
void expect_rule(RuleMessage (*rule)(const LevelFile&), const ChangeCase (&cases)[N]) {
    for (const ChangeCase& c : cases) {
        LevelFile level = empty_level();
        c.change(level);
        EXPECT_EQ(said(rule(level)), c.message) << c.what;
    }
}

// A fresh level passes, and each following change makes one pair of colours clash or puts a value
// out of range: 16 is refused. Not every equal pair is a clash: a border equal to the background
// passes, and so does giving both ropes one value.
TEST(ColourRule, EachClash) {
    const ChangeCase cases[] = {
        {"a new level", [](LevelFile&) {}, "allowed"},
        {"white background", [](LevelFile& l) { l.background = 1; }, "BAD COLORS"},
        {"black border", [](LevelFile& l) { l.colors[2] = 0; }, "BAD COLORS"},
        {"colour 16", [](LevelFile& l) { l.birdcolor = 16; }, "BAD COLORS"},
        {"background like the bats", [](LevelFile& l) { l.background = l.batcolor; }, "BAD COLORS"},
        {"background like the up-ropes", [](LevelFile& l) { l.uprope = 0; }, "BAD COLORS"},
        {"walkways like ladders", [](LevelFile& l) { l.colors[1] = l.colors[0]; }, "BAD COLORS"},
        {"ladders like bombs", [](LevelFile& l) { l.bombcolor = l.colors[1]; }, "BAD COLORS"},
        {"border like the background",
         [](LevelFile& l) {
             l.colors[2] = 3;
             l.background = 3;
         },
         "allowed"},
        {"ropes like the bombs",
         [](LevelFile& l) {
             // Both ropes get the same value at once, so the ropes also match each other without a
             // clash.
             l.uprope = 8;
             l.downrope = 8;
         },
         "allowed"},
    };
    expect_rule(colour_rule, cases);
}

// check_read_level reports the first fault it finds, and these cases follow that order. Faults
// tied to a flier or to a piece or bomb lead with its "x y: ". Both 999 and 4001 are refused as
// bonuses, one on each side of the accepted range. Thirty-three bombs read as too many pieces
// here, not the bomb_rule wording.
TEST(CheckReadLevel, InItsOrder) {
    const ChangeCase cases[] = {
        {"a new level", [](LevelFile&) {}, "allowed"},
        {"a short id", [](LevelFile& l) { l.id = "0123abc"; }, "BAD ID"},
        {"a 21-character name", [](LevelFile& l) { l.name = std::string(21, 'A'); }, "BAD NAME"},
        {"four initials", [](LevelFile& l) { l.author = "ABCD"; }, "BAD NAME"},
        {"every name character", [](LevelFile& l) { l.name = " !-.09AZ"; }, "allowed"},
        {"five darts", [](LevelFile& l) { l.darts = 5; }, "TOO MANY DARTS OR BOMBS"},
        {"four falling bombs", [](LevelFile& l) { l.falling = 4; }, "TOO MANY DARTS OR BOMBS"},
        {"seven fliers",
         [](LevelFile& l) {
             // Seven fliers are refused; the tool test shows six are already the most the builder
             // lets you reach.
             l.fliers.assign(7, {8, 8});
         },
         "TOO MANY BATS OR BIRDS"},
        {"fliers too close",
         [](LevelFile& l) {
             // The fliers at 100,100 and 104,104 are too close. The message names the later one,
             // the second of the pair.
             l.fliers = {{8, 8}, {100, 100}, {104, 104}};
         },
         "104 104: A BAD BAT OR BIRD"},
        {"a flier off the grid",
         [](LevelFile& l) {
             // x 9 is off the flier grid, so the place is reported even with no other flier near.
             l.fliers = {{9, 8}};
         },
         "9 8: A BAD BAT OR BIRD"},
        {"bats and hail",
         [](LevelFile& l) {
             l.fliers = {{8, 8}};
             l.hail = 1;
         },
         "PICK FALLING BOMBS, HAIL OR BATS/BIRDS"},
        {"bonus 999", [](LevelFile& l) { l.bonus = 999; }, "BAD BONUS"},
        {"bonus 4001", [](LevelFile& l) { l.bonus = 4001; }, "BAD BONUS"},
        {"bad colours", [](LevelFile& l) { l.background = 1; }, "BAD COLORS"},
        {"33 bombs",
         [](LevelFile& l) {
             l.bombs.assign(33, {8, 8});
         },
         "TOO MANY PIECES"},
        {"two walkways in one place",
         [](LevelFile& l) {
             l.pieces = {{40, 100, PieceKind::Walkway}, {40, 102, PieceKind::Walkway}};
         },
         "40 102: ONE IS ALREADY THERE"},
        {"a bomb on a piece, listed before it",
         [](LevelFile& l) {
             // The bomb comes first in its list but is still checked against the walkway 2 below
             // it, and the fault names the bomb's place.
             l.bombs = {{40, 98}};
             l.pieces = {{40, 100, PieceKind::Walkway}};
         },
         "40 98: A PIECE IS IN THE WAY"},
        {"two bombs in one place",
         [](LevelFile& l) {
             // Of the two bombs 2 apart in y, the second is named, as with the two walkways above.
             l.bombs = {{40, 98}, {40, 100}};
         },
         "40 100: ONE IS ALREADY THERE"},
        // Drawn into each other, but saved so before the builder refused it:
        // such a level still loads.
        {"an up-rope in a ladder",
         [](LevelFile& l) {
             l.pieces = {{40, 60, PieceKind::Ladder}, {44, 60, PieceKind::UpRope}};
         },
         "allowed"},
        {"a start in the air",
         [](LevelFile& l) {
             // y 100 is on the grid but has no walkway under it. Like the off-grid start below,
             // the message carries no position.
             l.start = Point{40, 100};
         },
         "START ON A WALKWAY"},
        {"a start off the grid",
         [](LevelFile& l) {
             l.start = Point{41, 100};
         },
         "OFF THE GRID"},
    };
    expect_rule(check_read_level, cases);
}

// The checks run in order: a start is needed, then it must be on the grid, then over a walkway,
// then a bomb is needed. A true second argument also asks the game, which accepts this plain
// level.
TEST(PlayableRule, StartThenBombThenTheGame) {
    LevelFile level = empty_level();
    EXPECT_EQ(said(playable_rule(level)), "IT NEEDS A START");
    // 41 is off the grid; this is reported before the missing walkway under it.
    level.start = Point{41, 176};
    EXPECT_EQ(said(playable_rule(level)), "OFF THE GRID");
    level.start = Point{40, 176};
    EXPECT_EQ(said(playable_rule(level)), "START ON A WALKWAY");
    level.pieces = {{40, 176, PieceKind::Walkway}};
    EXPECT_EQ(said(playable_rule(level)), "IT NEEDS A BOMB");
    level.bombs = {{100, 100}};
    EXPECT_EQ(said(playable_rule(level)), "allowed");
    EXPECT_EQ(said(playable_rule(level, true)), "allowed");
}

// playable_rule without the game accepts four darts with four bats, and only the game's own check
// refuses them.
TEST(PlayableRule, TheGameRefusesWhatItCantPlay) {
    LevelFile level = empty_level();
    level.pieces = {{40, 176, PieceKind::Walkway}};
    level.start = Point{40, 176};
    level.bombs = {{100, 100}};
    // More sprites than the game has: only compiling finds it.
    level.darts = 4;
    level.fliers.assign(4, {8, 8});
    EXPECT_EQ(said(playable_rule(level)), "allowed");
    EXPECT_EQ(said(playable_rule(level, true)), "THE GAME REFUSES IT");
}

// export_rule looks only at the beaten flag.
TEST(ExportRule, OnlyBeatenLevels) {
    LevelFile level = empty_level();
    EXPECT_EQ(said(export_rule(level)), "BEAT IT FIRST");
    level.beaten = true;
    EXPECT_EQ(said(export_rule(level)), "allowed");
}

// Start needs a walkway first, and 512 pieces block a ladder. Once one walkway exists Start is
// allowed, while 32 bombs block the bomb tool.
TEST(ToolRule, EachToolsLimit) {
    LevelFile level = empty_level();
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Start)), "PLACE A WALKWAY FIRST");
    level.pieces.assign(512, {8, 8, PieceKind::UpRope});
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Ladder)), "TOO MANY PIECES");
    level.pieces.assign(1, {8, 16, PieceKind::Walkway});
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Start)), "allowed");
    level.bombs.assign(32, {8, 8});
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bomb)), "TOO MANY BOMBS");

    // Reassigning from empty_level drops the pieces and bombs above before the flier checks.
    level = empty_level();
    // With birds false, fliers in the level count as bats: the bird tool is refused and the bat
    // tool allowed.
    level.fliers = {{8, 8}, {40, 8}};
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bird)), "THIS LEVEL HAS BATS");
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bat)), "allowed");
    level.birds = true;
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bat)), "THIS LEVEL HAS BIRDS");
    // Six fliers are the most, so the bird tool is refused at the count even though birds match.
    level.fliers.assign(6, {8, 8});
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bird)), "TOO MANY BATS OR BIRDS");

    level = empty_level();
    level.burning = true;
    // Burning floors refuse the bird tool before any flier exists.
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bird)), "NO BIRDS WITH BURNING FLOORS");
    level.burning = false;
    level.hail = 2;
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bat)), "PICK FALLING BOMBS, HAIL OR BATS/BIRDS");
    level.hail = 0;
    level.darts = 4;
    level.fliers.assign(3, {8, 8});
    // Four darts with three bats already refuse another bat.
    EXPECT_EQ(said(tool_rule(level, BuilderTool::Bat)), "TOO MANY THINGS MOVING");
}

}  // namespace
}  // namespace zipfoot
