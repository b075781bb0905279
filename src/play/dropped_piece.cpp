// The dropped piece: falling, landing with its two edits, and the countdown
// that lets it pass through the walkway it landed on.
#include "play/dropped_piece.h"

#include "play/play_state.h"

namespace zipfoot {
namespace {

constexpr std::int32_t FALL_STEP = 3;
constexpr std::int32_t RAISED_BY = 4;        // the landed unit stands this much higher
constexpr std::int32_t ON_THROUGH = 12;      // and the piece goes on from this far down
constexpr std::uint8_t TOUCHES_TO_PASS = 2;  // before it can land again
constexpr std::int32_t GONE_AT = 176;

void log_piece(PlayState& state, PieceKind kind, std::int32_t x, std::int32_t y) {
    const TerrainEdit edit = PieceEdit{Piece{.kind = kind, .x = x, .y = y}};
    apply_edit(state.level, edit, state.terrain.map);
    state.terrain.log.push_back(edit);
}

}  // namespace

void drop_piece(PlayState& state, Point from) {
    state.hazards.dropped = {.active = true, .x = from.x, .y = from.y};
}

void move_dropped_piece(PlayState& state, PlayEvents& events) {
    FallingPiece& piece = state.hazards.dropped;
    if (!piece.active) return;
    if (!piece.touched) {
        piece.y += FALL_STEP;
    } else {
        events.push(EventCode::PieceDropped);
        if (piece.countdown == 0) {
            // It lands: the unit it hit is taken away and drawn again higher.
            log_piece(state, PieceKind::NoWalkway, piece.x, piece.y);
            log_piece(state, PieceKind::Walkway, piece.x, piece.y - RAISED_BY);
            piece.countdown = TOUCHES_TO_PASS;
            piece.y += ON_THROUGH;
        } else {
            --piece.countdown;
            piece.y += FALL_STEP;
        }
    }
    if (piece.y >= GONE_AT) piece.active = false;
}

}  // namespace zipfoot
