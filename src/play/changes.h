// The change clock: the units a defused bomb (or a built stair) changes,
// drawn into the terrain one after another as the clock reaches their times.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "level/compile.h"
#include "level/terrain.h"

namespace zipfoot {

struct PendingUnit {
    PieceKind kind = PieceKind::Walkway;
    std::uint8_t picture = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t due = 0;  // clock time
    friend bool operator==(const PendingUnit&, const PendingUnit&) = default;
};

struct ChangeAnimation {
    std::uint32_t clock = 0;
    std::vector<PendingUnit> units;  // in drawing order, times rising
    std::size_t next = 0;            // the first unit not drawn yet
    // The defusal the animation belongs to; it counts once all is drawn.
    std::optional<std::uint32_t> bomb;
    friend bool operator==(const ChangeAnimation&, const ChangeAnimation&) = default;

    bool running() const { return next < units.size(); }
};

// The clock gains less on frames where the hero (or his falling body) was
// moved than on the others.
inline constexpr std::uint32_t CLOCK_STEP_MOVED = 10800;
inline constexpr std::uint32_t CLOCK_STEP = 11600;
inline constexpr std::uint32_t CLOCK_START = 11200;
// When a defused bomb's picture goes, after the clock starts.
inline constexpr std::uint32_t BOMB_ERASED_AT = 20500;
inline constexpr std::uint32_t BOMB_ERASED_AT_DYING = 6500;

// The delay before a change unit of a kind, after the unit before it.
std::uint32_t change_delay(PieceKind kind);

// Draws everything still waiting.
void finish_changes(ChangeAnimation& changes, TerrainMap& map);

// Finishes what is pending, then schedules the defusal of bomb i: its picture
// erased, then every unit of its changes.
void schedule_defusal(ChangeAnimation& changes, TerrainMap& map, const CompiledLevel& level,
                      std::uint32_t bomb, bool hero_dying);

// Finishes what is pending, then schedules a stair: each unit of its run
// erased and drawn again 2 pixels lower, unit i at STAIR_UNIT_DELAY·(i + 1).
inline constexpr std::uint32_t STAIR_UNIT_DELAY = 5900;
void schedule_stair(ChangeAnimation& changes, TerrainMap& map, const StairDef& stair);

// Draws the units the clock has already reached, without advancing it.
void draw_due_changes(ChangeAnimation& changes, TerrainMap& map);

// Advances the clock and draws every unit that has fallen due.
void run_change_clock(ChangeAnimation& changes, TerrainMap& map, bool hero_moved);

}  // namespace zipfoot
