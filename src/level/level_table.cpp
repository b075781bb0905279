// Stages, towers and bonuses of a level table.
#include "level/level_table.h"

#include <algorithm>

namespace zipfoot {

// One pass: an entry joins the last stage only if its own link is set and not 0 and that stage's
// first entry has a link, 0 included. Links none, 0, 1, 2, none give [0, 1), [1, 4), [4, 5).
std::vector<StageRange> stages(std::span<const LevelEntry> entries) {
    std::vector<StageRange> result;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::optional<std::uint32_t>& link = entries[i].stage_link;
        const bool joins = !result.empty() && link.has_value() && *link != 0 &&
                           entries[result.back().first].stage_link.has_value();
        if (joins) {
            result.back().end = i + 1;
        } else {
            result.push_back({i, i + 1});
        }
    }
    return result;
}

// A linear search; nullopt once the entry lies past every stage.
std::optional<std::size_t> stage_of_entry(std::span<const StageRange> stages, std::size_t entry) {
    for (std::size_t s = 0; s < stages.size(); ++s) {
        if (entry >= stages[s].first && entry < stages[s].end) return s;
    }
    return std::nullopt;
}

// Both ends are clamped, so a short table yields empty ranges: with 10 stages Steel gives [8, 10)
// and Glass [10, 10).
StageRange tower_stages(Tower tower, std::size_t stage_count) {
    const auto t = static_cast<std::size_t>(tower);
    const std::size_t first = TOWER_FIRST_STAGE[t];
    const std::size_t end =
        t + 1 < TOWER_FIRST_STAGE.size() ? TOWER_FIRST_STAGE[t + 1] : TOWER_STAGES_END;
    return {std::min(first, stage_count), std::min(end, stage_count)};
}

std::uint32_t starting_bonus(const LevelEntry& entry, std::size_t stage, bool custom_mode) {
    if (entry.bonus) return *entry.bonus;
    return custom_mode ? CUSTOM_BONUS : default_bonus(stage);
}

}  // namespace zipfoot
