// Names of piece kinds, the burning floors custom levels borrow, and which
// rule drives a level's robots.
#include "level/level_def.h"

namespace zipfoot {

// The names sit in PieceKind's declaration order and are indexed by its underlying value, so the
// two must stay in step; a value cast in from outside 0-10 gets "an unknown piece" instead of
// reading past the array.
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

// The groups are tried in a fixed order, so a level with both a patrol and barrels counts as
// Patrol.
RobotFamily robot_family(const LevelDef& def) {
    if (!def.hunt_graph.empty()) return RobotFamily::Hunting;
    if (def.foes) {
        return def.foes->kind == FoeKind::Dragons ? RobotFamily::Dragons : RobotFamily::Gunmen;
    }
    if (def.patrol) return RobotFamily::Patrol;
    if (def.barrels) return RobotFamily::Barrels;
    return RobotFamily::Plain;
}

}  // namespace zipfoot
