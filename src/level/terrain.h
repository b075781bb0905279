// The terrain map: one byte per pixel of the play area, drawn from a level's
// pieces and bombs and changed during play by a log of edits.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "level/compile.h"
#include "level/level_def.h"

namespace zipfoot {

inline constexpr int TERRAIN_WIDTH = 320;
inline constexpr int TERRAIN_HEIGHT = 184;
inline constexpr int TERRAIN_CELLS = TERRAIN_WIDTH * TERRAIN_HEIGHT;  // 58880

// Cell values: what play finds there.
namespace terrain {
enum : std::uint8_t {
    Empty = 0,
    Surface = 1,  // walkway or up-rope
    Climb = 2,    // ladder or down-rope
    Bomb = 3,     // bomb or treasure
};
}  // namespace terrain

struct TerrainMap {
    std::vector<std::uint8_t> cells = std::vector<std::uint8_t>(TERRAIN_CELLS, terrain::Empty);

    // Callers keep x in 0-319 and y in 0-183.
    std::uint8_t cell(int x, int y) const {
        return cells[static_cast<std::size_t>(y) * TERRAIN_WIDTH + x];
    }
    // Outside the play area everything is empty.
    std::uint8_t cell_or_empty(std::int64_t x, std::int64_t y) const {
        if (x < 0 || x >= TERRAIN_WIDTH || y < 0 || y >= TERRAIN_HEIGHT) return terrain::Empty;
        return cells[static_cast<std::size_t>(y) * TERRAIN_WIDTH + static_cast<std::size_t>(x)];
    }
    friend bool operator==(const TerrainMap&, const TerrainMap&) = default;
};

// A unit's picture: one 32-bit mask per row, the most significant bit the
// leftmost pixel. Where the draw mask is set the unit's value goes in;
// elsewhere, where the erase mask is set, the cell is emptied.
struct UnitMask {
    std::uint8_t width = 0;
    std::uint8_t height = 0;  // at most 8
    std::array<std::uint32_t, 8> draw{};
    std::array<std::uint32_t, 8> erase{};
};

inline constexpr std::uint8_t TREASURE_PICTURES = 8;

// The unit of a kind (of a Treasure, its picture 0-7; picture 0 is the flame
// of burnt floor marks); nullptr for a treasure picture beyond the eight or a
// kind outside the list.
const UnitMask* unit_mask(PieceKind kind, std::uint8_t picture = 0);

// The value a kind's draw mask puts in: 0 for the kinds that erase.
std::uint8_t unit_value(PieceKind kind);

// The edits of the log, in order.
struct HideBomb {  // defused: its picture erased, its changes drawn
    std::uint32_t bomb = 0;
    friend bool operator==(const HideBomb&, const HideBomb&) = default;
};
struct ShowBomb {  // a running bomb settled, or a hidden bomb shown
    std::uint32_t bomb = 0;
    friend bool operator==(const ShowBomb&, const ShowBomb&) = default;
};
struct PieceEdit {  // any piece drawn or erased
    Piece piece;
    friend bool operator==(const PieceEdit&, const PieceEdit&) = default;
};
struct BurnMark {  // the level's burnt-floor mark; nothing when x is negative
    Point at;
    friend bool operator==(const BurnMark&, const BurnMark&) = default;
};

using TerrainEdit = std::variant<HideBomb, ShowBomb, PieceEdit, BurnMark>;

// Draws one unit with its top-left at (x, y); what falls outside the play
// area is clipped, never wrapped.
void rasterise_unit(PieceKind kind, std::uint8_t picture, std::int32_t x, std::int32_t y,
                    TerrainMap& map);

// Draws every unit of a piece in order.
void rasterise_piece(const Piece& piece, TerrainMap& map);

// The level's pieces, then its bombs (not hidden, not prizes; none on a level
// of running bombs), then the edits in order.
TerrainMap build_terrain(const CompiledLevel& level, std::span<const TerrainEdit> edits);

// An edit naming a bomb the level hasn't changes nothing.
void apply_edit(const CompiledLevel& level, const TerrainEdit& edit, TerrainMap& map);

// The map and the log that rebuilds it, as a level in play keeps them.
struct Terrain {
    TerrainMap map;
    std::vector<TerrainEdit> log;
};

// Draws the map afresh from the level and the edits, and adopts the edits as
// the log: at level start, bonus round start and when a life restarts.
void rebuild(Terrain& terrain, const CompiledLevel& level, std::vector<TerrainEdit> edits);

}  // namespace zipfoot
