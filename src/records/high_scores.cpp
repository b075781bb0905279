// The table of the ten best scores and its file.
#include "records/high_scores.h"

#include <algorithm>
#include <vector>

#include "base/text_lines.h"
#include "records/data_folders.h"
#include "records/record_file.h"
#include "records/record_text.h"

namespace zipfoot {

HighScoreTable default_high_scores() {
    return HighScoreTable{{
        {"FUS", 10000},
        {"RUN", 9000},
        {"BOT", 8000},
        {"ZAP", 7000},
        {"VOL", 6000},
        {"AMP", 5000},
        {"OHM", 4000},
        {"ARC", 3000},
        {"DIO", 2000},
        {"CAP", 1000},
    }};
}

std::string normalise_initials(std::string_view text) {
    std::string initials;
    for (const char c : text) {
        // Input stops counting once three characters are taken. Characters other than letters and
        // digits are skipped, and lower-case letters are raised by 32. For example, "j-k9z" gives
        // "JK9", and empty text gives "...".
        if (initials.size() == 3) break;
        if (c >= 'a' && c <= 'z') {
            initials += static_cast<char>(c - 32);
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            initials += c;
        }
    }
    initials.resize(3, '.');
    return initials;
}

bool high_score_qualifies(const HighScoreTable& table, std::uint32_t score) {
    // A score of zero never enters, even into an empty table.
    if (score == 0) return false;
    // The comparison is strict, so in a full table a score equal to the last entry does not enter.
    return table.entries.size() < HIGH_SCORE_PLACES || score > table.entries.back().score;
}

std::optional<std::size_t> insert_high_score(HighScoreTable& table, std::string_view initials,
                                             std::uint32_t score) {
    if (!high_score_qualifies(table, score)) return std::nullopt;
    auto& entries = table.entries;
    // This finds the first entry strictly below the score, so the new one lands after its equals.
    // Scores 100, 80, 80, 50 and a new 80 give index 3. In a full table a qualifying score beats
    // the last entry, so the index stays below 10.
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [&](const HighScore& entry) { return entry.score < score; });
    const auto index = static_cast<std::size_t>(place - entries.begin());
    entries.insert(place, HighScore{normalise_initials(initials), score});
    if (entries.size() > HIGH_SCORE_PLACES) entries.resize(HIGH_SCORE_PLACES);
    return index;
}

namespace {

// An entry of a line of a scores file; nothing when the line is none.
std::optional<HighScore> entry_of_line(std::string_view line) {
    // The line splits at its first space. A line with no space, or whose trimmed rest is not a
    // number, is no entry, so it is dropped silently.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto score = parse_u32(trim_white_space(line.substr(space + 1)));
    if (!score) return std::nullopt;
    return HighScore{normalise_initials(line.substr(0, space)), *score};
}

// The usable lines of the text, best first, at most ten; none when the text
// is not UTF-8.
HighScoreTable usable_entries(std::string_view text) {
    HighScoreTable table;
    if (!is_valid_utf8(text)) return table;
    for (const std::string_view line : split_lines(without_byte_order_mark(text))) {
        if (auto entry = entry_of_line(line)) table.entries.push_back(std::move(*entry));
    }
    // A stable sort keeps file order among equal scores, which keeps the older-stands-higher rule
    // for files written by format_high_scores.
    std::stable_sort(table.entries.begin(), table.entries.end(),
                     [](const HighScore& a, const HighScore& b) { return a.score > b.score; });
    if (table.entries.size() > HIGH_SCORE_PLACES) table.entries.resize(HIGH_SCORE_PLACES);
    return table;
}

}  // namespace

HighScoreTable parse_high_scores(std::string_view text) {
    HighScoreTable table = usable_entries(text);
    // A file whose lines are all unusable reads as the default table, not as an empty one.
    if (table.entries.empty()) return default_high_scores();
    return table;
}

std::string format_high_scores(const HighScoreTable& table) {
    std::string text;
    for (const HighScore& entry : table.entries) {
        text += entry.initials + ' ' + std::to_string(entry.score) + '\n';
    }
    return text;
}

bool high_scores_text_is_clean(std::string_view text) {
    if (!is_record_text(text)) return false;
    const auto lines = split_lines(without_byte_order_mark(text));
    return std::all_of(lines.begin(), lines.end(), [](std::string_view line) {
        // Blank lines pass. Any other line the reader would drop makes the text unclean, and
        // write_record then sets the old file aside as .unreadable before writing.
        return trim_white_space(line).empty() || entry_of_line(line).has_value();
    });
}

HighScoreTable merge_high_scores(const HighScoreTable& stored, const HighScoreTable& ours) {
    HighScoreTable merged = stored;
    // Each stored entry can match at most one of ours, so duplicates are counted as a multiset.
    // Stored AAA 50 once and ours twice adds one more AAA 50.
    std::vector<bool> matched(stored.entries.size(), false);
    for (const HighScore& entry : ours.entries) {
        bool found = false;
        for (std::size_t i = 0; i < stored.entries.size() && !found; ++i) {
            found = !matched[i] && stored.entries[i] == entry;
            if (found) matched[i] = true;
        }
        // A matched entry is already in merged, copied from stored.
        if (found) continue;
        auto& entries = merged.entries;
        // Insertion below equals keeps merged best first only when stored is best first, which
        // usable_entries ensures.
        entries.insert(std::find_if(entries.begin(), entries.end(),
                                    [&](const HighScore& e) { return e.score < entry.score; }),
                       entry);
    }
    if (merged.entries.size() > HIGH_SCORE_PLACES) merged.entries.resize(HIGH_SCORE_PLACES);
    return merged;
}

HighScoreTable load_high_scores_from(const DataFolders& data) {
    const auto stored = read_record(data, HIGH_SCORES_FILE_NAME);
    if (!stored) return default_high_scores();
    return parse_high_scores(stored->text);
}

bool save_high_scores_to(const DataFolders& data, const HighScoreTable& table) {
    return write_record(data, HIGH_SCORES_FILE_NAME, format_high_scores(table),
                        high_scores_text_is_clean);
}

std::optional<std::size_t> enter_high_score_in(const DataFolders& data, HighScoreTable& table,
                                               std::string_view initials, std::uint32_t score) {
    const auto inserted = insert_high_score(table, initials, score);
    std::optional<HighScore> entered;
    // The entry is copied now because the merge may move it or push it out.
    if (inserted) entered = table.entries[*inserted];
    // Another copy of the game may have saved scores since this one read
    // them: they stay.
    if (const auto stored = read_record(data, HIGH_SCORES_FILE_NAME)) {
        table = merge_high_scores(usable_entries(stored->text), table);
    }
    // The save result is ignored; the table in memory is kept either way.
    save_high_scores_to(data, table);
    if (!entered) return std::nullopt;
    // Where this copy's entry stands now: the last of its equals.
    const auto& entries = table.entries;
    // Searching from the end finds the last identical entry, which matches where insertion below
    // equals puts it.
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (entries[i] == *entered) return i;
    }
    // The merge pushed this copy's entry out of the ten, so there is no place to report.
    return std::nullopt;
}

}  // namespace zipfoot
