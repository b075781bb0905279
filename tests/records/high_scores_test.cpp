// The high-score table: initials, reading and writing its file, and where a
// new score goes.
#include "records/high_scores.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "records/record_file.h"
#include "support/picture.h"
#include "support/stored.h"

namespace zipfoot {

// Defined in the table's own namespace, so googletest finds it by argument-dependent lookup.
// Failure messages then show a table as its file text, starting on a new line.
void PrintTo(const HighScoreTable& table, std::ostream* out) {
    *out << "\n" << format_high_scores(table);
}

namespace {

using testing::table_of;

namespace fs = std::filesystem;

// Letters are upper-cased and digits and dots kept, while other characters are dropped. This
// includes both bytes of a non-ASCII letter. The first three kept characters are used, padded with
// dots. For example, "a-b c1d" keeps a, b, c, 1, d, and cuts to "ABC".
TEST(Initials, Normalised) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ABC", "ABC"},       {"abc", "ABC"},  {"a", "A.."},    {"", "..."},    {"ab", "AB."},
        {"a-b c1d", "ABC"},   {"x9z!", "X9Z"}, {"1234", "123"}, {"...", "..."}, {"AB.", "AB."},
        {"\xC3\xA9z", "Z.."}, {"  q", "Q.."},  {"--!", "..."},  {"zZ", "ZZ."},
    };
    for (const auto& [typed, initials] : cases) {
        EXPECT_EQ(normalise_initials(typed), initials) << typed;
    }
}

// The defaults run from 10000 down to 1000 in steps of 1000, best first. The file form is
// "initials score" with one newline per entry.
TEST(HighScoreDefaults, TenEntriesBestFirst) {
    const HighScoreTable table = default_high_scores();
    ASSERT_EQ(table.entries.size(), 10u);
    EXPECT_EQ(table.entries.front(), (HighScore{"FUS", 10000}));
    EXPECT_EQ(table.entries[4], (HighScore{"VOL", 6000}));
    EXPECT_EQ(table.entries.back(), (HighScore{"CAP", 1000}));
    EXPECT_EQ(format_high_scores(table),
              "FUS 10000\nRUN 9000\nBOT 8000\nZAP 7000\nVOL 6000\n"
              "AMP 5000\nOHM 4000\nARC 3000\nDIO 2000\nCAP 1000\n");
}

TEST(HighScoreReader, SortsByScoreAndNormalises) {
    // "ab" is padded to "AB.", and the higher score comes first whatever the file order.
    EXPECT_EQ(parse_high_scores("ab 500\nXYZ 700\n"), table_of({{"XYZ", 700}, {"AB.", 500}}));
}

// Ties keep the order they had in the file, so the sort must be stable.
TEST(HighScoreReader, EqualScoresKeepTheFileOrder) {
    EXPECT_EQ(parse_high_scores("AAA 5\nBBB 9\nCCC 5\nDDD 9\nEEE 5"),
              table_of({{"BBB", 9}, {"DDD", 9}, {"AAA", 5}, {"CCC", 5}, {"EEE", 5}}));
}

// Each bad line follows one good line, so only "OK." may survive. The score must be plain decimal
// digits with at most one leading "+" and must fit in 32 bits. The line must split at a space into
// exactly two fields.
TEST(HighScoreReader, BadLinesAreSkipped) {
    const std::vector<std::string> bad = {
        "NUM many", "NOSPACE",  "BIG 4294967296", "NEG -5",  "SIGN +",
        "TWO ++5",  "MIX 5x",   "HEX 0x10",       "DOT 5.0", "A B 500",
        "",         "TAB\t500", "SPACED 5 0",     "EMPTY ",  "FRAC 1/2",
    };
    for (const std::string& line : bad) {
        EXPECT_EQ(parse_high_scores("OK 1\n" + line + "\n"), table_of({{"OK.", 1}})) << line;
    }
}

TEST(HighScoreReader, AcceptedNumberForms) {
    // A leading "+", the 32-bit maximum, zero, leading zeros and spaces or tabs around the number
    // are all accepted.
    EXPECT_EQ(parse_high_scores("A +42\nB 4294967295\nC 0\nD  \t 7 \t\nE 0009\n"),
              table_of({{"B..", 4294967295u}, {"A..", 42}, {"E..", 9}, {"D..", 7}, {"C..", 0}}));
    // Initials are whatever comes before the first space.
    EXPECT_EQ(parse_high_scores(" 500\nx-y_z 3\n"), table_of({{"...", 500}, {"XYZ", 3}}));
    // A carriage return before each newline is accepted.
    EXPECT_EQ(parse_high_scores("AB 1\r\nCD 2\r\n"), table_of({{"CD.", 2}, {"AB.", 1}}));
}

// From twelve lines only the ten highest stay: P1 and P2 drop out, and "P3" becomes "P3.".
TEST(HighScoreReader, KeepsTheTenBest) {
    std::string text;
    for (int i = 1; i <= 12; ++i)
        text += "P" + std::to_string(i) + " " + std::to_string(i * 100) + "\n";
    const HighScoreTable table = parse_high_scores(text);
    ASSERT_EQ(table.entries.size(), 10u);
    EXPECT_EQ(table.entries.front(), (HighScore{"P12", 1200}));
    EXPECT_EQ(table.entries.back(), (HighScore{"P3.", 300}));
}

TEST(HighScoreReader, NothingUsableGivesTheDefaultTable) {
    // An invalid UTF-8 byte anywhere, even one cut off at the end, discards the whole file,
    // including any good lines before it.
    for (const std::string_view text :
         {"", "\n\n", "garbage\nmore garbage\nX y\n", "FUS 10000\n\xFF\n", "ABC 5\n\xC3"}) {
        EXPECT_EQ(parse_high_scores(text), default_high_scores()) << text;
    }
}

// Formatting then parsing gives the same table back, even for dot-only initials and the largest
// score. An empty table formats as empty text.
TEST(HighScoreWriter, WhatIsWrittenReadsBackTheSame) {
    const HighScoreTable tables[] = {
        default_high_scores(),
        table_of({{"A..", 4294967295u}, {"...", 7}, {"9Z.", 7}, {"XYZ", 0}}),
        table_of({{"ONE", 1}}),
    };
    for (const HighScoreTable& table : tables) {
        EXPECT_EQ(parse_high_scores(format_high_scores(table)), table);
    }
    EXPECT_EQ(format_high_scores(table_of({{"A..", 4294967295u}, {"...", 0}})),
              "A.. 4294967295\n... 0\n");
    EXPECT_EQ(format_high_scores(HighScoreTable{}), "");
}

// A place of nullopt means the score does not qualify.
struct InsertCase {
    std::string name;
    HighScoreTable before;
    std::string typed;
    std::uint32_t score;
    std::optional<std::size_t> place;
};

// A full table takes a score only if it beats the tenth entry. An equal score goes below every
// entry it ties with, so 5000 ties AMP at place 5 and lands at 6. Zero never enters, even a short
// table.
TEST(HighScoreInsert, WhereANewScoreGoes) {
    const HighScoreTable full = default_high_scores();
    const HighScoreTable three = table_of({{"AAA", 300}, {"BBB", 200}, {"CCC", 100}});
    const std::vector<InsertCase> cases = {
        {"equal to the tenth of a full table", full, "ABC", 1000, std::nullopt},
        {"below the tenth", full, "ABC", 999, std::nullopt},
        {"just above the tenth", full, "ABC", 1001, 9},
        {"equal to a middle entry goes below it", full, "ABC", 5000, 6},
        {"above the best", full, "ABC", 10001, 0},
        {"equal to the best", full, "ABC", 10000, 1},
        {"zero never enters", three, "ABC", 0, std::nullopt},
        {"lowest of a short table", three, "ABC", 1, 3},
        {"equal to the last of a short table", three, "ABC", 100, 3},
        {"empty table", HighScoreTable{}, "ABC", 1, 0},
    };
    for (const InsertCase& c : cases) {
        HighScoreTable table = c.before;
        EXPECT_EQ(high_score_qualifies(c.before, c.score), c.place.has_value()) << c.name;
        EXPECT_EQ(insert_high_score(table, c.typed, c.score), c.place) << c.name;
        if (!c.place) {
            EXPECT_EQ(table, c.before) << c.name;
            continue;
        }
        // The expected table is built by inserting at the reported place and cutting to ten. For
        // example, 1001 goes in at place 9 and pushes CAP 1000 to place 10, which is cut.
        std::vector<HighScore> expected = c.before.entries;
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(*c.place), {"ABC", c.score});
        if (expected.size() > 10) expected.resize(10);
        EXPECT_EQ(table, table_of(expected)) << c.name;
    }
}

// "q" becomes "Q..". A score at the top pushes CAP off the end, leaving DIO last.
TEST(HighScoreInsert, TypedInitialsAreNormalised) {
    HighScoreTable table = default_high_scores();
    EXPECT_EQ(insert_high_score(table, "q", 20000), 0u);
    EXPECT_EQ(table.entries.front(), (HighScore{"Q..", 20000}));
    EXPECT_EQ(table.entries.size(), 10u);
    EXPECT_EQ(table.entries.back(), (HighScore{"DIO", 2000}));
}

// One test strips every permission from the file, so TearDown restores owner rights before
// removing the folder.
class HighScoreFile : public ::testing::Test {
  protected:
    fs::path folder = testing::fresh_temp_folder("scores");
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder / HIGH_SCORES_FILE_NAME, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    std::string file_text() const {
        const auto text = read_small_file(folder / HIGH_SCORES_FILE_NAME);
        // A failed read gives a marker that no real file text equals, so the comparison fails
        // visibly.
        return text.value_or("<unreadable>");
    }
};

TEST_F(HighScoreFile, SavedTableLoadsBack) {
    HighScoreTable table = table_of({{"ZIP", 123456}, {"A..", 1}});
    ASSERT_TRUE(save_high_scores_to(folder, table));
    EXPECT_EQ(file_text(), "ZIP 123456\nA.. 1\n");
    EXPECT_EQ(load_high_scores_from(folder), table);
}

// An empty table writes an empty file. Empty text has no usable line, so loading it gives the
// defaults.
TEST_F(HighScoreFile, AnEmptyTableGivesAnEmptyFileThatLoadsAsTheDefaults) {
    ASSERT_TRUE(save_high_scores_to(folder, HighScoreTable{}));
    EXPECT_EQ(file_text(), "");
    EXPECT_EQ(load_high_scores_from(folder), default_high_scores());
}

// Entering writes the table in memory even when the score doesn't qualify. Here 1000 only ties the
// tenth entry, yet the stale file is still replaced. Then 5500 lands at place 5, between VOL 6000
// and AMP 5000.
TEST_F(HighScoreFile, EnteringAScoreRewritesTheFileEvenWhenItDoesNotQualify) {
    HighScoreTable table = default_high_scores();
    // A stale file: confirming must replace it with the table in memory.
    ASSERT_TRUE(write_whole_file(folder / HIGH_SCORES_FILE_NAME, "OLD 1\n"));
    EXPECT_EQ(enter_high_score_in(folder, table, "AB", 1000), std::nullopt);
    EXPECT_EQ(file_text(), format_high_scores(default_high_scores()));
    EXPECT_EQ(enter_high_score_in(folder, table, "AB", 5500), 5u);
    EXPECT_EQ(load_high_scores_from(folder), table);
    EXPECT_EQ(table.entries[5], (HighScore{"AB.", 5500}));
}

// No folder, an empty folder, a missing folder and a file with an invalid byte all load as the
// defaults. Lines that merely fail to parse are skipped, so the rest of the file still loads.
TEST_F(HighScoreFile, NoFolderNoFileOrABrokenFileGiveTheDefaults) {
    EXPECT_EQ(load_high_scores_from(std::nullopt), default_high_scores());
    EXPECT_EQ(load_high_scores_from(folder), default_high_scores());
    EXPECT_EQ(load_high_scores_from(folder / "missing"), default_high_scores());
    ASSERT_TRUE(write_whole_file(folder / HIGH_SCORES_FILE_NAME, "ABC 5\n\x80\n"));
    EXPECT_EQ(load_high_scores_from(folder), default_high_scores());
    // The usable lines of a damaged file.
    ASSERT_TRUE(write_whole_file(folder / HIGH_SCORES_FILE_NAME, "ABC 5\n#!?\nDEF x\n"));
    EXPECT_EQ(load_high_scores_from(folder), table_of({{"ABC", 5}}));
}

// A directory in the file's place: loading gives the defaults. Entering still reports place 0,
// since the table in memory is changed even though the write fails.
TEST_F(HighScoreFile, AFolderWhereTheFileShouldBe) {
    fs::create_directory(folder / HIGH_SCORES_FILE_NAME);
    EXPECT_EQ(load_high_scores_from(folder), default_high_scores());
    HighScoreTable table = default_high_scores();
    EXPECT_EQ(enter_high_score_in(folder, table, "NEW", 50000), 0u);
    // The write failed; the table in memory still holds the entry.
    EXPECT_TRUE(fs::is_directory(folder / HIGH_SCORES_FILE_NAME));
    EXPECT_EQ(table.entries.front(), (HighScore{"NEW", 50000}));
    EXPECT_FALSE(save_high_scores_to(folder, table));
    EXPECT_FALSE(save_high_scores_to(std::nullopt, table));
}

TEST_F(HighScoreFile, AnUnreadableFileGivesTheDefaults) {
    ASSERT_TRUE(save_high_scores_to(folder, table_of({{"ABC", 1}})));
    fs::permissions(folder / HIGH_SCORES_FILE_NAME, fs::perms::none);
    // A file that can still be read means the permission bits don't bind this user, so the test is
    // skipped.
    if (read_small_file(folder / HIGH_SCORES_FILE_NAME)) {
        GTEST_SKIP() << "permissions do not bind this user (root)";
    }
    EXPECT_EQ(load_high_scores_from(folder), default_high_scores());
}

}  // namespace
}  // namespace zipfoot
