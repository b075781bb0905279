// The table of the ten best scores and its file.
#include "records/high_scores.h"

#include <algorithm>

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
    if (score == 0) return false;
    return table.entries.size() < HIGH_SCORE_PLACES || score > table.entries.back().score;
}

std::optional<std::size_t> insert_high_score(HighScoreTable& table, std::string_view initials,
                                             std::uint32_t score) {
    if (!high_score_qualifies(table, score)) return std::nullopt;
    auto& entries = table.entries;
    const auto place = std::find_if(entries.begin(), entries.end(),
                                    [&](const HighScore& entry) { return entry.score < score; });
    const auto index = static_cast<std::size_t>(place - entries.begin());
    entries.insert(place, HighScore{normalise_initials(initials), score});
    if (entries.size() > HIGH_SCORE_PLACES) entries.resize(HIGH_SCORE_PLACES);
    return index;
}

HighScoreTable parse_high_scores(std::string_view text) {
    if (!is_valid_utf8(text)) return default_high_scores();
    HighScoreTable table;
    for (const std::string_view line : split_lines(without_byte_order_mark(text))) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const auto score = parse_u32(trim_white_space(line.substr(space + 1)));
        if (!score) continue;
        table.entries.push_back({normalise_initials(line.substr(0, space)), *score});
    }
    if (table.entries.empty()) return default_high_scores();
    std::stable_sort(table.entries.begin(), table.entries.end(),
                     [](const HighScore& a, const HighScore& b) { return a.score > b.score; });
    if (table.entries.size() > HIGH_SCORE_PLACES) table.entries.resize(HIGH_SCORE_PLACES);
    return table;
}

std::string format_high_scores(const HighScoreTable& table) {
    std::string text;
    for (const HighScore& entry : table.entries) {
        text += entry.initials + ' ' + std::to_string(entry.score) + '\n';
    }
    return text;
}

HighScoreTable load_high_scores_from(const std::optional<std::filesystem::path>& data_folder) {
    if (!data_folder) return default_high_scores();
    const auto text = read_small_file(*data_folder / HIGH_SCORES_FILE_NAME);
    if (!text) return default_high_scores();
    return parse_high_scores(*text);
}

bool save_high_scores_to(const std::optional<std::filesystem::path>& data_folder,
                         const HighScoreTable& table) {
    if (!data_folder) return false;
    return write_record_file(*data_folder / HIGH_SCORES_FILE_NAME, format_high_scores(table));
}

std::optional<std::size_t> enter_high_score_in(
    const std::optional<std::filesystem::path>& data_folder, HighScoreTable& table,
    std::string_view initials, std::uint32_t score) {
    const auto place = insert_high_score(table, initials, score);
    save_high_scores_to(data_folder, table);
    return place;
}

HighScoreTable load_high_scores() {
    return load_high_scores_from(resolve_data_folder());
}

void save_high_scores(const HighScoreTable& table) {
    save_high_scores_to(resolve_data_folder(), table);
}

std::optional<std::size_t> enter_high_score(HighScoreTable& table, std::string_view initials,
                                            std::uint32_t score) {
    return enter_high_score_in(resolve_data_folder(), table, initials, score);
}

}  // namespace zipfoot
