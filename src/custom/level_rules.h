// What a custom level may contain: one set of rules for the reader, the
// builder, the custom list and the import screen. Each rule gives nothing
// when allowed, else a short message in capitals; none changes the level.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "custom/level_file.h"

namespace zipfoot {

using RuleMessage = std::optional<std::string>;

// The builder's tools, in palette order.
enum class BuilderTool : std::uint8_t { Walkway, Ladder, UpRope, DownRope, Bomb, Start, Bat, Bird };

// Where one unit of a kind may go: its size, its x grid and its ranges
// (both ends included; y always even).
struct UnitGrid {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x_step = 0;
    std::int32_t x_min = 0;
    std::int32_t x_max = 0;
    std::int32_t y_min = 0;
    std::int32_t y_max = 0;
};

UnitGrid piece_grid(PieceKind kind);  // Walkway, Ladder, UpRope or DownRope
inline constexpr UnitGrid BOMB_GRID{8, 6, 4, 8, 304, 8, 170};
inline constexpr UnitGrid START_GRID{0, 0, 4, 4, 300, 16, 176};
inline constexpr UnitGrid FLIER_GRID{16, 10, 4, 8, 296, 8, 170};

bool on_grid(const UnitGrid& grid, std::int32_t x, std::int32_t y);

// Rectangles [x, x + w) by [y, y + h); touching edges do not overlap.
bool rectangles_overlap(std::int64_t ax, std::int64_t ay, std::int64_t aw, std::int64_t ah,
                        std::int64_t bx, std::int64_t by, std::int64_t bw, std::int64_t bh);

// Placing a unit in the builder: the rules every piece of a file keeps
// (what reading a file checks), and no rope drawn into a ladder or into a
// rope of the other kind ("A LADDER IS IN THE WAY", "A ROPE IS IN THE WAY").
RuleMessage piece_rule(const LevelFile& level, PieceKind kind, std::int32_t x, std::int32_t y);
RuleMessage bomb_rule(const LevelFile& level, std::int32_t x, std::int32_t y);
RuleMessage start_rule(std::span<const LevelPiece> pieces, std::int32_t x, std::int32_t y);

enum class FlierPlace : std::uint8_t { Allowed, OffTheGrid, TooClose };
FlierPlace flier_place_rule(std::span<const Point> others, std::int32_t x, std::int32_t y);

RuleMessage mix_rule(const LevelFile& level);
RuleMessage colour_rule(const LevelFile& level);
// The last step of reading a level file.
RuleMessage check_read_level(const LevelFile& level);

// PLAY, the play-mode list and, with `compiling`, import: the start, a bomb,
// and that the game itself accepts the level.
RuleMessage playable_rule(const LevelFile& level, bool compiling = false);
RuleMessage export_rule(const LevelFile& level);

// Adding a bat (birds false) or a bird in the builder.
RuleMessage flier_adding_rule(const LevelFile& level, bool birds);
// Choosing a tool from the builder's palette.
RuleMessage tool_rule(const LevelFile& level, BuilderTool tool);

}  // namespace zipfoot
