// The table of the ten best scores and its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/data_folders.h"

namespace zipfoot {

struct HighScore {
    std::string initials;  // exactly 3: A-Z and 0-9, padded with "." on the right
    std::uint32_t score = 0;

    bool operator==(const HighScore&) const = default;
};

inline constexpr std::size_t HIGH_SCORE_PLACES = 10;

// Best first; among equal scores the older entry stands higher.
struct HighScoreTable {
    std::vector<HighScore> entries;  // at most 10

    bool operator==(const HighScoreTable&) const = default;
};

// FUS 10000 down to CAP 1000.
HighScoreTable default_high_scores();

// The first three letters and digits of the text, letters in upper case,
// padded with "." to three characters.
std::string normalise_initials(std::string_view text);

// True when a score would enter the table now: above 0, and the table has a
// free place or the score beats the last entry.
bool high_score_qualifies(const HighScoreTable& table, std::uint32_t score);

// Enters the score under the normalised initials below every entry with an
// equal or higher score, and cuts the table back to ten. Returns the place
// (0 first) it took, or nothing when it does not qualify. The caller writes
// the file afterwards in either case.
std::optional<std::size_t> insert_high_score(HighScoreTable& table, std::string_view initials,
                                             std::uint32_t score);

inline constexpr std::string_view HIGH_SCORES_FILE_NAME = "scores.txt";

// The table from the text of a scores file: its usable lines, best first, at
// most ten; the default table when no line is usable or the text is not UTF-8.
HighScoreTable parse_high_scores(std::string_view text);
// One line per entry: initials, a space, the score.
std::string format_high_scores(const HighScoreTable& table);

// Whether every line of the text is blank or an entry the reader takes, in
// UTF-8 without NUL bytes. A file that is not is kept aside before it is
// written over.
bool high_scores_text_is_clean(std::string_view text);

// The best ten of both tables: the stored one and this copy's. An entry
// both hold is taken once (as many times as the table holding it more
// often has it); this copy's others go in below every entry with an equal
// or higher score.
HighScoreTable merge_high_scores(const HighScoreTable& stored, const HighScoreTable& ours);

// Reads scores.txt from the data folders (where its latest save lies); the
// default table when there is none or no readable file.
HighScoreTable load_high_scores_from(const DataFolders& data);
// Writes scores.txt, the whole table, into the first data folder that takes
// it; false when there is none or the write failed, which callers may
// ignore.
bool save_high_scores_to(const DataFolders& data, const HighScoreTable& table);

// Confirming initials on the entry screen: inserts the score when it
// qualifies, takes in what another copy of the game saved meanwhile, and
// writes the whole table, whether it changed or not. Returns the place the
// score took.
std::optional<std::size_t> enter_high_score_in(const DataFolders& data, HighScoreTable& table,
                                               std::string_view initials, std::uint32_t score);

}  // namespace zipfoot
