// Drawing units, pieces, bombs and edits into the terrain map.
#include "level/terrain.h"

#include <algorithm>
#include <utility>

namespace zipfoot {
namespace {

// Positions are widened so that units of pieces far outside the play area
// never overflow; they are simply clipped away.
void rasterise_at(PieceKind kind, std::uint8_t picture, std::int64_t x, std::int64_t y,
                  TerrainMap& map) {
    // A null mask (a treasure picture past the eight, or a kind outside the table) draws nothing
    // at all.
    const UnitMask* mask = unit_mask(kind, picture);
    if (mask == nullptr) return;
    // Masks are at most 32 wide and 8 high, so a unit whose left edge is at -32 or less, or whose
    // top is at -8 or less, has no pixel in the map; the same holds at or past the right and
    // bottom edges.
    if (x <= -32 || x >= TERRAIN_WIDTH || y <= -8 || y >= TERRAIN_HEIGHT) return;
    const std::uint8_t value = unit_value(kind);
    // Clip to the columns that land in the map: at x = -5 with a 16-wide mask, columns 5 to 15 go
    // to map x 0 to 10; at x = 310, end_column is min(16, 10) = 10.
    const int first_column = static_cast<int>(std::max<std::int64_t>(0, -x));
    const int end_column = static_cast<int>(std::min<std::int64_t>(mask->width, TERRAIN_WIDTH - x));
    for (int r = 0; r < mask->height; ++r) {
        const std::int64_t row = y + r;
        if (row < 0 || row >= TERRAIN_HEIGHT) continue;
        const std::uint32_t draw = mask->draw[static_cast<std::size_t>(r)];
        const std::uint32_t erase = mask->erase[static_cast<std::size_t>(r)];
        if ((draw | erase) == 0) continue;
        // c never drops below -x, so row_start + c stays inside this row of cells.
        const std::int64_t row_start = row * TERRAIN_WIDTH + x;
        for (int c = first_column; c < end_column; ++c) {
            // Column c reads bit 31 - c, matching the masks' layout with the leftmost pixel in the
            // most significant bit.
            const std::uint32_t bit = 0x80000000u >> c;
            std::uint8_t& cell = map.cells[static_cast<std::size_t>(row_start + c)];
            // Draw wins over erase; a pixel set in neither mask keeps what earlier drawing left,
            // so a unit overwrites only its own shape. Erasing kinds have value Empty, so their
            // draw bits clear cells too.
            if (draw & bit) {
                cell = value;
            } else if (erase & bit) {
                cell = terrain::Empty;
            }
        }
    }
}

bool is_prize(const BombDef& bomb) {
    return std::holds_alternative<bomb::Prize>(bomb.kind);
}

}  // namespace

void rasterise_unit(PieceKind kind, std::uint8_t picture, std::int32_t x, std::int32_t y,
                    TerrainMap& map) {
    rasterise_at(kind, picture, x, y, map);
}

void rasterise_piece(const Piece& piece, TerrainMap& map) {
    // Offsets are worked in 64 bits so i * dx cannot overflow for any count; a count of zero or
    // less draws nothing.
    for (std::int64_t i = 0; i < piece.count; ++i) {
        rasterise_at(piece.kind, piece.picture, piece.x + i * piece.dx, piece.y + i * piece.dy,
                     map);
    }
}

TerrainMap build_terrain(const CompiledLevel& level, std::span<const TerrainEdit> edits) {
    TerrainMap map;
    for (const Piece& piece : level.def.pieces) rasterise_piece(piece, map);
    // On a level of running bombs no bomb is drawn at build; ShowBomb edits draw each one where it
    // settles.
    if (!level.def.running_bombs) {
        for (std::size_t i = 0; i < level.def.bombs.size(); ++i) {
            const BombDef& bomb = level.def.bombs[i];
            // A hidden list shorter than the bombs counts the remaining bombs as shown.
            const bool hidden = i < level.hidden.size() && level.hidden[i];
            if (hidden || is_prize(bomb)) continue;
            rasterise_at(PieceKind::Bomb, 0, bomb.x, bomb.y, map);
        }
    }
    // Edits go last and in log order, so each one overwrites the pieces, bombs and earlier edits
    // beneath it.
    for (const TerrainEdit& edit : edits) apply_edit(level, edit, map);
    return map;
}

void apply_edit(const CompiledLevel& level, const TerrainEdit& edit, TerrainMap& map) {
    const std::vector<BombDef>& bombs = level.def.bombs;
    if (const auto* hide = std::get_if<HideBomb>(&edit)) {
        // An index past the level's bombs leaves the map unchanged; the ShowBomb branch keeps the
        // same guard.
        if (hide->bomb >= bombs.size()) return;
        const BombDef& bomb = bombs[hide->bomb];
        // NoWalkway's full 8 by 6 cell, value Empty, clears the bomb's ring first, so the changes
        // drawn next can put pixels back inside that cell.
        rasterise_at(PieceKind::NoWalkway, 0, bomb.x, bomb.y, map);
        for (const Piece& piece : bomb.changes) rasterise_piece(piece, map);
    } else if (const auto* show = std::get_if<ShowBomb>(&edit)) {
        if (show->bomb >= bombs.size()) return;
        rasterise_at(PieceKind::Bomb, 0, bombs[show->bomb].x, bombs[show->bomb].y, map);
    } else if (const auto* piece = std::get_if<PieceEdit>(&edit)) {
        rasterise_piece(piece->piece, map);
    } else if (const auto* burn = std::get_if<BurnMark>(&edit)) {
        if (burn->at.x < 0) return;
        const std::optional<BurningFloors>& burning = level.def.burning;
        // A level with burning floors supplies its own kind and picture for the mark; otherwise
        // Burn with picture 0 is used.
        rasterise_at(burning ? burning->burn_kind : PieceKind::Burn,
                     burning ? burning->burn_picture : 0, burn->at.x, burn->at.y, map);
    }
}

void rebuild(Terrain& terrain, const CompiledLevel& level, std::vector<TerrainEdit> edits) {
    // The map is drawn from the edits before they are moved into the log; swapping these two lines
    // would build from a moved-from vector.
    terrain.map = build_terrain(level, edits);
    terrain.log = std::move(edits);
}

}  // namespace zipfoot
