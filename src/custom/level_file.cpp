// A custom level as its ".zipfoot" file holds it: the record, the exact text
// the writer makes, the reader with its messages, and the playable level
// made from it.
#include "custom/level_file.h"

#include <algorithm>
#include <memory>

#include "custom/level_fields.h"
#include "custom/level_rules.h"
#include "records/record_text.h"

namespace zipfoot {

namespace {

// The piece kinds a "piece" line may name. add_piece searches only these, so a word for any other
// kind is refused as "UNKNOWN PIECE".
constexpr std::array<PieceKind, 4> FILE_KINDS = {PieceKind::Walkway, PieceKind::Ladder,
                                                 PieceKind::UpRope, PieceKind::DownRope};

// Only ASCII a to z are raised and every other byte passes unchanged. It turns a field key into
// the capitals the messages use, so "abc" becomes "ABC".
std::string in_capitals(std::string_view key) {
    std::string text(key);
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// A row's value as the file writes it.
std::string field_text(const LevelField& field, const LevelFile& level) {
    // A Flag writes "1" for any nonzero value. A Word writes the word at index value, and falls
    // back to the first word when value is past the list: value 5 with three words writes
    // words[0].
    const std::uint32_t value = field.access.get(level);
    switch (field.kind) {
        case FieldKind::Flag: return value != 0 ? "1" : "0";
        case FieldKind::Number: return std::to_string(value);
        case FieldKind::Word:
            return std::string(field.words[value < field.words.size() ? value : 0]);
    }
    // Reached only when field.kind holds none of the three cases.
    return "";
}

// The parts of a value split at every single space.
std::vector<std::string_view> split_spaces(std::string_view value) {
    // Two spaces in a row give an empty part between them, so "1  2" yields three parts: "1", "",
    // "2". An empty value yields one empty part.
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t space = value.find(' ');
        parts.push_back(value.substr(0, space));
        if (space == std::string_view::npos) return parts;
        value.remove_prefix(space + 1);
    }
}

using Fault = std::optional<std::string>;

// An absent number stays absent. A number above `most` also becomes absent, so callers report an
// out-of-range value the same way as one that does not parse.
std::optional<std::uint32_t> within(std::optional<std::uint32_t> number, std::uint32_t most) {
    if (number && *number > most) return std::nullopt;
    return number;
}

// Numbers of a "colors", "start", "bomb" or "flier" line: a part that does
// not parse is a bad number, a wrong count a bad line.
template <typename T, typename Parse>
std::variant<std::vector<T>, std::string> parse_list(std::string_view value, std::size_t count,
                                                     Parse parse) {
    // A bad part is reported before the count is checked, so a line with too many parts and a bad
    // one among them gives "BAD NUMBER", not "BAD LINE".
    const std::vector<std::string_view> parts = split_spaces(value);
    std::vector<T> numbers;
    for (const std::string_view part : parts) {
        const auto number = parse(part);
        if (!number) return std::string("BAD NUMBER");
        // More parts than wanted only need counting, not keeping.
        if (numbers.size() <= count) numbers.push_back(*number);
    }
    // For a point (count 2), "3 4 5" parses all three parts and then fails here, and so does "3"
    // alone.
    if (parts.size() != count) return std::string("BAD LINE");
    return numbers;
}

std::variant<Point, std::string> parse_point(std::string_view value) {
    auto numbers = parse_list<std::int32_t>(value, 2, parse_i32);
    if (auto* message = std::get_if<std::string>(&numbers)) return *message;
    // The vector holds exactly two numbers, because parse_list returns one only when the part
    // count matched.
    const auto& xy = std::get<std::vector<std::int32_t>>(numbers);
    return Point{xy[0], xy[1]};
}

// Builds one level from keyed lines fed through apply in file order, and tracks which lines were
// seen. finish must run after the last line to catch missing lines, fill defaults and run
// check_read_level.
class Reader {
  public:
    // Keys match exactly, case included. The field loop jumps from the first row of one line group
    // to the next, so only a group's first key names a line. A key that belongs to a later row of
    // a group ends as "UNKNOWN LINE".
    Fault apply(std::string_view key, std::string_view value) {
        if (key == "id") return text_once(level_.id, seen_id_, value);
        if (key == "name") return text_once(level_.name, seen_name_, value);
        if (key == "author") return text_once(level_.author, seen_author_, value);
        for (std::size_t row = 0; row < LEVEL_FIELD_COUNT; row = field_line_end(row)) {
            if (LEVEL_FIELDS[row].key == key) return set_fields(row, value);
        }
        if (key == "start") return set_start(value);
        if (key == "piece") return add_piece(value);
        // A bomb or flier over its limit is refused at the line where it appears, and only after
        // its numbers parse.
        if (key == "bomb") return add_point(level_.bombs, MAX_BOMBS, "TOO MANY BOMBS", value);
        if (key == "flier")
            return add_point(level_.fliers, MAX_FLIERS, "TOO MANY BATS OR BIRDS", value);
        return "UNKNOWN LINE";
    }

    // Faults are found in this order: id, name and author first, then required field rows in table
    // order. Only the first missing line is reported, and no line number goes with it.
    std::variant<LevelFile, std::string> finish() {
        // A missing line has no place in the file: its key says which.
        const std::pair<bool, const char*> needed[] = {
            {seen_id_, "ID"}, {seen_name_, "NAME"}, {seen_author_, "AUTHOR"}};
        for (const auto& [seen, key] : needed) {
            if (!seen) return "A LINE IS MISSING: " + std::string(key);
        }
        // set_fields marks every row of a group once its line is read, so a required later row
        // counts as seen through its group's line.
        for (std::size_t row = 0; row < LEVEL_FIELD_COUNT; ++row) {
            if (LEVEL_FIELDS[row].required && !seen_[row])
                return "A LINE IS MISSING: " + in_capitals(LEVEL_FIELDS[row].key);
        }
        // Rows are filled in table order from a level that already holds every line that was read.
        // A default can therefore depend on explicit values and on defaults from earlier rows.
        for (std::size_t row = 0; row < LEVEL_FIELD_COUNT; ++row) {
            const LevelField& field = LEVEL_FIELDS[row];
            if (field.when_missing && !seen_[row])
                field.access.set(level_, field.when_missing(level_));
        }
        // Runs only after the defaults are in, so range and colour checks see the final values.
        if (Fault fault = check_read_level(level_)) return *fault;
        return std::move(level_);
    }

  private:
    // The first line for each of id, name and author wins, and a second is refused even when it is
    // identical. Empty values are accepted here, and check_read_level judges them.
    static Fault text_once(std::string& field, bool& seen, std::string_view value) {
        if (seen) return "A LINE TWICE";
        seen = true;
        field = std::string(value);
        return std::nullopt;
    }

    // The line of the rows from `first` on: one value, or a value a row
    // apart by single spaces.
    Fault set_fields(std::size_t first, std::string_view value) {
        const LevelField& field = LEVEL_FIELDS[first];
        const std::size_t end = field_line_end(first);
        // A repeat is refused only for a required row. A repeated line for any other row is
        // applied again, and the last one wins.
        if (field.required && seen_[first]) return "A LINE TWICE";
        if (end - first > 1) {
            auto numbers = parse_list<std::uint32_t>(value, end - first, [&field](auto part) {
                // Every part is limited by the first row's type_max, not by its own row's.
                return within(parse_u32(part), field.access.type_max);
            });
            if (auto* message = std::get_if<std::string>(&numbers)) return *message;
            const auto& values = std::get<std::vector<std::uint32_t>>(numbers);
            for (std::size_t row = first; row < end; ++row)
                LEVEL_FIELDS[row].access.set(level_, values[row - first]);
        } else if (Fault fault = set_field(field, value)) {
            return fault;
        }
        // Rows are marked only after every value has been accepted, so a refused line leaves
        // nothing marked.
        for (std::size_t row = first; row < end; ++row) seen_[row] = true;
        return std::nullopt;
    }

    Fault set_field(const LevelField& field, std::string_view value) {
        switch (field.kind) {
            // Only the exact text "1" sets a flag. Any other text, "2" or "true" included, reads
            // as 0 without a fault.
            case FieldKind::Flag: field.access.set(level_, value == "1" ? 1 : 0); break;
            case FieldKind::Number: {
                const auto number = within(parse_u32(value), field.access.type_max);
                if (!number) return "BAD NUMBER";
                field.access.set(level_, *number);
                break;
            }
            case FieldKind::Word: {
                // The index of the matching word is stored, the reverse of field_text. The message
                // for no match names the key in capitals.
                const auto word = std::find(field.words.begin(), field.words.end(), value);
                if (word == field.words.end()) return "UNKNOWN " + in_capitals(field.key);
                field.access.set(level_, static_cast<std::uint32_t>(word - field.words.begin()));
                break;
            }
        }
        return std::nullopt;
    }

    // A second start line replaces the first. The start's place is judged later by start_rule
    // inside check_read_level.
    Fault set_start(std::string_view value) {
        auto point = parse_point(value);
        if (auto* message = std::get_if<std::string>(&point)) return *message;
        level_.start = std::get<Point>(point);
        return std::nullopt;
    }

    // The kind word is checked before the line's shape, so "ladder" alone gives "BAD LINE" while
    // "rung 1 2" gives "UNKNOWN PIECE". The piece count is checked only after both numbers parse.
    Fault add_piece(std::string_view value) {
        const std::size_t first = value.find(' ');
        const std::string_view word = value.substr(0, first);
        const auto kind = std::find_if(FILE_KINDS.begin(), FILE_KINDS.end(),
                                       [word](PieceKind k) { return piece_word(k) == word; });
        if (kind == FILE_KINDS.end()) return "UNKNOWN PIECE";
        if (first == std::string_view::npos) return "BAD LINE";
        const std::string_view rest = value.substr(first + 1);
        const std::size_t second = rest.find(' ');
        if (second == std::string_view::npos) return "BAD LINE";
        // Everything after the second space is y: extra parts make it fail.
        const auto x = parse_i32(rest.substr(0, second));
        const auto y = parse_i32(rest.substr(second + 1));
        if (!x || !y) return "BAD NUMBER";
        if (level_.pieces.size() >= MAX_PIECES) return "TOO MANY PIECES";
        level_.pieces.push_back({*x, *y, *kind});
        return std::nullopt;
    }

    // Shared by bomb and flier lines. The limit is checked after parsing, so an extra line that is
    // malformed reports its parse fault instead of the limit.
    static Fault add_point(std::vector<Point>& list, std::size_t limit, const char* too_many,
                           std::string_view value) {
        auto point = parse_point(value);
        if (auto* message = std::get_if<std::string>(&point)) return *message;
        if (list.size() >= limit) return too_many;
        list.push_back(std::get<Point>(point));
        return std::nullopt;
    }

    LevelFile level_{};
    bool seen_id_ = false;
    bool seen_name_ = false;
    bool seen_author_ = false;
    // Indexed by LEVEL_FIELDS row, in step with the table.
    std::array<bool, LEVEL_FIELD_COUNT> seen_{};
};

}  // namespace

// The rope colours equal the walkway and ladder colours, 13 and 14, and the name stays empty.
// Every other field keeps its default from LevelFile.
LevelFile new_level(std::string id, std::string author) {
    LevelFile level;
    level.id = std::move(id);
    level.author = std::move(author);
    level.bonus = 2000;
    level.colors = {13, 14, 2};
    level.uprope = 13;
    level.downrope = 14;
    return level;
}

std::string_view piece_word(PieceKind kind) {
    switch (kind) {
        case PieceKind::Walkway: return "walkway";
        case PieceKind::Ladder: return "ladder";
        case PieceKind::UpRope: return "uprope";
        case PieceKind::DownRope: return "downrope";
        default: return "";
    }
}

// Lines always come in one order: header, id, name, author, one line per field group in table
// order, the start if any, then pieces, bombs and fliers in stored order. Reading the text back
// therefore rebuilds the lists in the same order.
std::string write_level(const LevelFile& level) {
    std::string text;
    auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append(" ").append(value).append("\n");
    };
    auto point = [](const Point& p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    text.append(LEVEL_HEADER).append("\n");
    line("id", level.id);
    line("name", level.name);
    line("author", level.author);
    // A group's values are joined by single spaces: a three-row group holding 13, 14 and 2 writes
    // "key 13 14 2", which set_fields splits again.
    for (std::size_t first = 0; first < LEVEL_FIELD_COUNT; first = field_line_end(first)) {
        std::string values = field_text(LEVEL_FIELDS[first], level);
        for (std::size_t row = first + 1; row < field_line_end(first); ++row)
            values += " " + field_text(LEVEL_FIELDS[row], level);
        line(LEVEL_FIELDS[first].key, values);
    }
    // With no start, no line is written, and the reader leaves start empty.
    if (level.start) line("start", point(*level.start));
    for (const LevelPiece& piece : level.pieces)
        line("piece", std::string(piece_word(piece.kind)) + " " + point({piece.x, piece.y}));
    for (const Point& bomb : level.bombs) line("bomb", point(bomb));
    for (const Point& flier : level.fliers) line("flier", point(flier));
    return text;
}

// Only blank lines may come before the header. The first other line must equal LEVEL_HEADER once
// its trailing spaces are removed, or reading stops. After the header, each line is split at its
// first space into key and value, and the first fault returns with its line number.
std::variant<LevelFile, std::string> read_level(std::string_view text) {
    Reader reader;
    bool header_seen = false;
    // Older Windows editors put a byte-order mark in front of UTF-8.
    text = without_byte_order_mark(text);
    // Lines are counted as an editor numbers them, blank ones too, so that a
    // player who edits a file by hand knows where to look.
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // With no line feed left, the rest is the last line, so a file without a final line feed
        // still reads that line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        // Spaces and tabs left at a line's end are not worth a refusal.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty()) continue;
        if (!header_seen) {
            // Breaking leaves header_seen false, so the file is refused as "NOT A LEVEL OF THIS
            // VERSION".
            if (line != LEVEL_HEADER) break;
            header_seen = true;
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        if (Fault fault = reader.apply(key, value))
            return "LINE " + std::to_string(number) + ": " + *fault;
    }
    if (!header_seen) return std::string("NOT A LEVEL OF THIS VERSION");
    return reader.finish();
}

std::string shown_name(const LevelFile& level) {
    return level.name.empty() ? std::string("UNTITLED") : level.name;
}

// The pieces are sorted on a copy by kind, then x, then y, so the play definition is the same
// whatever order the file lists them in. The file record keeps its own order.
LevelEntry make_playable_level(const LevelFile& level) {
    auto custom = std::make_shared<CustomLevel>();
    LevelDef& def = custom->def;

    std::vector<LevelPiece> pieces = level.pieces;
    std::stable_sort(pieces.begin(), pieces.end(), [](const LevelPiece& a, const LevelPiece& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.x != b.x) return a.x < b.x;
        return a.y < b.y;
    });
    for (const LevelPiece& piece : pieces) def.pieces.push_back({piece.kind, piece.x, piece.y});
    // Every bomb of a custom level becomes a plain bomb.
    for (const Point& bomb : level.bombs) def.bombs.push_back({bomb.x, bomb.y, {}, bomb::Plain{}});
    // A level without a start plays from 0 0.
    def.start = level.start.value_or(Point{0, 0});
    // Fliers are set only when there are any. Birds get birdcolor and roost, while bats get
    // batcolor and hang, waking every CUSTOM_BAT_WAKE_EVERY.
    if (!level.fliers.empty()) {
        Fliers fliers;
        fliers.places = level.fliers;
        if (level.birds) {
            fliers.set = {level.birdcolor, flier::Roosting{}};
        } else {
            fliers.set = {level.batcolor, flier::Hanging{CUSTOM_BAT_WAKE_EVERY}};
        }
        def.fliers = std::move(fliers);
    }
    // Zero hail, zero falling bombs and no burning leave def's own values untouched.
    if (level.hail > 0) def.hail = level.hail;
    if (level.falling > 0) def.falling_bombs = FallingBombs{level.falling, level.fallingcolor};
    if (level.burning) def.burning = hot_work_burning();
    def.dark = level.scenery == Scenery::Dark;
    def.vanishing = level.scenery == Scenery::Vanishing;
    custom->background = level.background;
    custom->bomb_colour = level.bombcolor;
    custom->uprope_colour = level.uprope;
    custom->downrope_colour = level.downrope;

    LevelEntry entry;
    entry.name = shown_name(level);
    entry.bonus = level.bonus;
    entry.blocks = level.blocks ? 1 : 0;
    entry.darts = level.darts;
    entry.colors = level.colors;
    // The record is copied into a shared const LevelFile next to the custom level, so later
    // changes to `level` do not reach the entry.
    entry.source.value =
        LevelSource::Custom{std::move(custom), std::make_shared<const LevelFile>(level)};
    return entry;
}

}  // namespace zipfoot
