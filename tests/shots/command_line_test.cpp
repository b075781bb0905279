/*
 * Checks how the command line is read, with one table of argument lists and expected results for
 * each reader. shots_folder picks the screenshot folder. game_run picks a file to record to or
 * replay from, or returns a message. level_file_argument picks a level file to open. The readers
 * that can fail return a variant holding either the result or a message, so each loop asserts
 * which one came back before comparing. The same lists go to more than one reader, which shows
 * which words each reader takes and which it passes over.
 */
#include "shots/command_line.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace zipfoot {
namespace {

TEST(CommandLine, ShotsSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::filesystem::path> folder;
    };
    // A bare --shots falls back to "shots", and only the first --shots counts. The word after
    // --shots is taken as the folder even when it is itself --shots. Matching is case-sensitive,
    // and one dash is not enough. Unlike the other readers, this one also scans argument 0.
    const Case cases[] = {
        {{"zipfoot"}, std::nullopt},
        {{"zipfoot", "--shots"}, "shots"},
        {{"zipfoot", "--shots", "out/pictures"}, "out/pictures"},
        {{"zipfoot", "--SHOTS", "out"}, std::nullopt},
        {{"zipfoot", "-shots"}, std::nullopt},
        {{"zipfoot", "x", "--shots", "a", "--shots", "b"}, "a"},
        {{"zipfoot", "x", "--shots", "--shots"}, "--shots"},
        {{"--shots"}, "shots"},  // the program path counts too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shots_folder(c.arguments), c.folder) << c.arguments.size();
    }
}

TEST(CommandLine, RecordAndReplaySwitches) {
    struct Case {
        std::vector<std::string> arguments;
        GameRun run;
    };
    // "extra" after a complete --replay is a plain word, not a switch, so it is passed over. The
    // word after --shots belongs to the screenshot switch, so "--odd-folder" is never checked as
    // an option.
    const Case cases[] = {
        {{"zipfoot"}, {}},
        {{"zipfoot", "--record", "game.txt"}, {"game.txt", std::nullopt}},
        {{"zipfoot", "--replay", "bug report.txt"}, {std::nullopt, "bug report.txt"}},
        {{"zipfoot", "--replay", "r.txt", "extra"}, {std::nullopt, "r.txt"}},
        // The screenshot switch and its folder are the screenshot run's.
        {{"zipfoot", "--shots", "--odd-folder"}, {}},
        {{"zipfoot", "--shots"}, {}},
        // The program's own path is never a switch.
        {{"--record", "x"}, {}},
    };
    for (const Case& c : cases) {
        const auto run = game_run(c.arguments);
        ASSERT_TRUE(std::holds_alternative<GameRun>(run)) << std::get<std::string>(run);
        EXPECT_EQ(std::get<GameRun>(run), c.run) << c.arguments.size();
    }
}

// Each list must come back as a message, never as a GameRun.
TEST(CommandLine, RecordAndReplayMistakesAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // An empty name counts as missing. A switch right after --record is not taken as its file
    // name, unlike the word after --shots. In the last case the control character is shown as "?"
    // and the option is cut after 40 characters ("--?[2J" plus 34 x's) before "..." is added.
    const Case cases[] = {
        {{"zipfoot", "--record"}, "--record needs the name of a file after it"},
        {{"zipfoot", "--replay", ""}, "--replay needs the name of a file after it"},
        {{"zipfoot", "--record", "--replay", "x"}, "--record needs the name of a file after it"},
        {{"zipfoot", "--replay", "a", "--replay", "b"}, "--replay is given twice"},
        {{"zipfoot", "--record", "a", "--replay", "b"},
         "--record and --replay can't be used together"},
        // An option the game does not know is named, not passed over: a
        // mistyped switch must not start a game that writes the player's files.
        {{"zipfoot", "--SHOTS", "out"}, "unknown option --SHOTS"},
        {{"zipfoot", "--RECORD", "x"}, "unknown option --RECORD"},
        {{"zipfoot", "--fullscreen", "--replay", "r.txt"}, "unknown option --fullscreen"},
        {{"zipfoot", "-shots"}, "unknown option -shots"},
        {{"zipfoot", "--shots", "a", "--record", "x", "--bogus"}, "unknown option --bogus"},
        {{"zipfoot", "--\x1b[2J" + std::string(200, 'x')},
         "unknown option --?[2J" + std::string(34, 'x') + "..."},
    };
    for (const Case& c : cases) {
        const auto run = game_run(c.arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(run)) << c.message;
        EXPECT_EQ(std::get<std::string>(run), c.message);
    }
}

// The level is the first plain word after the program path. Words starting with a dash, empty
// words and the folder after --shots are skipped. This reader passes over --fullscreen, which
// game_run turns down.
TEST(CommandLine, LevelFileToOpen) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::filesystem::path> level;
    };
    const Case cases[] = {
        {{"zipfoot"}, std::nullopt},
        {{"zipfoot", "/home/me/Downloads/tower top.zipfoot"},
         "/home/me/Downloads/tower top.zipfoot"},
        {{"zipfoot", "C:\\Users\\me\\level.zipfoot"}, "C:\\Users\\me\\level.zipfoot"},
        // Any name: what the file holds decides, on the import screen.
        {{"zipfoot", "notes.txt"}, "notes.txt"},
        {{"zipfoot", "a.zipfoot", "b.zipfoot"}, "a.zipfoot"},
        {{"zipfoot", "--fullscreen", "-x", "", "b.zipfoot"}, "b.zipfoot"},
        {{"zipfoot", "--shots", "out"}, std::nullopt},
        {{"zipfoot", "--shots"}, std::nullopt},
        // The program's own path is never the level.
        {{"level.zipfoot"}, std::nullopt},
        {{"zipfoot", "n\xc3\xa4me.zipfoot"}, std::filesystem::path(u8"n\u00e4me.zipfoot")},
    };
    // The message alternative is printed when the reader fails, so a refused list shows its
    // reason.
    for (const Case& c : cases) {
        const auto level = level_file_argument(c.arguments);
        ASSERT_TRUE(std::holds_alternative<std::optional<std::filesystem::path>>(level))
            << std::get<std::string>(level);
        EXPECT_EQ(std::get<std::optional<std::filesystem::path>>(level), c.level)
            << c.arguments.back();
    }
}

// A level word refused whether it comes before --replay or after --record's file.
TEST(CommandLine, LevelFileIsRefusedWhileRecordingOrReplaying) {
    const std::vector<std::vector<std::string>> refused = {
        {"zipfoot", "--record", "game.txt", "level.zipfoot"},
        {"zipfoot", "level.zipfoot", "--replay", "game.txt"},
    };
    for (const auto& arguments : refused) {
        const auto level = level_file_argument(arguments);
        ASSERT_TRUE(std::holds_alternative<std::string>(level)) << arguments[2];
        EXPECT_EQ(std::get<std::string>(level),
                  "a level file can't be opened while a game is recorded or replayed");
    }
    // The recording's own file is no level.
    const std::vector<std::string> recorded = {"zipfoot", "--record", "game.zipfoot"};
    // "game.zipfoot" is taken as --record's file, so no level word is left and the result is an
    // empty optional, not a refusal.
    const auto level = level_file_argument(recorded);
    ASSERT_TRUE(std::holds_alternative<std::optional<std::filesystem::path>>(level));
    EXPECT_FALSE(std::get<std::optional<std::filesystem::path>>(level));
}

}  // namespace
}  // namespace zipfoot
