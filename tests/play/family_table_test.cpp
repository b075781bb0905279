// The family table: a row with every hook for every family, and the proof's
// rule that hazards go while what the hero needs stays.
#include "play/families.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "level/level_entry.h"

namespace zipfoot {
namespace {

// Walks the table by index and checks that each row's family equals its index, that it has a name
// and all four hooks, and that at least one step in the move order both belongs to it and has a
// move; a family may own several steps, and one with a move is enough.
TEST(FamilyTable, EveryFamilyHasARowWithEveryHookAndMoves) {
    const std::span<const HazardFamily> rows = hazard_families();
    const std::span<const MoveStep> moves = move_order();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HazardFamily& row = rows[i];
        // A nameless row still gets a readable label in the failure messages, such as "row 3".
        const std::string name =
            row.name.empty() ? "row " + std::to_string(i) : std::string(row.name);
        // A row left out leaves a blank one at the end (the first FamilyId, no
        // name); a row out of place stands at another family's index.
        EXPECT_EQ(static_cast<std::size_t>(row.family), i)
            << name << " stands out of FamilyId order";
        EXPECT_FALSE(row.name.empty()) << name << " has no name";
        // With -Werror a hook left out of a row stops the build
        // (-Wmissing-field-initializers); other builds land here.
        EXPECT_NE(row.setup, nullptr) << name << " has no setup";
        EXPECT_NE(row.keep, nullptr) << name << " does not say what a lost life keeps";
        EXPECT_NE(row.fill_slots, nullptr) << name << " does not fill its slots";
        EXPECT_NE(row.leave_out_of_proof, nullptr) << name << " does not say what a proof drops";
        const bool moves_at_all = std::any_of(moves.begin(), moves.end(), [&](const MoveStep& s) {
            return s.family == row.family && s.move != nullptr;
        });
        EXPECT_TRUE(moves_at_all) << name << " has no step in the move order";
    }
    // Every step in the move order needs a move, including steps whose family has another step
    // that already passed above.
    for (const MoveStep& step : moves) EXPECT_NE(step.move, nullptr);
}

// kind is passed only for its type: decltype(kind) picks the variant alternative and its value is
// never read, so bomb::Bonus{} matches a bomb made as bomb::Bonus{500}.
bool any_bomb(const LevelDef& d, auto kind) {
    return std::any_of(d.bombs.begin(), d.bombs.end(), [](const BombDef& b) {
        return std::holds_alternative<decltype(kind)>(b.kind);
    });
}

// Only this entry's address is used, to give the bonus box link a round that is not null.
const LevelEntry NEXT_ROUND{};

// One family of the proof check: add puts it into a LevelDef, present reports whether it is there,
// and kept says whether leave_families_out_of_proof must leave it in place.
struct ProofCase {
    std::string_view family;  // as the table names it
    std::function<void(LevelDef&)> add;
    std::function<bool(const LevelDef&)> present;
    bool kept;  // the hero may need it to clear the level
};

// The points sign and dropped piece cases both push onto d.bombs; their present checks tell them
// apart by the bomb's variant alternative.
std::vector<ProofCase> proof_cases() {
    return {
        {"hail", [](LevelDef& d) { d.hail = 2; },
         [](const LevelDef& d) { return d.hail.has_value(); }, false},
        {"burning floors", [](LevelDef& d) { d.burning = hot_work_burning(); },
         [](const LevelDef& d) { return d.burning.has_value(); }, false},
        {"clones", [](LevelDef& d) { d.clones = 2; },
         [](const LevelDef& d) { return d.clones.has_value(); }, false},
        {"movers", [](LevelDef& d) { d.movers = MoverSet{.movers = {MoverDef{}}}; },
         [](const LevelDef& d) { return d.movers.has_value(); }, true},
        {"weapon", [](LevelDef& d) { d.weapon = WeaponDef{.bullets = 1}; },
         [](const LevelDef& d) { return d.weapon.has_value(); }, true},
        {"foes", [](LevelDef& d) { d.foes = FoeSet{}; },
         [](const LevelDef& d) { return d.foes.has_value(); }, false},
        {"robots",
         [](LevelDef& d) {
             // The robots family covers barrels too, so either one left behind counts as present.
             d.robots = {RobotDef{}};
             d.barrels = BarrelDef{};
         },
         [](const LevelDef& d) { return !d.robots.empty() || d.barrels.has_value(); }, false},
        {"sparks", [](LevelDef& d) { d.sparks = SparkSet{.count = 1}; },
         [](const LevelDef& d) { return d.sparks.has_value(); }, false},
        {"saucers", [](LevelDef& d) { d.saucers = SaucerSet{.count = 1}; },
         [](const LevelDef& d) { return d.saucers.has_value(); }, false},
        {"running bombs", [](LevelDef& d) { d.running_bombs = RunningBombs{.count = 1}; },
         [](const LevelDef& d) { return d.running_bombs.has_value(); }, false},
        {"bonus box", [](LevelDef& d) { d.bonus_round = BonusRoundLink{.round = &NEXT_ROUND}; },
         [](const LevelDef& d) { return d.bonus_round && d.bonus_round->round != nullptr; }, false},
        {"points sign", [](LevelDef& d) { d.bombs.push_back({.kind = bomb::Bonus{500}}); },
         [](const LevelDef& d) { return any_bomb(d, bomb::Bonus{}); }, true},
        {"patrol", [](LevelDef& d) { d.patrol = PatrolDef{}; },
         [](const LevelDef& d) { return d.patrol.has_value(); }, false},
        {"hunt", [](LevelDef& d) { d.hunt_graph.nodes = {HuntNode{}}; },
         [](const LevelDef& d) { return !d.hunt_graph.empty(); }, false},
        {"fliers", [](LevelDef& d) { d.fliers = Fliers{.places = {Point{}}}; },
         [](const LevelDef& d) { return d.fliers.has_value(); }, false},
        {"falling bombs", [](LevelDef& d) { d.falling_bombs = FallingBombs{.count = 1}; },
         [](const LevelDef& d) { return d.falling_bombs.has_value(); }, false},
        {"build site", [](LevelDef& d) { d.build_site = BuildSite{.count = 1}; },
         [](const LevelDef& d) { return d.build_site.has_value(); }, true},
        {"bomb bars", [](LevelDef& d) { d.bomb_sprites = BombSpriteSet{}; },
         [](const LevelDef& d) { return d.bomb_sprites.has_value(); }, true},
        {"dropped piece", [](LevelDef& d) { d.bombs.push_back({.kind = bomb::DropsPiece{}}); },
         [](const LevelDef& d) { return any_bomb(d, bomb::DropsPiece{}); }, true},
    };
}

// Each family name in the table must have a case here, so a new family fails until someone decides
// whether a proof keeps it. Then every family goes into one level, the proof strips it, and each
// family must be present again exactly when it is kept.
TEST(FamilyTable, AProofDropsEveryHazardAndKeepsWhatTheHeroNeeds) {
    const std::vector<ProofCase> cases = proof_cases();
    // A set, so two cases with the same name count once.
    std::set<std::string_view> covered;
    for (const ProofCase& c : cases) covered.insert(c.family);
    for (const HazardFamily& row : hazard_families()) {
        EXPECT_TRUE(covered.contains(row.name))
            << row.name << ": say here whether a proof keeps it";
    }

    LevelDef def;
    // All families share one LevelDef, so stripping one family must not disturb the others.
    for (const ProofCase& c : cases) c.add(def);
    // Stops here if an add did not make its own family present, because the check after the strip
    // would then mean nothing.
    for (const ProofCase& c : cases) ASSERT_TRUE(c.present(def)) << c.family;
    leave_families_out_of_proof(def);
    for (const ProofCase& c : cases) {
        // A kept family that vanished reports " went"; a dropped one still there reports "
        // stayed".
        EXPECT_EQ(c.present(def), c.kept) << c.family << (c.kept ? " went" : " stayed");
    }
}

// A link with no round, so the bonus box case would read absent. Only its box_slot is set, and the
// proof must leave the whole level equal to the copy taken before.
TEST(FamilyTable, AProofKeepsTheBonusRoundsOwnSettings) {
    LevelDef round;
    round.bonus_round = BonusRoundLink{.round = nullptr, .box_slot = 5};
    const LevelDef before = round;
    leave_families_out_of_proof(round);
    EXPECT_EQ(round, before);
}

}  // namespace
}  // namespace zipfoot
