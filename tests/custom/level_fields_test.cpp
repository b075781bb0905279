// The table of level-file fields, row by row: each survives writing and
// reading, and reading refuses each one's values out of range with the
// message a player has always been given.
#include "custom/level_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "custom/level_rules.h"

namespace zipfoot {
namespace {

LevelFile named_new_level() {
    LevelFile level = new_level("1b2c3d4e", "TOV");
    level.name = "DRAFT";
    return level;
}

std::string read_error(const std::string& text) {
    const auto read = read_level(text);
    if (const auto* message = std::get_if<std::string>(&read)) return *message;
    return "no error";
}

// The values reading lets a row hold, the long ranges cut short.
std::vector<std::uint32_t> values_in_range(const LevelField& field) {
    std::uint32_t high = field.high;
    if (field.kind == FieldKind::Flag) high = 1;
    if (field.kind == FieldKind::Word) high = static_cast<std::uint32_t>(field.words.size() - 1);
    std::vector<std::uint32_t> values;
    for (std::uint32_t value = field.low; value <= high && values.size() < 300; ++value)
        values.push_back(value);
    return values;
}

TEST(LevelFields, EachRowReadsBackEveryValueItWasWrittenWith) {
    for (const LevelField& field : LEVEL_FIELDS) {
        const LevelFile base = named_new_level();
        std::size_t written = 0;
        for (const std::uint32_t value : values_in_range(field)) {
            if (value == field.access.get(base)) continue;
            LevelFile level = base;
            field.access.set(level, value);
            // A colour another colour has, say, is no level to write.
            if (check_read_level(level)) continue;
            ++written;
            const auto read = read_level(write_level(level));
            ASSERT_TRUE(std::holds_alternative<LevelFile>(read))
                << field.key << " " << value << ": " << std::get<std::string>(read);
            EXPECT_EQ(std::get<LevelFile>(read), level) << field.key << " " << value;
        }
        EXPECT_GT(written, 0u) << field.key << " was never written other than new";
    }
}

// The text with one row's value replaced: the line's number and the text.
std::pair<std::size_t, std::string> with_value(const LevelFile& level, std::size_t row,
                                               std::string_view value) {
    std::size_t first = row;
    while (first > 0 && LEVEL_FIELDS[first - 1].key == LEVEL_FIELDS[row].key) --first;
    const std::string text = write_level(level);
    const std::string key = "\n" + std::string(LEVEL_FIELDS[row].key) + " ";
    const std::size_t start = text.find(key) + key.size();
    const std::size_t end = text.find('\n', start);
    std::vector<std::string> parts;
    for (std::size_t from = start; from <= end;) {
        const std::size_t space = std::min(text.find(' ', from), end);
        parts.emplace_back(text.substr(from, space - from));
        from = space + 1;
    }
    parts.at(row - first) = std::string(value);
    std::string line = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) line += " " + parts[i];
    const std::size_t number =
        static_cast<std::size_t>(std::count(text.begin(), text.begin() + start, '\n')) + 1;
    return {number, text.substr(0, start) + line + text.substr(end)};
}

TEST(LevelFields, ReadingRefusesEachRowsValuesOutOfRangeAsItAlwaysHas) {
    const auto said = [](FieldCheck check) -> std::string {
        switch (check) {
            case FieldCheck::Count: return "TOO MANY DARTS OR BOMBS";
            case FieldCheck::Bonus: return "BAD BONUS";
            case FieldCheck::Colour: return "BAD COLORS";
            case FieldCheck::None: break;
        }
        return "allowed";
    };
    // What a word no row knows gives, by key.
    const std::map<std::string_view, std::string> unknown_word = {{"scenery", "UNKNOWN SCENERY"}};
    const LevelFile base = named_new_level();
    for (std::size_t row = 0; row < LEVEL_FIELD_COUNT; ++row) {
        const LevelField& field = LEVEL_FIELDS[row];
        // Within the type, outside the range: the level checks refuse it.
        std::size_t refused = 0;
        for (const std::int64_t value :
             {std::int64_t{field.low} - 1, std::int64_t{field.high} + 1}) {
            if (value < 0 || value > field.access.type_max) continue;
            LevelFile level = base;
            field.access.set(level, static_cast<std::uint32_t>(value));
            EXPECT_EQ(read_error(write_level(level)), said(field.check))
                << field.key << " " << value;
            ++refused;
        }
        EXPECT_EQ(refused > 0, field.check != FieldCheck::None) << field.key;
        // Beyond what the type holds, or no word of the row's: a bad line.
        std::string beyond = std::to_string(std::uint64_t{field.access.type_max} + 1);
        std::string message = "BAD NUMBER";
        if (field.kind == FieldKind::Flag) continue;
        if (field.kind == FieldKind::Word) {
            ASSERT_TRUE(unknown_word.contains(field.key))
                << "what does a bad " << field.key << " say?";
            beyond = "nowhere";
            message = unknown_word.at(field.key);
        }
        const auto [line, text] = with_value(base, row, beyond);
        EXPECT_EQ(read_error(text), "LINE " + std::to_string(line) + ": " + message) << field.key;
    }
}

TEST(LevelFields, ColoursAreApartFromTheBackgroundAsTheirRoleSays) {
    // Each colour set to the background's own: only the border may be.
    for (const LevelField& field : LEVEL_FIELDS) {
        if (field.colour == ColourRole::None || field.colour == ColourRole::Background) continue;
        LevelFile level = named_new_level();
        level.background = 3;
        field.access.set(level, 3);
        EXPECT_EQ(colour_rule(level).has_value(), field.colour != ColourRole::Border) << field.key;
    }
}

}  // namespace
}  // namespace zipfoot
