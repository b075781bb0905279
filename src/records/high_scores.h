// The table of the ten best scores (interim record; the score file comes next).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zipfoot {

struct HighScore {
    std::string initials;
    std::uint32_t score = 0;
    friend bool operator==(const HighScore&, const HighScore&) = default;
};

struct HighScoreTable {
    std::vector<HighScore> entries;
    friend bool operator==(const HighScoreTable&, const HighScoreTable&) = default;
};

}  // namespace zipfoot
