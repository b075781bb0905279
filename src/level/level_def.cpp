// Names of piece kinds, and the burning floors custom levels borrow.
#include "level/level_def.h"

namespace zipfoot {

std::string_view piece_kind_name(PieceKind kind) {
    constexpr std::array<std::string_view, PIECE_KIND_COUNT> names = {
        "Walkway",  "Ladder",     "UpRope", "DownRope", "Bomb",       "NoWalkway",
        "NoLadder", "NoDownRope", "Burn",   "Treasure", "NoTreasure",
    };
    const auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : "an unknown piece";
}

BurningFloors hot_work_burning() {
    return {
        .burn_offset = {-4, 12},
        .flame_offset = {-16, 7},
        .flame_colours = {1, 7, 8, 2, 5},
        .burn_kind = PieceKind::Burn,
        .burn_picture = 0,
    };
}

}  // namespace zipfoot
