// The family table: every hook of every family, in one place.
#include "play/families.h"

#include <array>

#include "play/bomb_bars.h"
#include "play/bonus_round.h"
#include "play/build_site.h"
#include "play/burning.h"
#include "play/clones.h"
#include "play/dropped_piece.h"
#include "play/falling_bombs.h"
#include "play/fliers.h"
#include "play/foes.h"
#include "play/hail.h"
#include "play/hunt.h"
#include "play/movers.h"
#include "play/play_state.h"
#include "play/robots.h"
#include "play/running_bombs.h"
#include "play/saucers.h"
#include "play/slots.h"
#include "play/sparks.h"
#include "play/weapons.h"

namespace zipfoot {
namespace {

using Saved = const PlaySnapshot*;
using Frame = const FrameInput&;

// The hooks a family has no use for, named so that a hook left out of a row
// (a null pointer) stands out as forgotten.
void starts_empty(PlayState&, Saved) {}  // a new PlayState holds its records at the start
// Leaves the snapshot untouched, so after a lost life this family's setup rebuilds its records
// from the level alone.
void keeps_nothing(const PlayState&, PlaySnapshot&) {}
void no_slots(PlayState&) {}  // drawn without a slot of its own, or in another family's
// Leaves the definition as it is, so this family's part of the level stays in the prover's level.
void stays_in_proof(LevelDef&) {}

// The loops below call every hook of every row without a null check, so each row must set all
// four; rows run in array order, so where two families fill the same sprite slot the later row's
// value is the one left.
constexpr std::array<HazardFamily, FAMILY_COUNT> FAMILY_TABLE = {{
    {.family = FamilyId::Hail,
     .name = "hail",
     .setup = [](PlayState& s, Saved) { setup_hail(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_hail_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.hail.reset(); }},
    {.family = FamilyId::Burning,
     .name = "burning floors",
     .setup = starts_empty,
     .keep = keeps_nothing,
     .fill_slots = fill_flame_slot,
     .leave_out_of_proof = [](LevelDef& d) { d.burning.reset(); }},
    {.family = FamilyId::Clones,
     .name = "clones",
     .setup =
         [](PlayState& s, Saved saved) {
             // resume_clones runs after setup_clones, so the kept delays land on the clones that
             // setup has just built; on a fresh start only setup runs.
             setup_clones(s);
             if (saved) resume_clones(s, saved->clone_delays);
         },
     .keep = [](const PlayState& s,
                PlaySnapshot& into) { take_clone_delays(s, into.clone_delays); },
     .fill_slots = fill_clone_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.clones.reset(); }},
    {.family = FamilyId::Movers,
     .name = "movers",
     .setup = [](PlayState& s, Saved) { setup_movers(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_mover_slots,
     .leave_out_of_proof = stays_in_proof},
    {.family = FamilyId::Weapon,
     .name = "weapon",
     .setup = [](PlayState& s, Saved) { setup_weapon(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_weapon_slots,
     .leave_out_of_proof = stays_in_proof},
    {.family = FamilyId::Foes,
     .name = "foes",
     .setup =
         [](PlayState& s, Saved saved) {
             // The kept counters are put back before setup_foes runs, so setup_foes sees the kept
             // reference point and sets it back to 0 if it is 4 or more.
             if (saved) {
                 FoeRecords& foes = s.hazards.foes;
                 foes.dragon_hits = saved->dragon_hits;
                 foes.stairs_built = saved->stairs_built;
                 foes.reference_point = saved->reference_point;
             }
             setup_foes(s);
         },
     .keep =
         [](const PlayState& s, PlaySnapshot& into) {
             // Keeps the dragon hits counted towards the next stair, the number of stairs already
             // built and the gunmen's reference point index.
             const FoeRecords& foes = s.hazards.foes;
             into.dragon_hits = foes.dragon_hits;
             into.stairs_built = foes.stairs_built;
             into.reference_point = foes.reference_point;
         },
     .fill_slots = fill_foe_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.foes.reset(); }},
    {.family = FamilyId::Robots,
     .name = "robots",
     .setup =
         [](PlayState& s, Saved saved) {
             // The kept robot list is used only when its length matches the level's robot count; a
             // snapshot of 3 robots on a level defining 4 is ignored and setup_robots starts from
             // the level.
             if (saved && saved->robots.size() == s.level.def.robots.size()) {
                 s.hazards.robots.list = saved->robots;
             }
             setup_robots(s);
         },
     .keep = [](const PlayState& s, PlaySnapshot& into) { into.robots = s.hazards.robots.list; },
     .fill_slots = fill_robot_slots,
     .leave_out_of_proof =
         [](LevelDef& d) {
             // Robots and barrels leave the proof together.
             d.robots.clear();
             d.barrels.reset();
         }},
    {.family = FamilyId::Sparks,
     .name = "sparks",
     .setup = [](PlayState& s, Saved) { setup_sparks(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_spark_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.sparks.reset(); }},
    {.family = FamilyId::Saucers,
     .name = "saucers",
     .setup = [](PlayState& s, Saved) { setup_saucers(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_saucer_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.saucers.reset(); }},
    {.family = FamilyId::RunningBombs,
     .name = "running bombs",
     .setup =
         [](PlayState& s, Saved saved) {
             // The caught count is put back before setup_running_bombs runs, so setup sees the
             // kept value.
             if (saved) s.hazards.running_bombs.caught = saved->caught;
             setup_running_bombs(s);
         },
     .keep = [](const PlayState& s,
                PlaySnapshot& into) { into.caught = s.hazards.running_bombs.caught; },
     .fill_slots = fill_running_bomb_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.running_bombs.reset(); }},
    {.family = FamilyId::BonusBox,
     .name = "bonus box",
     .setup = [](PlayState& s, Saved) { setup_bonus_box(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_bonus_box_slot,
     // The circling box is a way out of the level, not a way through it; the
     // bonus round's own link only holds its settings.
     .leave_out_of_proof =
         [](LevelDef& d) {
             // Only a bonus round that links to a round is dropped; one whose round is null stays
             // in the proof.
             if (d.bonus_round && d.bonus_round->round != nullptr) d.bonus_round.reset();
         }},
    {.family = FamilyId::PointsSign,
     .name = "points sign",
     .setup = [](PlayState& s, Saved) { setup_points_sign(s); },
     .keep = keeps_nothing,
     .fill_slots = fill_points_slot,
     .leave_out_of_proof = stays_in_proof},
    {.family = FamilyId::Patrol,
     .name = "patrol",
     .setup = starts_empty,
     .keep = keeps_nothing,
     .fill_slots = no_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.patrol.reset(); }},
    {.family = FamilyId::Hunt,
     .name = "hunt",
     .setup =
         [](PlayState& s, Saved saved) {
             // The kept lengths are used only when there is one for each node of the level's hunt
             // graph; otherwise setup_hunt starts from the level.
             if (saved && saved->hunt_lengths.size() == s.level.def.hunt_graph.nodes.size()) {
                 s.hazards.hunt.lengths = saved->hunt_lengths;
             }
             setup_hunt(s);
         },
     .keep = [](const PlayState& s,
                PlaySnapshot& into) { into.hunt_lengths = s.hazards.hunt.lengths; },
     .fill_slots = no_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.hunt_graph = {}; }},
    {.family = FamilyId::Fliers,
     .name = "fliers",
     .setup = [](PlayState& s, Saved) { setup_fliers(s); },
     .keep = keeps_nothing,
     .fill_slots = no_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.fliers.reset(); }},
    {.family = FamilyId::FallingBombs,
     .name = "falling bombs",
     .setup = [](PlayState& s, Saved) { setup_falling_bombs(s); },
     .keep = keeps_nothing,
     .fill_slots = no_slots,
     .leave_out_of_proof = [](LevelDef& d) { d.falling_bombs.reset(); }},
    {.family = FamilyId::BuildSite,
     .name = "build site",
     .setup =
         [](PlayState& s, Saved saved) {
             // No setup call here: a fresh start leaves the placed-piece count the new PlayState
             // holds, and a resumed life only puts the kept count back.
             if (saved) s.hazards.build_site.pieces_placed = saved->pieces_placed;
         },
     .keep = [](const PlayState& s,
                PlaySnapshot& into) { into.pieces_placed = s.hazards.build_site.pieces_placed; },
     .fill_slots = no_slots,
     .leave_out_of_proof = stays_in_proof},
    {.family = FamilyId::BombBars,
     .name = "bomb bars",
     .setup = [](PlayState& s, Saved) { setup_bomb_bars(s); },
     .keep = keeps_nothing,
     .fill_slots = no_slots,
     .leave_out_of_proof = stays_in_proof},
    {.family = FamilyId::DroppedPiece,
     .name = "dropped piece",
     .setup = starts_empty,
     .keep = keeps_nothing,
     .fill_slots = no_slots,
     .leave_out_of_proof = stays_in_proof},
}};

// The order the families move in within a frame: a family may read what one
// before it moved, so the order is part of the rules. Ticking steps stand
// between every-frame ones, and the bonus box lights up early in the frame
// but moves late.
constexpr MoveStep MOVE_ORDER[] = {
    {FamilyId::Sparks, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents& e) { update_sparks(s, f.contacts.sparks, e); }},
    {FamilyId::Burning, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents& e) { burn_floors(s, f.tick, e); }},
    {FamilyId::BuildSite, When::EveryFrame,
     [](PlayState& s, Frame, PlayEvents& e) { update_build_site(s, e); }},
    {FamilyId::BombBars, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents&) { update_bomb_bars(s, f.tick); }},
    {FamilyId::Weapon, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents& e) { update_weapon(s, f.controls, f.tick, e); }},
    {FamilyId::Saucers, When::Ticking,
     [](PlayState& s, Frame, PlayEvents& e) { move_saucers(s, e); }},
    {FamilyId::Fliers, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents& e) { move_fliers(s, f.tick, e); }},
    {FamilyId::FallingBombs, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents& e) { move_falling_bombs(s, f.tick, e); }},
    {FamilyId::PointsSign, When::EveryFrame,
     [](PlayState& s, Frame, PlayEvents&) { count_down_points(s); }},
    {FamilyId::BonusBox, When::EveryFrame,
     [](PlayState& s, Frame, PlayEvents&) { light_bonus_box(s); }},
    {FamilyId::Hunt, When::EveryFrame,
     [](PlayState& s, Frame f, PlayEvents& e) {
         // The growl runs only on frames when the collision phase reported the hunting robot's
         // contact.
         if (f.contacts.hunting_robot) hunting_robot_growls(s, e);
     }},
    {FamilyId::DroppedPiece, When::Ticking,
     [](PlayState& s, Frame, PlayEvents& e) { move_dropped_piece(s, e); }},
    {FamilyId::RunningBombs, When::Ticking,
     [](PlayState& s, Frame f, PlayEvents& e) {
         move_running_bombs(s, f.contacts.running_bomb, e);
     }},
    // The patrol steps on a clock of its own, counted every frame.
    {FamilyId::Patrol, When::EveryFrame,
     [](PlayState& s, Frame, PlayEvents& e) { move_patrol(s, e); }},
    {FamilyId::Hail, When::Ticking, [](PlayState& s, Frame, PlayEvents& e) { move_hail(s, e); }},
    {FamilyId::Movers, When::Ticking,
     [](PlayState& s, Frame f, PlayEvents&) {
         // carry_dying_hero runs after move_movers, so it works from the positions the movers
         // reached this frame.
         move_movers(s);
         carry_dying_hero(s, f.contacts.mover);
     }},
    {FamilyId::BonusBox, When::Ticking,
     [](PlayState& s, Frame, PlayEvents&) { move_bonus_box(s); }},
    {FamilyId::Robots, When::Ticking,
     [](PlayState& s, Frame, PlayEvents& e) { move_robots(s, e); }},
    {FamilyId::Foes, When::Ticking, [](PlayState& s, Frame, PlayEvents& e) { hit_foes(s, e); }},
    {FamilyId::Clones, When::Ticking, [](PlayState& s, Frame, PlayEvents&) { move_clones(s); }},
};

}  // namespace

// All FAMILY_COUNT rows, in the array's order.
std::span<const HazardFamily> hazard_families() {
    return FAMILY_TABLE;
}

// The bonus box shows up twice here, once lit every frame and once moved on ticking frames.
std::span<const MoveStep> move_order() {
    return MOVE_ORDER;
}

// saved is passed through to every row; rows that ignore it set up the same way on a fresh start
// and after a lost life.
void setup_families(PlayState& state, const PlaySnapshot* saved) {
    for (const HazardFamily& family : FAMILY_TABLE) family.setup(state, saved);
}

// Each keep hook writes only its own fields of into; rows that keep nothing leave the rest as they
// were.
void keep_families(const PlayState& state, PlaySnapshot& into) {
    for (const HazardFamily& family : FAMILY_TABLE) family.keep(state, into);
}

void move_families(PlayState& state, const FrameInput& frame, PlayEvents& events) {
    for (const MoveStep& step : MOVE_ORDER) {
        // Ticking steps are skipped on frames without a tick; every-frame steps still get the tick
        // flag in frame and may test it themselves.
        if (step.when == When::Ticking && !frame.tick) continue;
        step.move(state, frame, events);
    }
}

// Runs in table order, so a later family's slot overwrites an earlier one's where they share a
// slot.
void fill_family_slots(PlayState& state) {
    for (const HazardFamily& family : FAMILY_TABLE) family.fill_slots(state);
}

// Each row removes or keeps its own part of def, so the result does not depend on the order of the
// rows.
void leave_families_out_of_proof(LevelDef& def) {
    for (const HazardFamily& family : FAMILY_TABLE) family.leave_out_of_proof(def);
}

}  // namespace zipfoot
