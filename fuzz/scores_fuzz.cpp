// Fuzz target: the high-score reader on any bytes, a read-write-read round,
// and one insertion into what was read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/check.h"
#include "records/high_scores.h"

using namespace zipfoot;

namespace {

void check_table(const HighScoreTable& table) {
    check(table.entries.size() <= HIGH_SCORE_PLACES, "more than ten entries");
    for (std::size_t i = 0; i < table.entries.size(); ++i) {
        const HighScore& entry = table.entries[i];
        check(entry.initials.size() == 3, "initials not three characters");
        bool padding = false;
        for (const char c : entry.initials) {
            const bool taken = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            check(taken || c == '.', "initials character");
            check(!(padding && taken), "padding before a character");
            padding = padding || c == '.';
        }
        if (i > 0) check(table.entries[i - 1].score >= entry.score, "scores rise down the list");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    HighScoreTable table = parse_high_scores(text);
    check(!table.entries.empty(), "a read table is never empty");
    check_table(table);
    const std::string written = format_high_scores(table);
    check(parse_high_scores(written) == table, "table changed on a write and read");
    // What the game writes is never kept aside as unreadable at the next save.
    check(high_scores_text_is_clean(written), "a written table is not clean");
    const HighScoreTable read = table;

    // The first bytes as a score and initials typed with it.
    std::uint32_t score = 0;
    for (std::size_t i = 0; i < 4 && i < size; ++i) score = score << 8 | data[i];
    const std::size_t before = table.entries.size();
    const bool qualifies = high_score_qualifies(table, score);
    const auto place = insert_high_score(table, text.substr(0, 8), score);
    check(place.has_value() == qualifies, "insertion disagrees with qualification");
    check_table(table);
    check(table.entries.size() == (qualifies ? std::min(before + 1, HIGH_SCORE_PLACES) : before),
          "wrong table size after insertion");
    if (place) check(table.entries[*place].score == score, "inserted score not at its place");

    // Two copies' tables merged: sorted, at most ten, nothing of one table
    // lost that beats the tenth, and merging a table into itself changes
    // nothing.
    check(merge_high_scores(table, table) == table, "a table merged with itself changed");
    const HighScoreTable merged = merge_high_scores(read, table);
    check_table(merged);
    for (const HighScoreTable* one : {&read, static_cast<const HighScoreTable*>(&table)}) {
        for (const HighScore& entry : one->entries) {
            const bool beats = merged.entries.size() < HIGH_SCORE_PLACES ||
                               entry.score > merged.entries.back().score;
            if (!beats) continue;
            check(std::find(merged.entries.begin(), merged.entries.end(), entry) !=
                      merged.entries.end(),
                  "a merge lost an entry that beats the tenth");
        }
    }
    return 0;
}
