// The hazard and extra families of a level in play, and the one table that
// names each family's hooks (play/families.cpp): setting it up at a level
// start, what a lost life keeps of it, its sprite slots, what a proof leaves
// out, and where in a frame it moves.
//
// Adding a family: a FamilyId value, a row in FAMILY_TABLE and its steps in
// MOVE_ORDER; tests/play/family_table_test.cpp names the family that lacks
// a hook or a move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "play/collisions.h"
#include "play/controls.h"
#include "play/play_event.h"

namespace zipfoot {

struct LevelDef;
struct PlayState;
struct PlaySnapshot;

// In the order of the table's rows, which is the order the families are set
// up and fill their sprite slots: a later family's slot wins.
enum class FamilyId : std::uint8_t {
    Hail,
    Burning,
    Clones,
    Movers,
    Weapon,
    Foes,
    Robots,
    Sparks,
    Saucers,
    RunningBombs,
    BonusBox,
    PointsSign,
    Patrol,
    Hunt,
    Fliers,
    FallingBombs,
    BuildSite,
    BombBars,
    DroppedPiece,
};

inline constexpr std::size_t FAMILY_COUNT = static_cast<std::size_t>(FamilyId::DroppedPiece) + 1;

// What a family's move sees of the frame.
struct FrameInput {
    const Contacts& contacts;  // the collision phase's
    Controls controls;
    bool tick = false;  // the game-speed clock ticked
};

struct HazardFamily {
    FamilyId family;
    std::string_view name;
    // The records at a level start, from the level and, after a lost life,
    // from what it kept (`saved`; null on a fresh start).
    void (*setup)(PlayState& state, const PlaySnapshot* saved);
    // What a lost life keeps of the records.
    void (*keep)(const PlayState& state, PlaySnapshot& into);
    // The family's sprite slots, at the end of every step.
    void (*fill_slots)(PlayState& state);
    // What the prover's level drops of it: a hazard goes; what the hero
    // stands on, rides, carries or fires stays.
    void (*leave_out_of_proof)(LevelDef& def);
};

// A family moves every frame, or on ticking frames only.
enum class When : std::uint8_t { EveryFrame, Ticking };

struct MoveStep {
    FamilyId family;
    When when;
    void (*move)(PlayState& state, const FrameInput& frame, PlayEvents& events);
};

// The rows, one a family in FamilyId order.
std::span<const HazardFamily> hazard_families();

// The steps of a frame in their order; a family may move at more than one.
std::span<const MoveStep> move_order();

// Each runs one hook of every family, in table order (the moves in move
// order).
void setup_families(PlayState& state, const PlaySnapshot* saved);
void keep_families(const PlayState& state, PlaySnapshot& into);
void move_families(PlayState& state, const FrameInput& frame, PlayEvents& events);
void fill_family_slots(PlayState& state);
void leave_families_out_of_proof(LevelDef& def);

}  // namespace zipfoot
