// The hero beside ladders and ropes that sit in the gaps of walkways, and at
// the sides of the field, on the built-in levels as they are played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/random.h"
#include "level/level_table.h"
#include "play/play_state.h"
#include "support/levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using testing::LEFT;
using testing::NONE;
using testing::RIGHT;
constexpr std::uint8_t DEFAULT_SPEED_TENTHS = 30;

// The level started as a game starts it, the darts standing still, with the
// bombs given defused and their changes drawn.
PlayState started(std::string_view name, std::initializer_list<std::size_t> defused = {}) {
    std::uint64_t rng = 12;
    PlayState state = start_play(testing::builtin_level(name), {}, nullptr, rng);
    set_god_mode(state, true);
    PlayEvents events;
    for (const std::size_t bomb : defused) {
        defuse_bomb(state, bomb, events);
        finish_changes(state.changes, state.terrain.map);
    }
    // A dropped piece lands before he comes.
    for (int frame = 0; frame < 400 && state.hazards.dropped.active; ++frame) {
        step(state, NONE, true, rng);
    }
    return state;
}

// Frames at the default speed with the keys held, until the given number of
// ticks have passed.
void play_ticks(PlayState& state, Controls keys, int ticks) {
    std::uint64_t rng = 3;
    for (int done = 0; done < ticks;) {
        const bool tick = next_step_flag(state, DEFAULT_SPEED_TENTHS);
        step(state, keys, tick, rng);
        done += tick ? 1 : 0;
    }
}

struct Spot {
    const char* where;
    const char* level;
    std::initializer_list<std::size_t> defused;
    Point from;  // the hero's x and y
    Controls keys;
    std::int32_t passes_x;  // he gets past this column within the ticks
};

// The places where a walker was held over a gap by a ladder's head or rail
// beside him, with neither LEFT nor RIGHT moving him.
const Spot SPOTS[] = {
    // Over the gap he steps down 2 pixels on to the rail of the ladder at
    // x 40, at the column of a ladder far above.
    {"walkway at y 104 beside the ladder head at x 40", "GRAVEYARD SHIFT", {}, {64, 92}, LEFT, 44},
    {"top walkway, walking left past x 64", "GRAVEYARD SHIFT", {}, {72, 12}, LEFT, 60},
    {"top walkway, walking right past x 60", "GRAVEYARD SHIFT", {}, {52, 12}, RIGHT, 64},
    // The upper-left piece: its bomb is shown with a second ladder beside
    // the first; walking over the bomb defuses it.
    {"upper-left piece, walking left over its bomb", "TOWER CRANE", {2}, {72, 20}, LEFT, 52},
    {"upper-left piece, walking right between the ladders",
     "TOWER CRANE",
     {2, 6},
     {52, 20},
     RIGHT,
     68},
    {"the edge of the walkway at y 152 beside the ladder at x 40",
     "HOD CARRIER",
     {},
     {40, 140},
     RIGHT,
     52},
    {"the deck at y 56 where the unit beside the ladder fell away",
     "HARD HAT",
     {9},
     {52, 44},
     LEFT,
     36},
};

TEST(WalkingPastLadders, AtEveryReportedSpotHeWalksOnOrFalls) {
    for (const Spot& spot : SPOTS) {
        SCOPED_TRACE(::testing::Message() << spot.level << ": " << spot.where);
        PlayState state = started(spot.level, spot.defused);
        state.hero.x = spot.from.x;
        state.hero.y = spot.from.y;
        play_ticks(state, spot.keys, 6);
        const bool passed =
            spot.keys.left ? state.hero.x <= spot.passes_x : state.hero.x >= spot.passes_x;
        EXPECT_TRUE(passed || state.hero.y != spot.from.y)
            << "held at (" << state.hero.x << ", " << state.hero.y << ")";
    }
}

// A ladder or down-rope of the level (or of a bomb's changes) whose column
// is x and which reaches into his rows y + 2 … y + 13.
bool on_ladder_or_rope(const LevelDef& def, std::int32_t x, std::int32_t y) {
    bool found = false;
    auto check = [&](const Piece& piece) {
        if (piece.kind != PieceKind::Ladder && piece.kind != PieceKind::DownRope) return;
        for (std::int32_t u = 0; u < piece.count; ++u) {
            const std::int32_t ux = piece.x + u * piece.dx;
            const std::int32_t uy = piece.y + u * piece.dy;
            const std::int32_t column = piece.kind == PieceKind::Ladder ? ux + 4 : ux & ~3;
            found = found || (column == x && uy <= y + 13 && uy + 8 > y + 2);
        }
    };
    for (const Piece& piece : def.pieces) check(piece);
    for (const BombDef& bomb : def.bombs) {
        for (const Piece& piece : bomb.changes) check(piece);
    }
    return found;
}

// Where a walker started from every spot he can stand on comes to a stand
// with a direction held: none, unless on a ladder or rope at its column
// (where he may not step off into the air).
std::vector<std::string> held_walkers(const PlayState& state) {
    const CompiledLevel& level = state.level;
    const TerrainMap& map = state.terrain.map;
    const HeroRules rules = hero_rules(state, Contacts{});
    std::vector<std::string> held;
    for (const Controls keys : {LEFT, RIGHT}) {
        for (std::int32_t x = HERO_LEFT_X; x <= HERO_RIGHT_X; x += 4) {
            for (std::int32_t y = -12; y + 13 < TERRAIN_HEIGHT; ++y) {
                bool on_walkway = false;
                for (std::int32_t c = x; c < x + 8; ++c) {
                    on_walkway = on_walkway || map.cell(c, y + 13) == terrain::Surface;
                }
                Hero hero;
                hero.x = x;
                hero.y = y;
                if (!on_walkway || probe_terrain(hero, map).body) continue;
                PlayEvents events;
                int still = 0;
                for (int t = 0; t < 90 && still < 3 && !hero_dying(hero); ++t) {
                    const Point was{hero.x, hero.y};
                    move_hero(hero, map, rules, keys, events);
                    still = was == Point{hero.x, hero.y} ? still + 1 : 0;
                }
                if (still >= 3 && !on_ladder_or_rope(level.def, hero.x, hero.y)) {
                    held.push_back(std::string(keys.left ? "left" : "right") + " to (" +
                                   std::to_string(hero.x) + ", " + std::to_string(hero.y) + ")");
                }
            }
        }
    }
    return held;
}

TEST(WalkingPastLadders, OnEveryBuiltInLevelAWalkerWalksOnOrFalls) {
    std::vector<LevelEntry> entries = builtin_levels();
    entries.push_back(bonus_round_entry());
    for (const LevelEntry& entry : entries) {
        SCOPED_TRACE(entry.name);
        const CompiledLevel level = testing::compiled_entry(entry);
        std::uint64_t rng = 1;
        PlayState state = start_play(level, {}, nullptr, rng);
        EXPECT_EQ(held_walkers(state), std::vector<std::string>{}) << "as the level starts";
        // And with every bomb defused, so every change is drawn.
        std::vector<TerrainEdit> all;
        for (std::uint32_t i = 0; i < level.def.bombs.size(); ++i) all.push_back(HideBomb{i});
        rebuild_terrain(state, all);
        EXPECT_EQ(held_walkers(state), std::vector<std::string>{}) << "with every bomb defused";
    }
}

TEST(WalkingPastLadders, OnALadderHeDoesNotStepOffIntoTheAir) {
    // Every height on FIRST SHIFT's ladders where nothing but the ladder is
    // about him.
    PlayState state = started("FIRST SHIFT");
    const TerrainMap& map = state.terrain.map;
    int tried = 0;
    for (const Piece& piece : state.level.def.pieces) {
        if (piece.kind != PieceKind::Ladder) continue;
        for (std::int32_t y = piece.y - 12; y < piece.y + 8 * piece.count - 12; ++y) {
            Hero hero;
            hero.x = piece.x + 4;
            hero.y = y;
            hero.state = HeroState::Climbing;
            hero.pose = pose::Ladder;
            const Probe probe = probe_terrain(hero, map);
            if (probe.surface || !probe.ladder) continue;
            for (const Controls keys : {LEFT, RIGHT}) {
                Hero moved = hero;
                PlayEvents events;
                for (int t = 0; t < 4; ++t) {
                    move_hero(moved, map, hero_rules(state, Contacts{}), keys, events);
                }
                EXPECT_EQ(Point(moved.x, moved.y), Point(hero.x, hero.y))
                    << "ladder at x " << piece.x << ", y " << y;
                ++tried;
            }
        }
    }
    EXPECT_GE(tried, 100);
}

// The left tripping input of a blocks level: a running jump to the left.
std::uint16_t lfsr_for_left_trip() {
    for (std::uint16_t v = 1;; ++v) {
        if (trip_controls(lfsr_next(v)).left) return v;
    }
}

TEST(FieldEdges, ADartsTripAtTheLeftEdgeKeepsTheHeroOnTheField) {
    for (const std::uint8_t speed : {std::uint8_t{10}, std::uint8_t{30}, std::uint8_t{80}}) {
        SCOPED_TRACE(::testing::Message() << "speed " << int{speed});
        std::uint64_t rng = 12;
        PlayState state = start_play(testing::builtin_level("TRIP HAMMER"), {}, nullptr, rng);
        ASSERT_NE(state.level.blocks, 0);
        // On the floor near its left end, a block right over him.
        state.hero.x = 12;
        state.hero.y = 164;
        Dart& dart = state.darts.darts.at(0);
        const DartLook look = dart_look(Dart{}, true);
        dart = {.x = hero_drawn_x(state.hero) + 4 - (look.x - Dart{}.x),
                .y = hero_drawn_y(state.hero) + 4 - (look.y - Dart{}.y),
                .state = DartState::Flying};
        state.lfsr = lfsr_for_left_trip();
        const PlayEvents events = step(state, NONE, false, rng);
        ASSERT_TRUE(events.contains(EventCode::BlockEvent));
        set_god_mode(state, true);  // no more darts: the trip alone throws him
        std::int32_t leftmost = state.hero.x;
        bool jumped = false;
        for (int frame = 0; frame < 40 * speed / 10; ++frame) {
            const bool tick = next_step_flag(state, speed);
            jumped = step(state, NONE, tick, rng).contains(EventCode::Jump) || jumped;
            leftmost = std::min(leftmost, state.hero.x);
        }
        EXPECT_TRUE(jumped);
        EXPECT_EQ(leftmost, HERO_LEFT_X);
        // Thrown against the side, he comes down on the floor in sight.
        EXPECT_FALSE(hero_dying(state));
        EXPECT_EQ(state.hero.state, HeroState::Standing);
        EXPECT_EQ(state.hero.y, 164);
    }
}

TEST(FieldEdges, NeitherAJumpNorAMoverTakesHimOffTheSides) {
    struct Case {
        const char* what;
        std::int32_t x;
        Controls keys;
        Point carry;  // by a mover he touches
        std::int32_t ends_at;
        bool dies;
    };
    const Case cases[] = {
        {"a running jump to the left", 12, {.left = true, .jump = true}, {}, HERO_LEFT_X, false},
        {"a running jump to the right",
         300,
         {.right = true, .jump = true},
         {},
         HERO_RIGHT_X,
         false},
        {"carried left", 8, NONE, {-4, 0}, HERO_LEFT_X, false},
        {"carried right", 304, NONE, {6, 0}, HERO_RIGHT_X, false},
        // Walking off the floor's end at the side is a step into a fall, as
        // off any walkway's end.
        {"walking left off the floor's end", 8, LEFT, {}, -4, true},
    };
    const CompiledLevel& level = testing::floor_level();
    const TerrainMap map = build_terrain(level, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hero hero = hero_at_start(level);
        hero.x = c.x;
        HeroRules rules{&level};
        rules.on_mover = c.carry != Point{};
        rules.mover_carry = c.carry;
        PlayEvents events;
        for (int t = 0; t < 30 && !hero_dying(hero); ++t) {
            move_hero(hero, map, rules, c.keys, events);
            if (!c.dies) {
                ASSERT_GE(hero.x, HERO_LEFT_X);
                ASSERT_LE(hero.x, HERO_RIGHT_X);
            }
        }
        EXPECT_EQ(hero.x, c.ends_at);
        EXPECT_EQ(hero_dying(hero), c.dies);
    }
}

}  // namespace
}  // namespace zipfoot
