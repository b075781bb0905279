// The copper tower's levels: their table rows, their extras, how they are
// drawn, and a search over the hero's real movement that clears each one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "play/play_state.h"
#include "render/play_screen.h"
#include "support/picture.h"
#include "vic/font.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

using enum PieceKind;

struct Row {
    const char* name;
    std::uint8_t darts;
    std::uint8_t blocks;
    std::uint8_t colour;
    std::optional<std::uint32_t> bonus;
    std::array<int, 4> pieces;  // walkways, ladders, up-ropes, down-ropes
    std::size_t bombs;          // hidden ones included
    std::size_t hidden;
    Point start;
};

// The copper tower as the level table gives it.
// clang-format off
const Row ROWS[] = {
    // name             darts blocks c   bonus         W   L   U  D   bombs hidden start
    {"FIRST SHIFT",     1,    0,     9,  std::nullopt, {16,  7, 2, 0}, 12, 0, { 16, 176}},
    {"ASSEMBLY LINE",   0,    0,     9,  std::nullopt, {11,  8, 0, 0}, 12, 0, { 88, 176}},
    {"DROP FORGE",      0,    0,     9,  std::nullopt, {10, 10, 0, 2}, 12, 0, {224, 176}},
    {"TRIP HAMMER",     4,    1,     9,  std::nullopt, { 9,  7, 2, 0}, 16, 0, {152, 176}},
    {"GRAVEYARD SHIFT", 0,    0,     9,  std::nullopt, {27, 10, 0, 1}, 14, 0, {176, 104}},
    {"RIVET GUN",       0,    0,     11, 0u,           { 9,  7, 0, 0},  1, 0, {216,  16}},
    {"HOD CARRIER",     1,    0,     5,  std::nullopt, {11,  8, 0, 2}, 16, 0, {152, 176}},
    {"TOWER CRANE",     2,    0,     9,  std::nullopt, { 9,  7, 0, 0}, 16, 4, {144,  80}},
};
// clang-format on

const std::vector<LevelEntry>& table() {
    static const std::vector<LevelEntry> entries = builtin_levels();
    return entries;
}

const LevelEntry& entry_named(const std::string& name) {
    for (const LevelEntry& entry : table()) {
        if (entry.name == name) return entry;
    }
    ADD_FAILURE() << "no entry " << name;
    return table().front();
}

CompiledLevel compiled(const LevelEntry& entry) {
    auto result = compile(entry);
    if (const std::string* message = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<CompiledLevel>(std::move(result));
}

TEST(CopperTower, TheFirstEightEntriesAreTheCopperTowerInTableOrder) {
    ASSERT_GE(table().size(), std::size(ROWS));
    for (std::size_t i = 0; i < std::size(ROWS); ++i) EXPECT_EQ(table()[i].name, ROWS[i].name);
    // Every one of them is a stage of its own, and the tower gives its bonus.
    const std::vector<StageRange> ranges = stages(table());
    for (std::size_t i = 0; i < std::size(ROWS); ++i) {
        EXPECT_EQ(ranges.at(i), (StageRange{i, i + 1}));
        EXPECT_EQ(starting_bonus(table()[i], i, false), ROWS[i].bonus.value_or(2000u))
            << ROWS[i].name;
    }
}

TEST(CopperTower, EveryEntryCompilesWithItsRowsValues) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        const LevelEntry& entry = entry_named(row.name);
        EXPECT_EQ(entry.darts, row.darts);
        EXPECT_EQ(entry.blocks, row.blocks);
        EXPECT_EQ(entry.colors, (std::array<std::uint8_t, 3>{5, 6, row.colour}));
        EXPECT_EQ(entry.bonus, row.bonus);
        EXPECT_FALSE(entry.stage_link.has_value());

        const CompiledLevel level = compiled(entry);
        const LevelDef& def = level.def;
        std::array<int, 4> pieces{};
        for (const Piece& piece : def.pieces) {
            ASSERT_LE(static_cast<int>(piece.kind), static_cast<int>(DownRope));
            ++pieces[static_cast<std::size_t>(piece.kind)];
        }
        EXPECT_EQ(pieces, row.pieces);
        EXPECT_EQ(def.bombs.size(), row.bombs);
        EXPECT_EQ(
            static_cast<std::size_t>(std::count(level.hidden.begin(), level.hidden.end(), true)),
            row.hidden);
        EXPECT_EQ(def.start, row.start);
    }
}

// Walkway tops on multiples of 8 and slopes of 2 pixels a unit; ladders and
// ropes hang straight; the floor runs from x 8 for 38 units. (FIRST SHIFT,
// the model the others follow, has walkways between the rows of 8.)
TEST(CopperTower, PiecesFollowTheDrawingRules) {
    for (const Row& row : std::span(ROWS).subspan(1)) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = compiled(entry_named(row.name));
        const std::vector<Piece>& pieces = level.def.pieces;
        EXPECT_EQ(pieces.front(), (Piece{Walkway, 8, 176, 8, 0, 38}));
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(::testing::Message()
                         << piece_kind_name(piece.kind) << " at " << piece.x << ", " << piece.y);
            if (piece.kind == Walkway) {
                EXPECT_EQ(piece.dx, 8);
                EXPECT_TRUE(piece.dy == 0 || piece.dy == 2 || piece.dy == -2);
                if (piece.dy == 0) {
                    EXPECT_EQ(piece.y % 8, 0);
                }
                EXPECT_LE(piece.x + 8 * piece.count, PLAY_WIDTH);
            } else {
                EXPECT_EQ(piece.dx, 0);
                EXPECT_EQ(piece.dy, 8);
            }
        }
    }
}

// A ladder ends on the walkway below it: the row under its last unit is
// walkway between its rails.
TEST(CopperTower, EveryLadderStandsOnAWalkway) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = compiled(entry_named(row.name));
        const TerrainMap map = build_terrain(level, {});
        for (const Piece& piece : level.def.pieces) {
            if (piece.kind != Ladder) continue;
            const std::int32_t below = piece.y + 8 * piece.count;
            EXPECT_EQ(map.cell_or_empty(piece.x + 6, below), terrain::Surface)
                << "ladder at " << piece.x << ", " << piece.y;
        }
    }
}

// A bomb stands on a walkway (y − 6) unless it is one of the few that float
// where a jump reaches them.
TEST(CopperTower, BombsStandOnWalkwaysOrFloatOnPurpose) {
    const Point floating[] = {{120, 156}, {192, 156}};  // TOWER CRANE's hooks
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = compiled(entry_named(row.name));
        const TerrainMap map = build_terrain(level, {});
        for (const BombDef& bomb : level.def.bombs) {
            const Point place{bomb.x, bomb.y};
            if (std::find(std::begin(floating), std::end(floating), place) != std::end(floating))
                continue;
            int under = 0;
            for (int c = 0; c < 8; ++c) under += map.cell_or_empty(bomb.x + c, bomb.y + 6) == 1;
            EXPECT_GT(under, 0) << "bomb at " << bomb.x << ", " << bomb.y;
        }
    }
}

const LevelDef& def_of(const char* name) {
    return *entry_named(name).def();
}

TEST(CopperTower, EachLevelHasTheExtrasOfItsRow) {
    // ASSEMBLY LINE: two plain robots on paths, colours 3 and 7.
    const LevelDef& line = def_of("ASSEMBLY LINE");
    ASSERT_EQ(line.robots.size(), 2u);
    EXPECT_EQ(line.robots[0].colour, 3);
    EXPECT_EQ(line.robots[1].colour, 7);
    EXPECT_EQ(robot_family(line), RobotFamily::Plain);

    const LevelDef& forge = def_of("DROP FORGE");
    EXPECT_EQ(forge.falling_bombs, (FallingBombs{.count = 3, .colour = 2}));

    const LevelDef& graveyard = def_of("GRAVEYARD SHIFT");
    ASSERT_TRUE(graveyard.fliers.has_value());
    EXPECT_EQ(graveyard.fliers->places.size(), 3u);
    EXPECT_EQ(graveyard.fliers->set,
              (FlierSet{.colour = 12, .state = flier::Hanging{.wake_every = 3}}));

    const LevelDef& gun = def_of("RIVET GUN");
    EXPECT_EQ(gun.weapon, (WeaponDef{.step = {6, 3}, .bullets = 3, .cooldown = 8}));
    EXPECT_EQ(gun.saucers, (SaucerSet{.points = 25, .count = 4, .colour = 7}));
    EXPECT_TRUE(gun.spear_arc.empty());

    const LevelDef& hod = def_of("HOD CARRIER");
    EXPECT_EQ(hod.goal, std::optional<std::uint8_t>{12});
    EXPECT_EQ(
        hod.build_site,
        (BuildSite{
            .hero = {156, 70}, .first = {152, 72}, .step = {0, -8}, .count = 8, .kind = Ladder}));
    int gives = 0, bonus = 0;
    for (const BombDef& bomb : hod.bombs) {
        gives += std::holds_alternative<bomb::GivesPiece>(bomb.kind);
        if (const auto* b = std::get_if<bomb::Bonus>(&bomb.kind)) {
            EXPECT_EQ(b->points, 500u);
            ++bonus;
        }
    }
    EXPECT_EQ(gives, 8);
    EXPECT_EQ(bonus, 4);

    // TOWER CRANE: each hidden bomb comes out when its own bomb is defused,
    // and 13 bombs change pieces.
    const LevelDef& crane = def_of("TOWER CRANE");
    const std::pair<Point, Point> reveals[] = {{{192, 10}, {24, 42}},
                                               {{120, 10}, {288, 42}},
                                               {{120, 156}, {56, 26}},
                                               {{192, 156}, {256, 26}}};
    for (const auto& [by, hidden] : reveals) {
        const auto it = std::find_if(crane.bombs.begin(), crane.bombs.end(), [&](const BombDef& b) {
            return Point{b.x, b.y} == by;
        });
        ASSERT_NE(it, crane.bombs.end());
        EXPECT_NE(std::find(it->changes.begin(), it->changes.end(),
                            Piece{Bomb, hidden.x, hidden.y, 0, 0, 1}),
                  it->changes.end())
            << by.x << ", " << by.y;
    }
    EXPECT_EQ(std::count_if(crane.bombs.begin(), crane.bombs.end(),
                            [](const BombDef& b) { return !b.changes.empty(); }),
              13);
}

// ---------------------------------------------------------------------------
// The search: with every hazard gone, the hero's real movement (the play
// step itself) explored breadth first from the start, defusing the nearest
// bomb it can touch, building the next piece it can put down, and trying the
// others when that leads nowhere.

// What the hero's movement depends on; the rest of his record only picks
// pictures and sounds.
std::uint64_t hero_key(const Hero& hero) {
    return static_cast<std::uint64_t>(hero.x & 0x3FF) |
           static_cast<std::uint64_t>(hero.y & 0x3FF) << 10 |
           static_cast<std::uint64_t>(hero.state) << 20 |
           static_cast<std::uint64_t>(hero.jump_dir + 1) << 23 |
           static_cast<std::uint64_t>(hero.jump_frame) << 25 |
           static_cast<std::uint64_t>(hero.pose) << 31;
}

// What the hero has done so far: the bombs defused, the pieces put down, the
// piece in his hands.
std::uint64_t progress_key(const PlayState& state) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < state.defused.size(); ++i) {
        if (state.defused[i] != 0) key |= std::uint64_t{1} << i;
    }
    return key | static_cast<std::uint64_t>(state.hazards.pieces_placed) << 40 |
           static_cast<std::uint64_t>(state.carrying) << 48;
}

const Controls INPUTS[] = {
    {},
    {.left = true},
    {.right = true},
    {.up = true},
    {.down = true},
    {.jump = true},
    {.left = true, .jump = true},
    {.right = true, .jump = true},
};

// One step of progress: the state just after it, and the ticks it took.
struct Advance {
    PlayState state;
    int ticks = 0;
};

// Every different bit of progress the hero can reach from where he stands,
// nearest first, found as they are asked for.
class Advances {
  public:
    explicit Advances(const PlayState& from)
        : from_(from), scratch_(from), before_(progress_key(from)) {
        seen_.insert(hero_key(from.hero));
        queue_.push_back({from.hero, 0});
    }

    std::optional<Advance> next() {
        while (found_.empty() && !queue_.empty()) {
            const Node node = queue_.front();
            queue_.pop_front();
            for (const Controls& input : INPUTS) {
                scratch_.hero = node.hero;
                step(scratch_, input, true, rng_);
                if (hero_dying(scratch_.hero)) {
                    scratch_.carrying = from_.carrying;  // a dying hero drops his piece
                    continue;
                }
                const std::uint64_t after = progress_key(scratch_);
                if (after != before_) {
                    if (progress_seen_.insert(after).second) {
                        finish_changes(scratch_.changes, scratch_.terrain.map);
                        found_.push_back({scratch_, node.ticks + 1});
                    }
                    scratch_ = from_;
                    continue;
                }
                if (seen_.insert(hero_key(scratch_.hero)).second) {
                    queue_.push_back({scratch_.hero, node.ticks + 1});
                }
                // A jump in flight goes on whatever is held.
                if (node.hero.state == HeroState::Jumping &&
                    scratch_.hero.state == HeroState::Jumping &&
                    scratch_.hero.jump_frame == node.hero.jump_frame + 1) {
                    break;
                }
            }
        }
        if (found_.empty()) return std::nullopt;
        Advance advance = std::move(found_.front());
        found_.pop_front();
        return advance;
    }

  private:
    struct Node {
        Hero hero;
        int ticks;
    };
    const PlayState& from_;
    PlayState scratch_;
    std::uint64_t before_;
    std::uint64_t rng_ = 1;
    std::unordered_set<std::uint64_t> progress_seen_;
    std::unordered_set<std::uint64_t> seen_;
    std::deque<Node> queue_;
    std::deque<Advance> found_;
};

// The bombs the hero can touch from the start, nothing defused meanwhile.
std::vector<std::size_t> touchable_bombs(const PlayState& from) {
    std::vector<std::size_t> bombs;
    Advances advances(from);
    while (const std::optional<Advance> a = advances.next()) {
        for (std::size_t i = 0; i < a->state.defused.size(); ++i) {
            if (a->state.defused[i] != 0 && from.defused[i] == 0) bombs.push_back(i);
        }
    }
    std::sort(bombs.begin(), bombs.end());
    return bombs;
}

struct Clearing {
    bool cleared = false;
    std::vector<std::size_t> order;  // bombs in the order defused
    int pieces = 0;                  // carried pieces put down
    int ticks = 0;                   // play ticks of the route
    std::vector<std::size_t> best;   // the longest order tried, when none cleared
};

// Depth first over the advances, nearest first; each state of progress is
// tried once.
using Tried = std::set<std::pair<std::uint64_t, std::uint64_t>>;

// Searches from this many states of progress at most: a level that needs more
// has orders that lead nowhere everywhere, which is a fault of its own.
constexpr std::size_t SEARCH_BUDGET = 60;

bool clear_from(const PlayState& state, Clearing& out, Tried& tried) {
    if (bombs_left(state) == 0) return true;
    if (tried.size() >= SEARCH_BUDGET) return false;
    if (!tried.insert({progress_key(state), hero_key(state.hero)}).second) return false;
    Advances advances(state);
    while (std::optional<Advance> next = advances.next()) {
        const std::vector<std::size_t> order = out.order;
        const int pieces = out.pieces;
        const int ticks = out.ticks;
        for (std::size_t i = 0; i < next->state.defused.size(); ++i) {
            if (next->state.defused[i] != 0 && state.defused[i] == 0) out.order.push_back(i);
        }
        out.pieces = next->state.hazards.pieces_placed;
        out.ticks += next->ticks;
        if (out.order.size() > out.best.size()) out.best = out.order;
        if (clear_from(next->state, out, tried)) return true;
        out.order = order;
        out.pieces = pieces;
        out.ticks = ticks;
    }
    return false;
}

// The level with its hazards taken away: no darts, robots, fliers, falling
// bombs or saucers. The gun stays: it takes the jump away.
CompiledLevel without_hazards(CompiledLevel level) {
    level.darts = 0;
    level.def.robots.clear();
    level.def.fliers.reset();
    level.def.falling_bombs.reset();
    level.def.saucers.reset();
    return level;
}

PlayState started(const CompiledLevel& level) {
    std::uint64_t rng = 5;
    PlayState state = start_play(level, {}, nullptr, rng);
    set_god_mode(state, true);
    return state;
}

Clearing clear(const CompiledLevel& level) {
    Clearing out;
    Tried tried;
    out.cleared = clear_from(started(without_hazards(level)), out, tried);
    return out;
}

std::string places(const CompiledLevel& level, const std::vector<std::size_t>& bombs) {
    std::string text;
    for (const std::size_t i : bombs) {
        const BombDef& bomb = level.def.bombs[i];
        text += " (" + std::to_string(bomb.x) + ", " + std::to_string(bomb.y) + ")";
    }
    return text;
}

TEST(CopperTower, TheHerosOwnMovementClearsEveryLevel) {
    for (const Row& row : ROWS) {
        SCOPED_TRACE(row.name);
        const CompiledLevel level = compiled(entry_named(row.name));
        const Clearing route = clear(level);
        std::vector<std::size_t> missing;
        for (std::size_t i = 0; i < level.def.bombs.size(); ++i) {
            if (std::find(route.best.begin(), route.best.end(), i) == route.best.end()) {
                missing.push_back(i);
            }
        }
        EXPECT_TRUE(route.cleared) << "bombs never reached:" << places(level, missing);
        const std::size_t needed = level.def.goal ? *level.def.goal : level.def.bombs.size();
        if (route.cleared) {
            EXPECT_GE(route.order.size(), needed);
        }
        std::printf("%-16s cleared in %5d ticks, %2zu bombs, %d pieces:%s\n", row.name, route.ticks,
                    route.order.size(), route.pieces, places(level, route.order).c_str());
    }
}

// HOD CARRIER plays around its build site: without the ladder it builds,
// the roof's six bombs stay out of reach and the goal of 12 can't be met.
TEST(CopperTower, HodCarriersRoofNeedsTheBuiltLadder) {
    const CompiledLevel level = without_hazards(compiled(entry_named("HOD CARRIER")));
    const std::vector<std::size_t> reachable = touchable_bombs(started(level));
    EXPECT_EQ(reachable, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_LT(reachable.size(), std::size_t{*level.def.goal});
}

// TOWER CRANE's hidden bombs can't be touched before they are revealed.
TEST(CopperTower, TowerCranesHiddenBombsWaitForTheirReveal) {
    const CompiledLevel level = without_hazards(compiled(entry_named("TOWER CRANE")));
    const std::vector<std::size_t> reachable = touchable_bombs(started(level));
    for (const std::size_t i : reachable) EXPECT_FALSE(level.hidden[i]) << i;
    EXPECT_GE(reachable.size(), 4u);
}

// ---------------------------------------------------------------------------

TEST(CopperTowerPictures, EachLevelAtItsStartAndWithEveryBombDefused) {
    const Font font;
    for (std::size_t i = 0; i < std::size(ROWS); ++i) {
        const CompiledLevel level = compiled(entry_named(ROWS[i].name));
        std::uint64_t rng = 3;
        PlayState state = start_play(level, {}, nullptr, rng);
        const StatusValues status{.lives = 5,
                                  .stage = static_cast<std::uint32_t>(i + 1),
                                  .speed = 30,
                                  .score = 0,
                                  .player = 1,
                                  .bonus = ROWS[i].bonus.value_or(2000)};
        Vic vic(font);
        draw_play_screen(vic, state, {.status = status});
        std::string file = ROWS[i].name;
        std::replace(file.begin(), file.end(), ' ', '_');
        std::transform(file.begin(), file.end(), file.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
        testing::save_picture("copper_" + file, vic);

        std::vector<TerrainEdit> edits;
        for (std::uint32_t b = 0; b < level.def.bombs.size(); ++b) edits.push_back(HideBomb{b});
        rebuild_terrain(state, edits);
        std::fill(state.defused.begin(), state.defused.end(), std::uint8_t{1});
        Vic after(font);
        draw_play_screen(after, state, {.status = status});
        testing::save_picture("copper_" + file + "_defused", after);
    }
}

}  // namespace
}  // namespace zipfoot
