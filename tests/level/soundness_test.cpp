// Every built-in level and the bonus round keep the drawing rules: ladders
// end on walkways, nothing is drawn inside anything else, no bomb sits on a
// rail, changes take away only what they name, movers ride clear of the
// walkways and hunting robots walk on walkways and ladders. One case per
// level, each fault named with its pieces.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/sprite_art.h"
#include "level/compile.h"
#include "level/level_table.h"
#include "level/soundness.h"
#include "level/terrain.h"
#include "play/movers.h"
#include "play/play_state.h"
#include "play/slots.h"
#include "play/sprites.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

// The table's entries, then the bonus round.
const std::vector<LevelEntry>& all_levels() {
    static const std::vector<LevelEntry> levels = [] {
        std::vector<LevelEntry> entries = builtin_levels();
        entries.push_back(bonus_round_entry());
        return entries;
    }();
    return levels;
}

const CompiledLevel& compiled(std::size_t index) {
    static std::vector<CompiledLevel> levels = [] {
        std::vector<CompiledLevel> out;
        for (const LevelEntry& entry : all_levels()) out.push_back(testing::compiled_entry(entry));
        return out;
    }();
    return levels.at(index);
}

std::string listed(const std::vector<SoundnessFault>& faults) {
    std::ostringstream out;
    for (const SoundnessFault& fault : faults) out << "\n  " << fault.text;
    return out.str();
}

class LevelSoundness : public ::testing::TestWithParam<std::size_t> {
  protected:
    const CompiledLevel& level() const { return compiled(GetParam()); }
    const std::string& name() const { return level().name; }
};

TEST_P(LevelSoundness, LaddersEndOnWalkways) {
    const auto faults = ladder_end_faults(level());
    EXPECT_TRUE(faults.empty()) << name() << ":" << listed(faults);
}

TEST_P(LevelSoundness, NothingIsDrawnInsideAnythingElse) {
    const auto faults = drawn_inside_faults(level());
    EXPECT_TRUE(faults.empty()) << name() << ":" << listed(faults);
}

TEST_P(LevelSoundness, NoBombSitsOnAPiece) {
    const auto faults = bomb_place_faults(level());
    EXPECT_TRUE(faults.empty()) << name() << ":" << listed(faults);
}

TEST_P(LevelSoundness, ChangesTakeAwayOnlyWhatTheyName) {
    const auto faults = change_faults(level());
    EXPECT_TRUE(faults.empty()) << name() << ":" << listed(faults);
}

// Every walkway unit the level ever draws (its own and its changes'), and
// every ladder unit, each in a map of its own.
TerrainMap map_of(const CompiledLevel& level, PieceKind kind) {
    TerrainMap map;
    for (const Piece& piece : level.def.pieces) {
        if (piece.kind == kind) rasterise_piece(piece, map);
    }
    for (const BombDef& bomb : level.def.bombs) {
        for (const Piece& piece : bomb.changes) {
            if (piece.kind == kind) rasterise_piece(piece, map);
        }
    }
    return map;
}

// The movers as play moves and draws them, over a whole loop: no solid
// pixel of one ever lies on a walkway's.
TEST_P(LevelSoundness, MoversRideClearOfTheWalkways) {
    const CompiledLevel& level = this->level();
    if (!level.def.movers) return;
    const TerrainMap walkways = map_of(level, PieceKind::Walkway);
    std::uint64_t rng = 1;
    PlayState state = start_play(level, {}, nullptr, rng);
    std::set<std::string> faults;
    // Longer than any loop of legs, and than a bounce between its turns.
    for (int tick = 0; tick < 1024; ++tick) {
        rebuild_slots(state);
        for (const PlaySprite& sprite : play_sprites(state)) {
            if (sprite.family != SpriteFamily::Mover) continue;
            const SpriteImage& image = *sprite.image;
            for (unsigned r = 0; r < image.height; ++r) {
                for (unsigned c = 0; c < image.width; ++c) {
                    const std::int64_t x = sprite.x + c;
                    const std::int64_t y = sprite.y + r;
                    if (image.at(c, r) == 0 || walkways.cell_or_empty(x, y) == 0) continue;
                    faults.insert("mover " + std::to_string(sprite.index) + " at bitmap (" +
                                  std::to_string(sprite.x) + ", " + std::to_string(sprite.y) +
                                  ") over the walkway pixel (" + std::to_string(x) + ", " +
                                  std::to_string(y) + ")");
                    r = image.height;  // one pixel tells the place
                    break;
                }
            }
        }
        move_movers(state);
    }
    std::string text;
    for (auto it = faults.begin(); it != faults.end() && text.size() < 2000; ++it)
        text += "\n  " + *it;
    EXPECT_TRUE(faults.empty()) << name() << ": " << faults.size() << " places" << text;
}

// A hunting robot (16 px wide, its feet on row y + 10) walks 4 px a step
// sideways with a walkway under it, and 2 px a step up or down a ladder in
// its own column.
TEST_P(LevelSoundness, HuntWaysRunOnWalkwaysAndLadders) {
    const CompiledLevel& level = this->level();
    const HuntGraph& graph = level.def.hunt_graph;
    if (graph.empty()) return;
    const TerrainMap walkways = map_of(level, PieceKind::Walkway);
    const TerrainMap ladders = map_of(level, PieceKind::Ladder);
    auto on_walkway = [&](std::int32_t x, std::int32_t y) {
        for (int c = 0; c < 16; ++c) {
            if (walkways.cell_or_empty(x + c, y + 10) != 0) return true;
        }
        return false;
    };
    // Both rails at the robot's own columns, on its lowest row.
    auto on_ladder = [&](std::int32_t x, std::int32_t y) {
        return ladders.cell_or_empty(x, y + 9) != 0 && ladders.cell_or_empty(x + 15, y + 9) != 0;
    };
    constexpr std::array<Point, 4> STEP = {{{0, -2}, {4, 0}, {0, 2}, {-4, 0}}};
    std::vector<std::string> faults;
    auto walk = [&](std::size_t node, std::uint8_t direction, std::uint8_t length,
                    const std::string& what) {
        if (node >= graph.nodes.size() || direction >= 4) return;
        Point at{graph.nodes[node].x, graph.nodes[node].y};
        const Point step = STEP[direction];
        for (int i = 0; i <= length; ++i, at.x += step.x, at.y += step.y) {
            const bool ok = step.y == 0 ? on_walkway(at.x, at.y) : on_ladder(at.x, at.y);
            if (ok) continue;
            faults.push_back(what + " from node " + std::to_string(node) + " (direction " +
                             std::to_string(direction) + ", " + std::to_string(length) +
                             " steps) is on no " + (step.y == 0 ? "walkway" : "ladder") + " at (" +
                             std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
            return;
        }
    };
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
        for (std::uint8_t d = 0; d < 4; ++d) {
            const std::uint8_t length = graph.nodes[n].lengths[d];
            if (length > 0) walk(n, d, length, "the way");
        }
    }
    for (const HuntWay& way : graph.ways) {
        walk(way.node, way.direction, way.length,
             "the way bomb " + std::to_string(way.bomb) + " opens");
    }
    std::string text;
    for (const std::string& fault : faults) text += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << name() << ":" << text;
}

// The upright points sign of a bomb worth points, shown where the hero
// stands to take it, lies inside the play area, clear of the status rows.
TEST_P(LevelSoundness, PointsShowInsideThePlayArea) {
    const CompiledLevel& level = this->level();
    const SpriteImage& sign = sprite_catalogue()[sprite::PointsSign];
    for (const BombDef& bomb : level.def.bombs) {
        if (!std::holds_alternative<bomb::Bonus>(bomb.kind) &&
            !std::holds_alternative<bomb::Prize>(bomb.kind))
            continue;
        std::uint64_t rng = 1;
        PlayState state = start_play(level, {}, nullptr, rng);
        // On the walkway under the bomb, over it.
        state.hero.x = bomb.x;
        state.hero.y = bomb.y + 6 - 12;
        start_points_display(state);
        const PointsDisplay& shown = state.popup;
        EXPECT_TRUE(shown.x >= 0 && shown.x + static_cast<std::int32_t>(sign.width) <= PLAY_WIDTH &&
                    shown.y >= 0 && shown.y + static_cast<std::int32_t>(sign.height) <= PLAY_HEIGHT)
            << name() << ": the sign for bomb (" << bomb.x << ", " << bomb.y << ") shows at ("
            << shown.x << ", " << shown.y << ")";
    }
}

// Each check on a small level with one fault, and on the same level without.
struct FaultCase {
    const char* what;
    std::vector<Piece> pieces;
    std::vector<BombDef> bombs;
    std::vector<SoundnessFault> (*check)(const CompiledLevel&);
    std::optional<FaultKind> found;
};

TEST(SoundnessChecks, EachFindsItsFault) {
    using enum PieceKind;
    // A floor, and a girder at 136 over x 8-87.
    const std::vector<Piece> ground = {{Walkway, 8, 176, 8, 0, 38}, {Walkway, 8, 136, 8, 0, 10}};
    const Piece ladder{Ladder, 40, 128, 0, 8, 6};  // from 8 above the girder to the floor
    const BombDef bomb{200, 170};
    const FaultCase cases[] = {
        {"a ladder from the girder to the floor", {ladder}, {}, ladder_end_faults, {}},
        {"a ladder a unit short",
         {{Ladder, 40, 128, 0, 8, 5}},
         {},
         ladder_end_faults,
         FaultKind::LadderFoot},
        {"a ladder not above its girder",
         {{Ladder, 40, 136, 0, 8, 5}},
         {},
         ladder_end_faults,
         FaultKind::LadderHead},
        {"a ladder drawn by a change onto one of the level's",
         {{Ladder, 40, 128, 0, 8, 2}},
         {{200, 170, {{Ladder, 40, 144, 0, 8, 4}}}},
         ladder_end_faults,
         {}},
        {"a ladder a unit too long",
         {{Ladder, 40, 128, 0, 8, 7}},
         {},
         drawn_inside_faults,
         FaultKind::InFloorRows},
        {"an up-rope down a ladder's rail",
         {ladder, {UpRope, 52, 142, 0, 8, 3}},
         {},
         drawn_inside_faults,
         FaultKind::RopeInLadder},
        {"an up-rope beside a ladder",
         {ladder, {UpRope, 56, 142, 0, 8, 3}},
         {},
         drawn_inside_faults,
         {}},
        {"ladders whose rails interleave",
         {ladder, {Ladder, 48, 96, 0, 8, 5}},
         {},
         drawn_inside_faults,
         FaultKind::LaddersInterleave},
        {"ladders stacked in one column",
         {ladder, {Ladder, 40, 88, 0, 8, 6}},
         {},
         drawn_inside_faults,
         {}},
        {"a down-rope over an up-rope",
         {{UpRope, 100, 142, 0, 8, 3}, {DownRope, 100, 150}},
         {},
         drawn_inside_faults,
         FaultKind::RopesCross},
        {"a bomb on a ladder's head",
         {ladder},
         {{48, 130}},
         bomb_place_faults,
         FaultKind::BombOnPiece},
        {"a bomb beside a ladder's head", {ladder}, {{56, 130}}, bomb_place_faults, {}},
        {"a bomb under the ladder its own defusal draws",
         {},
         {{40, 170, {ladder}}},
         bomb_place_faults,
         {}},
        {"a ladder's removal through a girder",
         {ladder},
         {{200, 170, {{NoLadder, 40, 128, 0, 8, 3}}}},
         change_faults,
         FaultKind::ChangeBites},
        {"a ladder's removal short of the girder",
         {ladder},
         {{200, 170, {{NoLadder, 40, 152, 0, 8, 3}}}},
         change_faults,
         {}},
        {"a removal of a unit that isn't there",
         {},
         {{200, 170, {{NoWalkway, 100, 100}}}},
         change_faults,
         FaultKind::ChangeMisses},
    };
    for (const FaultCase& c : cases) {
        LevelDef def{.pieces = ground, .bombs = c.bombs, .start = {16, 176}};
        def.pieces.insert(def.pieces.end(), c.pieces.begin(), c.pieces.end());
        if (def.bombs.empty()) def.bombs.push_back(bomb);
        const std::vector<SoundnessFault> faults = c.check(testing::compiled_level(def));
        if (!c.found) {
            EXPECT_TRUE(faults.empty()) << c.what << ":" << listed(faults);
            continue;
        }
        ASSERT_FALSE(faults.empty()) << c.what;
        EXPECT_EQ(faults.front().kind, *c.found) << c.what << ":" << listed(faults);
    }
}

// The message names the pieces, so the designer finds them.
TEST(SoundnessChecks, TheMessageNamesThePieces) {
    using enum PieceKind;
    const LevelDef def{.pieces = {{Walkway, 8, 176, 8, 0, 38},
                                  {Walkway, 8, 136, 8, 0, 10},
                                  {Ladder, 40, 128, 0, 8, 6}},
                       .bombs = {{200, 170, {{NoLadder, 40, 128, 0, 8, 3}}}},
                       .start = {16, 176}};
    const auto faults = change_faults(testing::compiled_level(def));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].text,
              "bomb (200, 170)'s no-ladder (40, 128) x 3 bites walkway (8, 136) x 10 at (40, 136)");
}

std::string case_name(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string out;
    for (const char c : all_levels().at(info.param).name) {
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelSoundness,
                         ::testing::Range<std::size_t>(0, builtin_levels().size() + 1), case_name);

}  // namespace
}  // namespace zipfoot
