// The level's settings fields, a row each: the one place that says how the
// file names, reads, checks and writes a field, and where the builder shows
// and changes it. The reader, the writer, the colour rule and the builder's
// settings and colours pages all go through this table.
//
// Not rows: the header's id, name and author (free text, read once, typed in
// the builder's text entry) and the places (start, pieces, bombs, fliers:
// lists of coordinates drawn on the field). Their code is their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "custom/level_file.h"

namespace zipfoot {

enum class FieldKind : std::uint8_t {
    Flag,    // written 0 or 1; only "1" reads as on
    Number,  // unsigned decimal; a value beyond the member's type is a bad number
    Word,    // one of the row's words; its index is the value
};

// What reading refuses a value outside the row's range with, at that step
// of the level checks.
enum class FieldCheck : std::uint8_t {
    None,
    Count,   // "TOO MANY DARTS OR BOMBS"
    Bonus,   // "BAD BONUS"
    Colour,  // the colour rule's "BAD COLORS"
};

// What the colour rule asks of a colour besides its range.
enum class ColourRole : std::uint8_t {
    None,        // not a colour
    Border,      // nothing more (its range keeps it off black)
    Background,  // never white, and apart from every Apart and Solid colour
    Apart,       // not the background's
    Solid,       // not the background's, nor another Solid colour's
};

enum class FieldPage : std::uint8_t { None, Settings, Colours };

// A field's value as a number: flags 0 or 1, words their index.
struct FieldAccess {
    std::uint32_t (*get)(const LevelFile&) = nullptr;
    void (*set)(LevelFile&, std::uint32_t) = nullptr;
    std::uint32_t type_max = 0;  // what the member can hold
};

template <auto Member>
constexpr FieldAccess member_access() {
    using T = std::remove_cvref_t<decltype(std::declval<LevelFile&>().*Member)>;
    std::uint32_t type_max = 0;
    if constexpr (std::is_enum_v<T>) {
        type_max = std::numeric_limits<std::underlying_type_t<T>>::max();
    } else {
        type_max = std::numeric_limits<T>::max();
    }
    return {[](const LevelFile& level) { return static_cast<std::uint32_t>(level.*Member); },
            [](LevelFile& level, std::uint32_t value) { level.*Member = static_cast<T>(value); },
            type_max};
}

template <std::size_t Index>
constexpr FieldAccess colors_access() {
    return {[](const LevelFile& level) -> std::uint32_t { return level.colors[Index]; },
            [](LevelFile& level, std::uint32_t value) {
                level.colors[Index] = static_cast<std::uint8_t>(value);
            },
            std::numeric_limits<std::uint8_t>::max()};
}

// Why a settings row can't change now: nothing when it can, else the hint
// shown for it (which may be empty).
using FieldBlock = std::optional<std::string_view> (*)(const LevelFile&);

struct LevelField {
    std::string_view key;  // the file's word for the line
    FieldKind kind = FieldKind::Number;
    FieldAccess access;
    // The range reading allows (both ends included) and its refusal.
    std::uint32_t low = 0;
    std::uint32_t high = std::numeric_limits<std::uint32_t>::max();
    FieldCheck check = FieldCheck::None;
    ColourRole colour = ColourRole::None;
    // Must stand in the file exactly once ("A LINE IS MISSING: KEY" and
    // "A LINE TWICE"); of a field that need not, the last line counts.
    bool required = false;
    // The value a file without the line gives it, from the fields read.
    std::uint32_t (*when_missing)(const LevelFile&) = nullptr;
    std::span<const std::string_view> words{};  // a Word's words in the file

    // The builder: the page, the place among the page's fields, the label.
    FieldPage page = FieldPage::None;
    std::uint8_t position = 0;
    std::string_view label{};
    // A settings row: a Number steps by `stride` within the range, a Flag
    // switches, a Word goes round its words; a colour steps round the
    // palette past what the colour rule refuses.
    std::uint32_t stride = 1;
    std::span<const std::string_view> shown{};  // a Flag's or Word's value on the page
    FieldBlock blocked = nullptr;
};

namespace field_words {
inline constexpr std::array<std::string_view, 3> SCENERY = {"normal", "dark", "vanishing"};
inline constexpr std::array<std::string_view, 3> SCENERY_SHOWN = {"NORMAL", "DARK", "VANISHING"};
inline constexpr std::array<std::string_view, 2> DART_TYPE = {"DARTS", "BLOCKS"};
inline constexpr std::array<std::string_view, 2> NO_YES = {"NO", "YES"};
}  // namespace field_words

// Falling bombs, hail and fliers exclude each other: a count stays put while
// another of them is in use.
std::optional<std::string_view> falling_blocked(const LevelFile& level);
std::optional<std::string_view> hail_blocked(const LevelFile& level);
// Birds can't stand on burning floors.
std::optional<std::string_view> burning_blocked(const LevelFile& level);

// A colour: a palette number on the colours page, under the colour rule.
constexpr LevelField colour_row(LevelField row) {
    row.high = 15;
    row.check = FieldCheck::Colour;
    row.page = FieldPage::Colours;
    return row;
}

// In the order the writer writes them. Consecutive rows of one key share a
// line, their values apart by single spaces.
inline constexpr LevelField LEVEL_FIELDS[] = {
    {.key = "beaten", .kind = FieldKind::Flag, .access = member_access<&LevelFile::beaten>()},
    {.key = "darts",
     .access = member_access<&LevelFile::darts>(),
     .high = 4,
     .check = FieldCheck::Count,
     .page = FieldPage::Settings,
     .position = 1,
     .label = "DARTS"},
    {.key = "blocks",
     .kind = FieldKind::Flag,
     .access = member_access<&LevelFile::blocks>(),
     .page = FieldPage::Settings,
     .position = 2,
     .label = "DART TYPE",
     .shown = field_words::DART_TYPE},
    {.key = "falling",
     .access = member_access<&LevelFile::falling>(),
     .high = 3,
     .check = FieldCheck::Count,
     .page = FieldPage::Settings,
     .position = 3,
     .label = "FALLING BOMBS",
     .blocked = falling_blocked},
    {.key = "hail",
     .access = member_access<&LevelFile::hail>(),
     .high = 4,
     .check = FieldCheck::Count,
     .page = FieldPage::Settings,
     .position = 4,
     .label = "HAILSTONES",
     .blocked = hail_blocked},
    {.key = "scenery",
     .kind = FieldKind::Word,
     .access = member_access<&LevelFile::scenery>(),
     .words = field_words::SCENERY,
     .page = FieldPage::Settings,
     .position = 5,
     .label = "SCENERY",
     .shown = field_words::SCENERY_SHOWN},
    {.key = "burning",
     .kind = FieldKind::Flag,
     .access = member_access<&LevelFile::burning>(),
     .page = FieldPage::Settings,
     .position = 6,
     .label = "BURNING FLOOR",
     .shown = field_words::NO_YES,
     .blocked = burning_blocked},
    // Placing a bat or a bird sets it.
    {.key = "birds", .kind = FieldKind::Flag, .access = member_access<&LevelFile::birds>()},
    {.key = "bonus",
     .access = member_access<&LevelFile::bonus>(),
     .low = 1000,
     .high = 4000,
     .check = FieldCheck::Bonus,
     .required = true,
     .page = FieldPage::Settings,
     .position = 0,
     .label = "BONUS",
     .stride = 500},
    colour_row({.key = "colors",
                .access = colors_access<0>(),
                .colour = ColourRole::Solid,
                .required = true,
                .position = 0,
                .label = "WALKWAY"}),
    colour_row({.key = "colors",
                .access = colors_access<1>(),
                .colour = ColourRole::Solid,
                .required = true,
                .position = 1,
                .label = "LADDER"}),
    colour_row({.key = "colors",
                .access = colors_access<2>(),
                .low = 1,
                .colour = ColourRole::Border,
                .required = true,
                .position = 4,
                .label = "BORDER"}),
    colour_row({.key = "background",
                .access = member_access<&LevelFile::background>(),
                .colour = ColourRole::Background,
                .position = 5,
                .label = "BACKGROUND"}),
    colour_row({.key = "bombcolor",
                .access = member_access<&LevelFile::bombcolor>(),
                .colour = ColourRole::Solid,
                .position = 6,
                .label = "BOMBS"}),
    colour_row({.key = "uprope",
                .access = member_access<&LevelFile::uprope>(),
                .colour = ColourRole::Apart,
                .when_missing = colors_access<0>().get,
                .position = 2,
                .label = "UP-ROPE"}),
    colour_row({.key = "downrope",
                .access = member_access<&LevelFile::downrope>(),
                .colour = ColourRole::Apart,
                .when_missing = colors_access<1>().get,
                .position = 3,
                .label = "DOWN-ROPE"}),
    colour_row({.key = "fallingcolor",
                .access = member_access<&LevelFile::fallingcolor>(),
                .colour = ColourRole::Apart,
                .position = 7,
                .label = "FALLING"}),
    colour_row({.key = "batcolor",
                .access = member_access<&LevelFile::batcolor>(),
                .colour = ColourRole::Apart,
                .position = 8,
                .label = "BATS"}),
    colour_row({.key = "birdcolor",
                .access = member_access<&LevelFile::birdcolor>(),
                .colour = ColourRole::Apart,
                .position = 9,
                .label = "BIRDS"}),
};

inline constexpr std::size_t LEVEL_FIELD_COUNT = std::size(LEVEL_FIELDS);

// Past the last row sharing the line of row `first`.
constexpr std::size_t field_line_end(std::size_t first) {
    std::size_t end = first + 1;
    while (end < LEVEL_FIELD_COUNT && LEVEL_FIELDS[end].key == LEVEL_FIELDS[first].key) ++end;
    return end;
}

// How many rows a page shows for fields.
constexpr std::size_t fields_on_page(FieldPage page) {
    std::size_t count = 0;
    for (const LevelField& field : LEVEL_FIELDS) count += field.page == page ? 1 : 0;
    return count;
}

// The field at a place of a page; nothing past its fields.
constexpr const LevelField* field_at(FieldPage page, std::size_t position) {
    for (const LevelField& field : LEVEL_FIELDS) {
        if (field.page == page && field.position == position) return &field;
    }
    return nullptr;
}

// The rows agree with themselves: each page's places run from 0 without a
// gap or a double, every colour is on the colours page and under the colour
// rule, with one background among them, each Word has its words, and a
// settings row has the words it shows.
constexpr bool level_fields_agree() {
    std::size_t backgrounds = 0;
    for (const FieldPage page : {FieldPage::Settings, FieldPage::Colours}) {
        for (std::size_t position = 0; position < fields_on_page(page); ++position) {
            std::size_t found = 0;
            for (const LevelField& field : LEVEL_FIELDS)
                found += field.page == page && field.position == position ? 1 : 0;
            if (found != 1) return false;
        }
    }
    for (const LevelField& field : LEVEL_FIELDS) {
        if ((field.colour != ColourRole::None) != (field.check == FieldCheck::Colour)) return false;
        if (field.colour != ColourRole::None && field.page != FieldPage::Colours) return false;
        if (field.low > field.high) return false;
        backgrounds += field.colour == ColourRole::Background ? 1 : 0;
        if (field.kind == FieldKind::Word && field.words.empty()) return false;
        if (field.page == FieldPage::Settings && field.kind == FieldKind::Flag &&
            field.shown.size() != 2)
            return false;
        if (field.page == FieldPage::Settings && field.kind == FieldKind::Word &&
            field.shown.size() != field.words.size())
            return false;
    }
    return backgrounds == 1;
}
static_assert(level_fields_agree());

}  // namespace zipfoot
