// The level file: the exact writer, the reader and its messages, the round
// trip, and the playable level made from a file.
#include "custom/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "level/compile.h"

namespace zipfoot {
namespace {

// The DRAFT demonstration level: a new level's values, nothing placed.
constexpr std::string_view DRAFT_TEXT =
    "zipfoot-level 1\n"
    "id 1b2c3d4e\n"
    "name DRAFT\n"
    "author TOV\n"
    "beaten 0\n"
    "darts 0\n"
    "blocks 0\n"
    "falling 0\n"
    "hail 0\n"
    "scenery normal\n"
    "burning 0\n"
    "birds 0\n"
    "bonus 2000\n"
    "colors 13 14 2\n"
    "background 0\n"
    "bombcolor 8\n"
    "uprope 13\n"
    "downrope 14\n"
    "fallingcolor 2\n"
    "batcolor 12\n"
    "birdcolor 5\n";

// Builds the level that DraftIsExactlyTwentyOneLines expects to write as DRAFT_TEXT byte for byte,
// so any change to new_level's defaults or to the writer's key order shows up as a text difference
// there.
LevelFile draft() {
    LevelFile level = new_level("1b2c3d4e", "TOV");
    level.name = "DRAFT";
    return level;
}

// A small level with one of everything the file holds.
LevelFile small_level() {
    // Round-trip and playable-level tests reuse this, and ReadsWhatTheWriterWrote asserts that it
    // reads back, so everything placed here must keep passing the reader's final checks. One
    // example is the start at 40 176 standing on the walkway row at y 176.
    LevelFile level = new_level("00ff00aa", "AB");
    level.name = "ROOF TOP!";
    level.beaten = true;
    level.darts = 2;
    level.blocks = true;
    level.scenery = Scenery::Vanishing;
    level.bonus = 3500;
    level.start = Point{40, 176};
    // x runs 8, 16, … 80, giving ten walkways. With the ladder and the two ropes that makes
    // thirteen pieces, all kept in the order pushed.
    for (std::int32_t x = 8; x <= 80; x += 8) level.pieces.push_back({x, 176, PieceKind::Walkway});
    level.pieces.push_back({64, 136, PieceKind::Ladder});
    level.pieces.push_back({120, 100, PieceKind::UpRope});
    level.pieces.push_back({140, 100, PieceKind::DownRope});
    level.bombs = {{200, 100}, {96, 170}};
    level.fliers = {{208, 60}, {112, 60}};
    return level;
}

// Turning a successful read into the text "no error" lets each case compare messages with
// EXPECT_EQ. A wrong outcome then prints both strings instead of failing on a bad std::get.
std::string error_of(std::string_view text) {
    const auto result = read_level(text);
    if (const auto* message = std::get_if<std::string>(&result)) return *message;
    return "no error";
}

// DRAFT_TEXT already holds every key once. Appending id, name, author, bonus or colors therefore
// makes a duplicate. Flags and counts such as darts may appear again, and the later line counts.
std::string with(std::string_view extra) {
    return std::string(DRAFT_TEXT) + std::string(extra);
}

// Counting newlines as well as comparing text pins the file's shape: 21 keys, each line ending in
// '\n', including the last, with no extra blank line.
TEST(LevelWriter, DraftIsExactlyTwentyOneLines) {
    const std::string text = write_level(draft());
    EXPECT_EQ(text, DRAFT_TEXT);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
}

// The writer keeps the pieces' list order (16 before 8) rather than sorting. It writes a negative
// coordinate with its sign and keeps the space after an empty name's key.
TEST(LevelWriter, WritesPlacesInListOrderAndAnEmptyNameWithItsSpace) {
    LevelFile level = small_level();
    level.name.clear();
    level.pieces = {{16, 176, PieceKind::Walkway}, {8, 176, PieceKind::Walkway}};
    level.bombs = {{-4, 170}};
    const std::string text = write_level(level);
    // Each searched string spans neighbouring lines, so it checks the order of those lines as well
    // as their content.
    EXPECT_NE(text.find("\nname \nauthor AB\nbeaten 1\n"), std::string::npos);
    EXPECT_NE(text.find("\nscenery vanishing\n"), std::string::npos);
    EXPECT_NE(text.find("\nstart 40 176\npiece walkway 16 176\npiece walkway 8 176\nbomb -4 170\n"
                        "flier 208 60\nflier 112 60\n"),
              std::string::npos);
}

// The message is streamed only when the assertion fails, which is exactly when the variant holds
// the string, so std::get cannot throw there.
TEST(LevelReader, ReadsWhatTheWriterWrote) {
    for (const LevelFile& level : {draft(), small_level()}) {
        const auto read = read_level(write_level(level));
        ASSERT_TRUE(std::holds_alternative<LevelFile>(read)) << std::get<std::string>(read);
        EXPECT_EQ(std::get<LevelFile>(read), level);
    }
}

// Every '\n' becomes "\r\r\n\n": two carriage returns before it and a blank line after. A leading
// "\n\r\n" adds blank lines before the header. The read must still equal small_level exactly.
TEST(LevelReader, CarriageReturnsAndBlankLinesMakeNoDifference) {
    std::string text;
    for (const char c : write_level(small_level())) {
        if (c == '\n')
            text += "\r\r\n\n";
        else
            text += c;
    }
    const auto read = read_level("\n\r\n" + text);
    ASSERT_TRUE(std::holds_alternative<LevelFile>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<LevelFile>(read), small_level());
}

// Only the header plus id, name, author, bonus and colors are given, in shuffled order, and the
// name and author are empty after their space. Every other field takes its default, and start
// stays unset.
TEST(LevelReader, AnyLineOrderAndDefaultsForLinesLeftOut) {
    const auto read =
        read_level("zipfoot-level 1\ncolors 3 4 5\nbonus 1000\nauthor \nname \nid abcdef01\n");
    ASSERT_TRUE(std::holds_alternative<LevelFile>(read)) << std::get<std::string>(read);
    const LevelFile& level = std::get<LevelFile>(read);
    EXPECT_EQ(level.bombcolor, 8);
    EXPECT_EQ(level.fallingcolor, 2);
    EXPECT_EQ(level.batcolor, 12);
    EXPECT_EQ(level.birdcolor, 5);
    EXPECT_EQ(level.background, 0);
    // Ropes without lines of their own take the first two colours.
    EXPECT_EQ(level.uprope, 3);
    EXPECT_EQ(level.downrope, 4);
    EXPECT_FALSE(level.start);
}

// The "true" in "birds true" leaves the flag off. Blocks 1 then 0 ends at 0. Darts 3 then "+1"
// ends at 1, so a leading plus is accepted.
TEST(LevelReader, OnlyOneSwitchesAFlagOnAndALaterLineWins) {
    const auto read =
        read_level(with("birds true\nblocks 1\nblocks 0\nbeaten 1\ndarts 3\ndarts +1\n"));
    ASSERT_TRUE(std::holds_alternative<LevelFile>(read));
    const LevelFile& level = std::get<LevelFile>(read);
    EXPECT_FALSE(level.birds);
    EXPECT_FALSE(level.blocks);
    EXPECT_TRUE(level.beaten);
    EXPECT_EQ(level.darts, 1);
}

// what labels the case in failure output. text is the whole file handed to read_level. message is
// the exact string expected back.
struct ReaderCase {
    const char* what;
    std::string text;
    const char* message;
};

TEST(LevelReader, EachFaultGivesItsMessageAndWhereItIs) {
    // The draft's 21 lines come first: a line added after them is line 22.
    const std::string bombs32 = [] {
        std::string lines;
        for (int i = 0; i < 32; ++i) lines += "bomb " + std::to_string(8 + 8 * i) + " 8\n";
        return lines;
    }();
    const ReaderCase cases[] = {
        {"empty text", "", "NOT A LEVEL OF THIS VERSION"},
        {"only blank lines", "\n\r\n\n", "NOT A LEVEL OF THIS VERSION"},
        {"header with a trailing letter", "zipfoot-level 1x\nid 1b2c3d4e\n",
         "NOT A LEVEL OF THIS VERSION"},
        {"another version", "zipfoot-level 2\n", "NOT A LEVEL OF THIS VERSION"},
        {"unknown key", with("colour 1\n"), "LINE 22: UNKNOWN LINE"},
        {"key in capitals", with("DARTS 1\n"), "LINE 22: UNKNOWN LINE"},
        {"line starting with a space", with(" darts 1\n"), "LINE 22: UNKNOWN LINE"},
        {"second id", with("id 1b2c3d4e\n"), "LINE 22: A LINE TWICE"},
        {"second name", with("name X\n"), "LINE 22: A LINE TWICE"},
        {"second author", with("author X\n"), "LINE 22: A LINE TWICE"},
        {"second bonus", with("bonus 2000\n"), "LINE 22: A LINE TWICE"},
        {"second colors", with("colors 13 14 2\n"), "LINE 22: A LINE TWICE"},
        {"darts of 300", with("darts 300\n"), "LINE 22: BAD NUMBER"},
        {"darts with a space inside", with("darts 1 2\n"), "LINE 22: BAD NUMBER"},
        {"darts empty", with("darts\n"), "LINE 22: BAD NUMBER"},
        {"darts negative", with("darts -1\n"), "LINE 22: BAD NUMBER"},
        {"darts a lone sign", with("darts +\n"), "LINE 22: BAD NUMBER"},
        {"darts before a tab", with("darts\t1\n"), "LINE 22: UNKNOWN LINE"},
        {"colour with a letter", with("background 1a\n"), "LINE 22: BAD NUMBER"},
        {"bonus beyond 32 bits", "zipfoot-level 1\nbonus 4294967296\n", "LINE 2: BAD NUMBER"},
        {"colors of two numbers", "zipfoot-level 1\ncolors 1 2\n", "LINE 2: BAD LINE"},
        {"colors of four numbers", "zipfoot-level 1\ncolors 1 2 3 4\n", "LINE 2: BAD LINE"},
        {"colors with two spaces", "zipfoot-level 1\ncolors 1  2 3\n", "LINE 2: BAD NUMBER"},
        {"colors of 256", "zipfoot-level 1\ncolors 1 2 256\n", "LINE 2: BAD NUMBER"},
        // Blank lines count, as an editor numbers them.
        {"after blank lines", "\nzipfoot-level 1\r\n\n\ncolors 1 2\n", "LINE 5: BAD LINE"},
        {"unknown scenery", with("scenery Dark\n"), "LINE 22: UNKNOWN SCENERY"},
        {"start of one number", with("start 40\n"), "LINE 22: BAD LINE"},
        {"start of three numbers", with("start 40 176 1\n"), "LINE 22: BAD LINE"},
        {"start beyond 32 bits", with("start 40 2147483648\n"), "LINE 22: BAD NUMBER"},
        {"walkway with three numbers", with("piece walkway 8 176 1\n"), "LINE 22: BAD NUMBER"},
        {"walkway with one number", with("piece walkway 8\n"), "LINE 22: BAD LINE"},
        {"walkway with no numbers", with("piece walkway\n"), "LINE 22: BAD LINE"},
        {"piece of stairs", with("piece stairs 8 176\n"), "LINE 22: UNKNOWN PIECE"},
        {"bomb with three numbers", with("bomb 8 8 8\n"), "LINE 22: BAD LINE"},
        {"bomb with a letter", with("bomb 8 x\n"), "LINE 22: BAD NUMBER"},
        {"flier with two spaces", with("flier 8  8\n"), "LINE 22: BAD NUMBER"},
        {"33rd bomb", with(bombs32 + "bomb 8 100\n"), "LINE 54: TOO MANY BOMBS"},
        {"7th flier",
         with("flier 8 8\nflier 40 8\nflier 72 8\nflier 104 8\nflier 136 8\n"
              "flier 168 8\nflier 200 8\n"),
         "LINE 28: TOO MANY BATS OR BIRDS"},
        // A missing line has no place: its key is named instead.
        {"no id", "zipfoot-level 1\nname A\nauthor B\nbonus 2000\ncolors 13 14 2\n",
         "A LINE IS MISSING: ID"},
        {"no colors", "zipfoot-level 1\nid 1b2c3d4e\nname A\nauthor B\nbonus 2000\n",
         "A LINE IS MISSING: COLORS"},
        {"no author and no bonus", "zipfoot-level 1\nid 1b2c3d4e\nname A\ncolors 13 14 2\n",
         "A LINE IS MISSING: AUTHOR"},
        // The checks come last.
        {"bad id", "zipfoot-level 1\nid 1B2C3D4E\nname A\nauthor B\nbonus 2000\ncolors 13 14 2\n",
         "BAD ID"},
        {"lower-case name", with("").replace(DRAFT_TEXT.find("DRAFT"), 5, "draft"), "BAD NAME"},
        {"invalid UTF-8 in the name", with("").replace(DRAFT_TEXT.find("DRAFT"), 5, "\xC3("),
         "BAD NAME"},
        {"start off the grid", with("piece walkway 40 176\nstart 42 176\n"), "OFF THE GRID"},
        {"bomb on a walkway", with("piece walkway 40 174\nbomb 40 170\n"),
         "40 170: A PIECE IS IN THE WAY"},
    };
    // Each case reads independently of the others; c.what names the one that failed.
    for (const ReaderCase& c : cases) EXPECT_EQ(error_of(c.text), c.message) << c.what;
}

TEST(LevelReader, The513thPieceIsTooMany) {
    std::string lines;
    for (int i = 0; i < 512; ++i) lines += "piece uprope 8 8\n";
    EXPECT_EQ(error_of(with(lines + "piece uprope 8 8\n")), "LINE 534: TOO MANY PIECES");
}

// Files touched by other editors: Windows Notepad's byte-order mark, and
// spaces or tabs left at the ends of lines.
TEST(LevelReader, ReadsPastAByteOrderMarkAndSpaceAtLineEnds) {
    // Every variant below must read to exactly the draft, so the byte-order mark and the trailing
    // blanks leave no trace in any field, the name included.
    const LevelFile expected = draft();
    // The offsets into DRAFT_TEXT below are worked from its lines. substr(16) skips "zipfoot-level
    // 1\n" (15 characters plus the newline). substr(39, 20) is "author TOV\nbeaten 0\n", starting
    // after the 12-character id line and the 11-character name line. substr(67) resumes after the
    // 8-character "darts 0\n".
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + std::string(DRAFT_TEXT)},
        {"byte-order mark and carriage returns",
         "\xEF\xBB\xBFzipfoot-level 1\r\n" + std::string(DRAFT_TEXT.substr(16))},
        {"trailing spaces and tabs", "zipfoot-level 1 \t\nid 1b2c3d4e\t\nname DRAFT  \n" +
                                         std::string(DRAFT_TEXT.substr(39, 20)) + "darts 0 \r\n" +
                                         std::string(DRAFT_TEXT.substr(67))},
    };
    // ASSERT stops a case before std::get<LevelFile> is reached on a failed read.
    for (const auto& c : cases) {
        const auto read = read_level(c.text);
        ASSERT_TRUE(std::holds_alternative<LevelFile>(read))
            << c.what << ": " << std::get<std::string>(read);
        EXPECT_EQ(std::get<LevelFile>(read), expected) << c.what;
    }
    // A mark anywhere else is no mark; nor is half of one.
    EXPECT_EQ(error_of("\n\xEF\xBB\xBF" + std::string(DRAFT_TEXT)), "NOT A LEVEL OF THIS VERSION");
    EXPECT_EQ(error_of("\xEF\xBB" + std::string(DRAFT_TEXT)), "NOT A LEVEL OF THIS VERSION");
    // The empty name written with its space still reads as empty.
    EXPECT_EQ(
        std::get<LevelFile>(read_level(with("").replace(DRAFT_TEXT.find("DRAFT"), 5, "  "))).name,
        "");
}

// The file's pieces are {x, y, kind}, but the playable Piece is {kind, x, y}. The expected order
// is kind first (walkway, ladder, down rope), then x, then y: (16, 100) comes before (16, 176).
TEST(PlayableLevel, PiecesSortStablyByKindThenPlace) {
    LevelFile level = small_level();
    level.pieces = {
        {64, 100, PieceKind::DownRope}, {16, 176, PieceKind::Walkway}, {64, 20, PieceKind::Ladder},
        {8, 176, PieceKind::Walkway},   {16, 100, PieceKind::Walkway}, {64, 10, PieceKind::Ladder},
    };
    // def() is a pointer, so it is checked for null before its pieces are compared.
    const LevelEntry entry = make_playable_level(level);
    const LevelDef* def = entry.def();
    ASSERT_NE(def, nullptr);
    const std::vector<Piece> expected = {
        {PieceKind::Walkway, 8, 176}, {PieceKind::Walkway, 16, 100}, {PieceKind::Walkway, 16, 176},
        {PieceKind::Ladder, 64, 10},  {PieceKind::Ladder, 64, 20},   {PieceKind::DownRope, 64, 100},
    };
    EXPECT_EQ(def->pieces, expected);
}

// An empty name becomes "UNTITLED" and blocks true becomes 1. The source keeps the whole file,
// which must equal level. Zero falling and zero hail leave those options empty. The flier set's 12
// matches the batcolor 12 that DRAFT_TEXT shows a new level having.
TEST(PlayableLevel, TakesTheFilesValuesAndDefaults) {
    LevelFile level = small_level();
    level.name.clear();
    level.falling = 0;
    level.hail = 0;
    level.burning = true;
    level.scenery = Scenery::Dark;
    level.uprope = 3;
    level.downrope = 4;
    level.background = 11;
    level.bombcolor = 7;
    const LevelEntry entry = make_playable_level(level);
    EXPECT_EQ(entry.name, "UNTITLED");
    EXPECT_EQ(entry.bonus, 3500u);
    EXPECT_EQ(entry.darts, 2);
    EXPECT_EQ(entry.blocks, 1);
    EXPECT_EQ(entry.colors, level.colors);
    ASSERT_NE(entry.source.custom_file(), nullptr);
    EXPECT_EQ(*entry.source.custom_file(), level);
    const CustomLevel* custom = entry.source.custom();
    ASSERT_NE(custom, nullptr);
    const LevelDef& def = custom->def;
    EXPECT_EQ(def.start, (Point{40, 176}));
    ASSERT_EQ(def.bombs.size(), 2u);
    EXPECT_EQ(def.bombs[0].x, 200);
    EXPECT_TRUE(std::holds_alternative<bomb::Plain>(def.bombs[0].kind));
    ASSERT_TRUE(def.fliers);
    EXPECT_EQ(def.fliers->places, level.fliers);
    EXPECT_EQ(def.fliers->set, (FlierSet{12, flier::Hanging{3}}));
    EXPECT_FALSE(def.hail);
    EXPECT_FALSE(def.falling_bombs);
    EXPECT_EQ(def.burning, hot_work_burning());
    EXPECT_TRUE(def.dark);
    EXPECT_FALSE(def.vanishing);
    EXPECT_EQ(custom->background, 11);
    EXPECT_EQ(custom->bomb_colour, 7);
    EXPECT_EQ(custom->uprope_colour, 3);
    EXPECT_EQ(custom->downrope_colour, 4);
}

// With birds on, the set's colour is 5, matching a new level's birdcolor. Clearing the fliers
// leaves no flier set even though birds stays true. Falling 2 carries fallingcolor 9 with it.
TEST(PlayableLevel, BirdsFallingBombsHailAndNoFliers) {
    LevelFile level = small_level();
    level.birds = true;
    EXPECT_EQ(make_playable_level(level).def()->fliers->set, (FlierSet{5, flier::Roosting{}}));

    level.fliers.clear();
    level.falling = 2;
    level.fallingcolor = 9;
    const LevelEntry falling = make_playable_level(level);
    EXPECT_FALSE(falling.def()->fliers);
    EXPECT_EQ(falling.def()->falling_bombs, (FallingBombs{2, 9}));

    level.falling = 0;
    level.hail = 3;
    EXPECT_EQ(make_playable_level(level).def()->hail, 3);
}

// make_playable_level does not refuse a level without a start; the player begins at 0 0.
TEST(PlayableLevel, ALevelWithoutStartStartsAtTheCorner) {
    LevelFile level = small_level();
    level.start.reset();
    EXPECT_EQ(make_playable_level(level).def()->start, (Point{0, 0}));
}

// The compiled level keeps the custom up-rope colour and the file's own name, which is "ROOF TOP!"
// from small_level.
TEST(PlayableLevel, CompilesAndDrawsInItsOwnColours) {
    LevelFile level = small_level();
    level.uprope = 3;
    const auto compiled = compile(make_playable_level(level));
    ASSERT_TRUE(std::holds_alternative<CompiledLevel>(compiled)) << std::get<std::string>(compiled);
    EXPECT_EQ(std::get<CompiledLevel>(compiled).uprope_colour, 3);
    EXPECT_EQ(std::get<CompiledLevel>(compiled).name, "ROOF TOP!");
}

}  // namespace
}  // namespace zipfoot
