// The bytes and records the tests store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/high_scores.h"

namespace zipfoot::testing {

inline std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

inline HighScoreTable table_of(std::vector<HighScore> entries) {
    return HighScoreTable{std::move(entries)};
}

}  // namespace zipfoot::testing
