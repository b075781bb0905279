// What a custom level may contain: one set of rules for the reader, the
// builder, the custom list and the import screen.
#include "custom/level_rules.h"

#include <algorithm>
#include <array>

#include "custom/level_fields.h"
#include "level/compile.h"
#include "level/soundness.h"

namespace zipfoot {

namespace {

// Puts the place in front of a message: point 16 40 with "OFF THE GRID" gives "16 40: OFF THE
// GRID".
std::string at(const Point& p, std::string_view message) {
    return std::to_string(p.x) + " " + std::to_string(p.y) + ": " + std::string(message);
}

// Lowercase letters are refused.
bool is_name_character(char c) {
    return c == ' ' || c == '!' || c == '-' || c == '.' || (c >= '0' && c <= '9') ||
           (c >= 'A' && c <= 'Z');
}

// An empty text passes.
bool is_name(std::string_view text, std::size_t limit) {
    return text.size() <= limit && std::all_of(text.begin(), text.end(), is_name_character);
}

// Exactly eight characters, using lowercase hex digits only, so "0A" anywhere in the id is
// refused.
bool is_id(std::string_view id) {
    return id.size() == 8 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool is_piece_kind(PieceKind kind) {
    return kind == PieceKind::Walkway || kind == PieceKind::Ladder || kind == PieceKind::UpRope ||
           kind == PieceKind::DownRope;
}

// The start's grid and its place on a walkway: the two steps of the start rule.
bool start_on_grid(std::int32_t x, std::int32_t y) {
    return on_grid(START_GRID, x, y);
}

// The start must share a walkway's y, and the span x+4 to x+12 must overlap the walkway's x to
// x+8. A walkway at 16 takes a start at 8, since 16 < 20 and 12 < 24. It refuses a start at 24,
// since 28 < 24 fails. The 64-bit sums cannot wrap.
bool start_on_walkway(std::span<const LevelPiece> pieces, std::int32_t x, std::int32_t y) {
    return std::any_of(pieces.begin(), pieces.end(), [x, y](const LevelPiece& p) {
        return p.kind == PieceKind::Walkway && p.y == y &&
               std::int64_t{p.x} < std::int64_t{x} + 12 &&
               std::int64_t{x} + 4 < std::int64_t{p.x} + 8;
    });
}

// A field of the check's rows outside its range.
bool outside_range(const LevelFile& level, FieldCheck check) {
    // Looks only at rows tagged with `check`. One value outside its low to high range, both ends
    // allowed, is enough.
    return std::any_of(std::begin(LEVEL_FIELDS), std::end(LEVEL_FIELDS),
                       [&level, check](const LevelField& field) {
                           const std::uint32_t value = field.access.get(level);
                           return field.check == check && (value < field.low || value > field.high);
                       });
}

bool has_walkway(const LevelFile& level) {
    return std::any_of(level.pieces.begin(), level.pieces.end(),
                       [](const LevelPiece& p) { return p.kind == PieceKind::Walkway; });
}

}  // namespace

UnitGrid piece_grid(PieceKind kind) {
    switch (kind) {
        case PieceKind::Walkway: return {8, 6, 8, 8, 304, 16, 176};
        case PieceKind::Ladder: return {16, 8, 8, 16, 288, 8, 168};
        case PieceKind::UpRope:
        case PieceKind::DownRope: return {4, 8, 4, 8, 308, 8, 170};
        default: return {};
    }
}

// y must be even on every grid, and x a multiple of x_step. A step of zero matches nothing. Both
// bounds are inclusive.
bool on_grid(const UnitGrid& grid, std::int32_t x, std::int32_t y) {
    return grid.x_step > 0 && x % grid.x_step == 0 && y % 2 == 0 && x >= grid.x_min &&
           x <= grid.x_max && y >= grid.y_min && y <= grid.y_max;
}

// The edges are half-open, so rectangles that only touch do not overlap: one at x 0 with width 8
// and one at x 8 are apart.
bool rectangles_overlap(std::int64_t ax, std::int64_t ay, std::int64_t aw, std::int64_t ah,
                        std::int64_t bx, std::int64_t by, std::int64_t bw, std::int64_t bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

namespace {

// The rules every piece of a level file keeps, as files have always been
// read and written.
RuleMessage file_piece_rule(const LevelFile& level, PieceKind kind, std::int32_t x,
                            std::int32_t y) {
    // The checks run in a fixed order: grid, count, bombs, ladder spacing, then same kind. The
    // first failure names the message. Pieces of different kinds may overlap here.
    const UnitGrid grid = piece_grid(kind);
    if (!is_piece_kind(kind) || !on_grid(grid, x, y)) return "OFF THE GRID";
    if (level.pieces.size() >= MAX_PIECES) return "TOO MANY PIECES";
    for (const Point& bomb : level.bombs) {
        if (rectangles_overlap(x, y, grid.width, grid.height, bomb.x, bomb.y, BOMB_GRID.width,
                               BOMB_GRID.height))
            return "A BOMB IS IN THE WAY";
    }
    if (kind == PieceKind::Ladder) {
        for (const LevelPiece& other : level.pieces) {
            const std::int64_t apart = std::int64_t{other.x} - x;
            // Ladders at the same x pass this test, and only the same-kind overlap below stops
            // them where they meet. Ladders 8 apart are refused, and 16 apart are allowed.
            if (other.kind == PieceKind::Ladder && apart != 0 && apart > -16 && apart < 16)
                return "LADDERS 16 APART";
        }
    }
    for (const LevelPiece& other : level.pieces) {
        if (other.kind == kind && rectangles_overlap(x, y, grid.width, grid.height, other.x,
                                                     other.y, grid.width, grid.height))
            return "ONE IS ALREADY THERE";
    }
    return std::nullopt;
}

}  // namespace

RuleMessage piece_rule(const LevelFile& level, PieceKind kind, std::int32_t x, std::int32_t y) {
    if (RuleMessage message = file_piece_rule(level, kind, x, y)) return message;
    // A rope drawn into a ladder or into a rope of the other kind spoils both
    // pictures; levels saved with one still load.
    for (const LevelPiece& other : level.pieces) {
        // The first piece found to clash with the new one names the message.
        if (drawn_into({kind, x, y}, {other.kind, other.x, other.y})) {
            return other.kind == PieceKind::Ladder ? "A LADDER IS IN THE WAY"
                                                   : "A ROPE IS IN THE WAY";
        }
    }
    return std::nullopt;
}

RuleMessage bomb_rule(const LevelFile& level, std::int32_t x, std::int32_t y) {
    // The checks run in order: grid, count, other bombs, then any piece. Each bomb is held to the
    // same limits as a file's bombs.
    if (!on_grid(BOMB_GRID, x, y)) return "OFF THE GRID";
    if (level.bombs.size() >= MAX_BOMBS) return "TOO MANY BOMBS";
    for (const Point& other : level.bombs) {
        if (rectangles_overlap(x, y, BOMB_GRID.width, BOMB_GRID.height, other.x, other.y,
                               BOMB_GRID.width, BOMB_GRID.height))
            return "ONE IS ALREADY THERE";
    }
    for (const LevelPiece& piece : level.pieces) {
        const UnitGrid grid = piece_grid(piece.kind);
        if (rectangles_overlap(x, y, BOMB_GRID.width, BOMB_GRID.height, piece.x, piece.y,
                               grid.width, grid.height))
            return "A PIECE IS IN THE WAY";
    }
    return std::nullopt;
}

RuleMessage start_rule(std::span<const LevelPiece> pieces, std::int32_t x, std::int32_t y) {
    if (!start_on_grid(x, y)) return "OFF THE GRID";
    if (!start_on_walkway(pieces, x, y)) return "START ON A WALKWAY";
    return std::nullopt;
}

// A flier is too close when its x and y both differ from another's by less than the flier grid's
// width and height. A difference equal to the size is allowed.
FlierPlace flier_place_rule(std::span<const Point> others, std::int32_t x, std::int32_t y) {
    if (!on_grid(FLIER_GRID, x, y)) return FlierPlace::OffTheGrid;
    for (const Point& other : others) {
        const std::int64_t dx = std::int64_t{other.x} - x;
        const std::int64_t dy = std::int64_t{other.y} - y;
        if (dx > -FLIER_GRID.width && dx < FLIER_GRID.width && dy > -FLIER_GRID.height &&
            dy < FLIER_GRID.height)
            return FlierPlace::TooClose;
    }
    return FlierPlace::Allowed;
}

RuleMessage mix_rule(const LevelFile& level) {
    const std::size_t fliers = level.fliers.size();
    const int in_use =
        (fliers > 0 ? 1 : 0) + (level.hail > 0 ? 1 : 0) + (level.falling > 0 ? 1 : 0);
    // Fliers, hail and falling bombs may not mix. Fliers, darts, falling bombs and hail then count
    // together: 3 darts and 4 hail make 7, which passes without burning and fails with it.
    if (in_use > 1) return "PICK FALLING BOMBS, HAIL OR BATS/BIRDS";
    if (fliers > 0 && level.birds && level.burning) return "NO BIRDS WITH BURNING FLOORS";
    const std::size_t moving = fliers + level.darts + level.falling + level.hail;
    if (moving > (level.burning ? 6u : 7u)) return "TOO MANY THINGS MOVING";
    return std::nullopt;
}

RuleMessage colour_rule(const LevelFile& level) {
    // The background comes from the last row tagged Background.
    std::uint32_t back = 0;
    for (const LevelField& field : LEVEL_FIELDS) {
        if (field.colour == ColourRole::Background) back = field.access.get(level);
    }
    // A background of 1 is always bad. Apart and Solid rows must differ from the background, and
    // no two Solid rows may share a colour. Every one of these faults gives the same message.
    bool bad = back == 1 || outside_range(level, FieldCheck::Colour);
    for (std::size_t row = 0; row < LEVEL_FIELD_COUNT; ++row) {
        const LevelField& field = LEVEL_FIELDS[row];
        const std::uint32_t colour = field.access.get(level);
        const bool apart = field.colour == ColourRole::Apart || field.colour == ColourRole::Solid;
        if (apart && colour == back) bad = true;
        if (field.colour != ColourRole::Solid) continue;
        // Starting at row + 1 compares each pair of Solid rows once.
        for (std::size_t other = row + 1; other < LEVEL_FIELD_COUNT; ++other) {
            if (LEVEL_FIELDS[other].colour == ColourRole::Solid &&
                LEVEL_FIELDS[other].access.get(level) == colour)
                bad = true;
        }
    }
    if (bad) return "BAD COLORS";
    return std::nullopt;
}

// The first failing check names the message, in the order written. Pieces are checked one by one
// against the pieces before them, so a clash names the later piece. Bombs are then checked against
// every piece and the earlier bombs.
RuleMessage check_read_level(const LevelFile& level) {
    if (!is_id(level.id)) return "BAD ID";
    if (!is_name(level.name, 20) || !is_name(level.author, 3)) return "BAD NAME";
    if (outside_range(level, FieldCheck::Count)) return "TOO MANY DARTS OR BOMBS";
    if (level.fliers.size() > MAX_FLIERS) return "TOO MANY BATS OR BIRDS";
    for (std::size_t i = 0; i < level.fliers.size(); ++i) {
        const Point& flier = level.fliers[i];
        if (flier_place_rule(std::span(level.fliers).first(i), flier.x, flier.y) !=
            FlierPlace::Allowed)
            return at(flier, "A BAD BAT OR BIRD");
    }
    if (RuleMessage message = mix_rule(level)) return message;
    if (outside_range(level, FieldCheck::Bonus)) return "BAD BONUS";
    if (RuleMessage message = colour_rule(level)) return message;
    if (level.pieces.size() > MAX_PIECES || level.bombs.size() > MAX_BOMBS)
        return "TOO MANY PIECES";
    // Starts empty and grows one accepted item at a time, so each item sees only those ahead of
    // it.
    LevelFile rebuilt;
    for (const LevelPiece& piece : level.pieces) {
        if (RuleMessage message = file_piece_rule(rebuilt, piece.kind, piece.x, piece.y))
            return at({piece.x, piece.y}, *message);
        rebuilt.pieces.push_back(piece);
    }
    for (const Point& bomb : level.bombs) {
        if (RuleMessage message = bomb_rule(rebuilt, bomb.x, bomb.y)) return at(bomb, *message);
        rebuilt.bombs.push_back(bomb);
    }
    // The start is checked against every piece. Having no start is accepted here, and
    // playable_rule refuses it.
    if (level.start) return start_rule(level.pieces, level.start->x, level.start->y);
    return std::nullopt;
}

RuleMessage playable_rule(const LevelFile& level, bool compiling) {
    if (!level.start) return "IT NEEDS A START";
    if (RuleMessage message = start_rule(level.pieces, level.start->x, level.start->y))
        return message;
    if (level.bombs.empty()) return "IT NEEDS A BOMB";
    // The game build runs only when `compiling` is true, and any compile fault becomes this one
    // message.
    if (compiling && std::holds_alternative<std::string>(compile(make_playable_level(level))))
        return "THE GAME REFUSES IT";
    return std::nullopt;
}

RuleMessage export_rule(const LevelFile& level) {
    if (!level.beaten) return "BEAT IT FIRST";
    return std::nullopt;
}

RuleMessage flier_adding_rule(const LevelFile& level, bool birds) {
    if (!level.fliers.empty() && level.birds != birds)
        return birds ? "THIS LEVEL HAS BATS" : "THIS LEVEL HAS BIRDS";
    if (level.fliers.size() >= MAX_FLIERS) return "TOO MANY BATS OR BIRDS";
    // Tries a copy with one more flier of the asked kind, so mix_rule judges the level as it would
    // be after the addition.
    LevelFile with_one = level;
    with_one.fliers.push_back({});
    with_one.birds = birds;
    return mix_rule(with_one);
}

// Only counts and needed pieces are checked here. Each place is judged by the placing rules.
RuleMessage tool_rule(const LevelFile& level, BuilderTool tool) {
    switch (tool) {
        case BuilderTool::Walkway:
        case BuilderTool::Ladder:
        case BuilderTool::UpRope:
        case BuilderTool::DownRope:
            if (level.pieces.size() >= MAX_PIECES) return "TOO MANY PIECES";
            return std::nullopt;
        case BuilderTool::Bomb:
            if (level.bombs.size() >= MAX_BOMBS) return "TOO MANY BOMBS";
            return std::nullopt;
        case BuilderTool::Start:
            if (!has_walkway(level)) return "PLACE A WALKWAY FIRST";
            return std::nullopt;
        case BuilderTool::Bat: return flier_adding_rule(level, false);
        case BuilderTool::Bird: return flier_adding_rule(level, true);
    }
    return std::nullopt;
}

}  // namespace zipfoot
