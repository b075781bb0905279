// Scheduling and drawing the units of a defusal's changes.
#include "play/changes.h"

namespace zipfoot {
namespace {

// Draws from next onward and stops at the first unit not yet due, which relies on units being in
// rising time order; a unit due exactly at the clock is drawn. Once every unit is drawn, the list,
// next and bomb are cleared, so running() turns false and the defusal counts.
void draw_due(ChangeAnimation& changes, TerrainMap& map, bool all) {
    while (changes.next < changes.units.size()) {
        const PendingUnit& unit = changes.units[changes.next];
        if (!all && unit.due > changes.clock) break;
        rasterise_unit(unit.kind, unit.picture, unit.x, unit.y, map);
        ++changes.next;
    }
    if (changes.next >= changes.units.size()) {
        changes.units.clear();
        changes.next = 0;
        changes.bomb.reset();
    }
}

}  // namespace

// Each delay is added to the time of the unit before, so a Burn unit lands together with the one
// before it. A value outside the listed kinds also gives 0.
std::uint32_t change_delay(PieceKind kind) {
    switch (kind) {
        case PieceKind::Walkway:
        case PieceKind::NoWalkway: return 4400;
        case PieceKind::Ladder:
        case PieceKind::NoLadder: return 8600;
        case PieceKind::UpRope:
        case PieceKind::DownRope:
        case PieceKind::NoDownRope: return 3600;
        case PieceKind::Bomb: return 4500;
        case PieceKind::Burn: return 0;
        case PieceKind::Treasure:
        case PieceKind::NoTreasure: return 15000;
    }
    return 0;
}

void finish_changes(ChangeAnimation& changes, TerrainMap& map) {
    draw_due(changes, map, true);
}

// Finishing first lands any earlier defusal before the clock restarts. Example, with the hero
// alive and one Walkway piece of count 2: the bomb is erased at 20500 and the units at 24900 and
// 29300. The clock goes 11200, 22800 (erased), 34400 (both drawn).
void schedule_defusal(ChangeAnimation& changes, TerrainMap& map, const CompiledLevel& level,
                      std::uint32_t bomb, bool hero_dying) {
    finish_changes(changes, map);
    const BombDef& def = level.def.bombs[bomb];
    changes.clock = CLOCK_START;
    changes.bomb = bomb;
    // 6500 is below CLOCK_START, so for a dying hero the bomb goes on the first draw, even one
    // that does not advance the clock.
    std::uint32_t due = hero_dying ? BOMB_ERASED_AT_DYING : BOMB_ERASED_AT;
    changes.units.push_back({PieceKind::NoWalkway, 0, def.x, def.y, due});
    for (const Piece& piece : def.changes) {
        for (std::int32_t i = 0; i < piece.count; ++i) {
            due += change_delay(piece.kind);
            changes.units.push_back(
                {piece.kind, piece.picture, piece.x + i * piece.dx, piece.y + i * piece.dy, due});
        }
    }
}

// No bomb is set, so a stair counts no defusal. Unit 0 is due at 5900, below CLOCK_START, so it is
// drawn at once; unit 1, at 11800, waits one tick.
void schedule_stair(ChangeAnimation& changes, TerrainMap& map, const StairDef& stair) {
    finish_changes(changes, map);
    changes.clock = CLOCK_START;
    for (std::int32_t i = 0; i < stair.count; ++i) {
        const auto due = static_cast<std::uint32_t>(STAIR_UNIT_DELAY * (i + 1));
        const std::int32_t x = stair.x + 8 * i;
        changes.units.push_back({PieceKind::NoWalkway, 0, x, stair.y, due});
        changes.units.push_back({PieceKind::Walkway, 0, x, stair.y + 2, due});
    }
}

void draw_due_changes(ChangeAnimation& changes, TerrainMap& map) {
    if (changes.running()) draw_due(changes, map, false);
}

// A frame where the hero moved adds 10800 instead of 11600, so changes come more slowly while he
// moves.
void run_change_clock(ChangeAnimation& changes, TerrainMap& map, bool hero_moved) {
    if (!changes.running()) return;
    changes.clock += hero_moved ? CLOCK_STEP_MOVED : CLOCK_STEP;
    draw_due(changes, map, false);
}

}  // namespace zipfoot
