// The dropped piece: falling, landing with its two edits, and the countdown
// that lets it pass through the walkway it landed on.
#include "play/dropped_piece.h"

#include <optional>

#include "play/play_state.h"

namespace zipfoot {
namespace {

constexpr std::int32_t PIECE_FALL_STEP = 3;
constexpr std::int32_t RAISED_BY = 4;        // the landed unit stands this much higher
constexpr std::int32_t ON_THROUGH = 12;      // and the piece goes on from this far down
constexpr std::uint8_t TOUCHES_TO_PASS = 2;  // before it can land again
constexpr std::int32_t GONE_AT = 176;
constexpr std::int32_t UNIT_WIDTH = 8;
constexpr std::int32_t UNIT_ROWS = 6;

void log_piece(PlayState& state, PieceKind kind, std::int32_t x, std::int32_t y) {
    const TerrainEdit edit = PieceEdit{Piece{.kind = kind, .x = x, .y = y}};
    apply_edit(state.level, edit, state.terrain.map);
    state.terrain.log.push_back(edit);
}

bool walkway_on_row(const TerrainMap& map, std::int32_t x, std::int32_t y) {
    for (std::int32_t c = x; c < x + UNIT_WIDTH; ++c) {
        if (map.cell_or_empty(c, y) == terrain::Surface) return true;
    }
    return false;
}

// The top row of the walkway the piece has met under its columns. It meets
// it a few pixels in, depending on where its three-pixel fall started, and
// deeper still when it passed on through its first touches.
std::optional<std::int32_t> walkway_top(const TerrainMap& map, const FallingPiece& piece) {
    for (std::int32_t y = piece.y; y < piece.y + UNIT_ROWS; ++y) {
        if (!walkway_on_row(map, piece.x, y)) continue;
        std::int32_t top = y;
        while (top > y - (UNIT_ROWS - 1) && walkway_on_row(map, piece.x, top - 1)) --top;
        return top;
    }
    return std::nullopt;
}

}  // namespace

void drop_piece(PlayState& state, Point from) {
    state.hazards.dropped = {.active = true, .x = from.x, .y = from.y};
}

void move_dropped_piece(PlayState& state, PlayEvents& events) {
    FallingPiece& piece = state.hazards.dropped;
    if (!piece.active) return;
    if (!piece.touched) {
        piece.y += PIECE_FALL_STEP;
    } else {
        events.push(EventCode::PieceDropped);
        const std::optional<std::int32_t> top = walkway_top(state.terrain.map, piece);
        if (piece.countdown == 0 && top) {
            // It lands on the walkway's top: the unit it hit is taken away and
            // drawn again higher, one whole unit standing up from the floor.
            log_piece(state, PieceKind::NoWalkway, piece.x, *top);
            log_piece(state, PieceKind::Walkway, piece.x, *top - RAISED_BY);
            piece.countdown = TOUCHES_TO_PASS;
            piece.y += ON_THROUGH;
        } else if (!top) {
            // A ladder, a rope or a bomb is nothing to land on.
            piece.y += PIECE_FALL_STEP;
        } else {
            --piece.countdown;
            piece.y += PIECE_FALL_STEP;
        }
    }
    if (piece.y >= GONE_AT) piece.active = false;
}

}  // namespace zipfoot
