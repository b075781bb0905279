// Random small level definitions, however broken: compiling them and drawing
// their terrain must never crash, hang or read outside a table.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "level/terrain.h"

namespace zipfoot {
namespace {

// Mostly coordinates near the play area, sometimes anything at all.
std::int32_t coordinate(FuzzedDataProvider& in) {
    // One draw in eight (the 0 of 0..7) takes any 32-bit value. Once the input runs out, the range
    // draw yields 0, so the unbounded branch is taken from then on.
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) return in.ConsumeIntegral<std::int32_t>();
    return in.ConsumeIntegralInRange<std::int32_t>(-64, 400);
}

std::uint8_t byte(FuzzedDataProvider& in) {
    return in.ConsumeIntegral<std::uint8_t>();
}

// Small counts mostly, now and then any byte.
std::uint8_t count(FuzzedDataProvider& in) {
    // As with coordinates: one draw in eight gives any byte, the rest 0..9, so loops and indices
    // mostly stay small.
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) return byte(in);
    return in.ConsumeIntegralInRange<std::uint8_t>(0, 9);
}

Point point(FuzzedDataProvider& in) {
    return {coordinate(in), coordinate(in)};
}

// Kinds beyond the list now and then: nothing may index a table with them.
PieceKind kind(FuzzedDataProvider& in) {
    // The range is inclusive, so PIECE_KIND_COUNT itself is drawn too, besides the listed kinds.
    return static_cast<PieceKind>(in.ConsumeIntegralInRange<std::uint8_t>(0, PIECE_KIND_COUNT));
}

Piece piece(FuzzedDataProvider& in) {
    Piece p;
    p.kind = kind(in);
    p.x = coordinate(in);
    p.y = coordinate(in);
    // Half the time the step is small (-16..16), otherwise a coordinate, which may be any 32-bit
    // value.
    p.dx = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(-16, 16) : coordinate(in);
    p.dy = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int32_t>(-16, 16) : coordinate(in);
    // Half the time the count is any byte, otherwise the mostly small count draw.
    p.count = in.ConsumeBool() ? byte(in) : count(in);
    p.picture = count(in);
    return p;
}

std::vector<Piece> pieces(FuzzedDataProvider& in, int most) {
    // The length is drawn before any element, so the bytes that follow fill the pieces in order;
    // with most = 10 the list holds 0..10 pieces.
    std::vector<Piece> list(in.ConsumeIntegralInRange<int>(0, most));
    for (Piece& p : list) p = piece(in);
    return list;
}

BombKind bomb_kind(FuzzedDataProvider& in) {
    // Draw 0 gives a plain bomb. Prize always carries 500, while Bonus takes any 32-bit amount.
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 1: return bomb::GivesPiece{};
        case 2: return bomb::Bonus{in.ConsumeIntegral<std::uint32_t>()};
        case 3: return bomb::DropsPiece{point(in)};
        case 4: return bomb::Prize{500};
        default: return bomb::Plain{};
    }
}

std::vector<Point> points(FuzzedDataProvider& in, int most) {
    std::vector<Point> list(in.ConsumeIntegralInRange<int>(0, most));
    for (Point& p : list) p = point(in);
    return list;
}

std::vector<PathStep> path(FuzzedDataProvider& in) {
    // Up to 12 steps, each with an op of 0..5 and two operands from the count draw.
    std::vector<PathStep> steps(in.ConsumeIntegralInRange<int>(0, 12));
    for (PathStep& s : steps) {
        s.op = in.ConsumeIntegralInRange<std::uint8_t>(0, 5);
        s.a = count(in);
        s.b = count(in);
    }
    return steps;
}

template <typename T>
std::optional<T> maybe(FuzzedDataProvider& in, T value) {
    if (in.ConsumeBool()) return value;
    return std::nullopt;
}

LevelDef definition(FuzzedDataProvider& in) {
    LevelDef def;
    def.pieces = pieces(in, 10);
    // Each bomb draws its place first. Then, half the time, its ring changes, up to 3 pieces, are
    // drawn, and after them its kind.
    const int bombs = in.ConsumeIntegralInRange<int>(0, 10);
    for (int i = 0; i < bombs; ++i) {
        BombDef b;
        b.x = coordinate(in);
        b.y = coordinate(in);
        if (in.ConsumeBool()) {
            b.changes = pieces(in, 3);
            // Rings on other bombs' places, so hidden bombs come about.
            if (!def.bombs.empty() && in.ConsumeBool()) {
                // The modulo keeps the index within the bombs made so far; the empty check before
                // it rules out a modulo by zero.
                const BombDef& other = def.bombs[byte(in) % def.bombs.size()];
                b.changes.push_back({PieceKind::Bomb, other.x, other.y, 0, 0, 1});
            }
        }
        b.kind = bomb_kind(in);
        def.bombs.push_back(std::move(b));
    }
    def.start = point(in);
    if (in.ConsumeBool()) {
        FlierState state = flier::Roosting{};
        if (in.ConsumeBool()) state = flier::Hanging{count(in)};
        // Up to 8 flier points, roosting unless the second draw asks for hanging with a count.
        def.fliers = Fliers{points(in, 8), {byte(in), state}};
    }
    def.falling_bombs = maybe(in, FallingBombs{count(in), byte(in)});
    def.hail = maybe(in, count(in));
    if (in.ConsumeBool()) {
        // Starts from the hot-work burning set and replaces only the burn kind and picture.
        BurningFloors burning = hot_work_burning();
        burning.burn_kind = kind(in);
        burning.burn_picture = count(in);
        def.burning = burning;
    }
    def.dark = in.ConsumeBool();
    def.vanishing = in.ConsumeBool();
    def.goal = maybe(in, count(in));
    const int robots = in.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < robots; ++i) {
        def.robots.push_back({coordinate(in), coordinate(in), path(in), byte(in), count(in)});
    }
    def.patrol = maybe(in, PatrolDef{point(in), count(in)});
    if (in.ConsumeBool()) {
        const int nodes = in.ConsumeIntegralInRange<int>(0, 6);
        for (int i = 0; i < nodes; ++i) {
            // Up to 6 nodes, each with four values from the count draw. Those values may reach 255
            // while the lists stay short.
            def.hunt_graph.nodes.push_back(
                {coordinate(in), coordinate(in), {count(in), count(in), count(in), count(in)}});
        }
        const int ways = in.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < ways; ++i) {
            def.hunt_graph.ways.push_back({count(in), count(in), count(in), count(in)});
        }
    }
    def.barrels = maybe(in, BarrelDef{byte(in), byte(in)});
    if (in.ConsumeBool()) {
        MoverSet set;
        if (in.ConsumeBool()) {
            MoverPath motion;
            const int legs = in.ConsumeIntegralInRange<int>(0, 4);
            for (int i = 0; i < legs; ++i) {
                motion.legs.push_back({coordinate(in), coordinate(in), coordinate(in)});
            }
            set.motion = motion;
        } else {
            // A bounce from a start point between two drawn corners, each of which may be any
            // 32-bit pair.
            set.motion = MoverBounce{
                point(in), {coordinate(in), coordinate(in)}, {coordinate(in), coordinate(in)}};
        }
        const int movers = in.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < movers; ++i) {
            set.movers.push_back({coordinate(in), coordinate(in), byte(in), count(in)});
        }
        set.climbable = byte(in);
        set.carries = byte(in);
        set.platform = byte(in);
        def.movers = set;
    }
    const int stairs = in.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < stairs; ++i)
        def.stairs.push_back({coordinate(in), coordinate(in), count(in)});
    if (in.ConsumeBool()) {
        FoeSet foes;
        foes.kind = in.ConsumeBool() ? FoeKind::Dragons : FoeKind::Gunmen;
        foes.restart = point(in);
        foes.restart_step = count(in);
        foes.stair_every = count(in);
        def.foes = foes;
    }
    def.weapon = maybe(in, WeaponDef{point(in), count(in), byte(in), count(in)});
    // An arc of 300 entries, or of a byte's length (0..255), every entry -2.
    if (in.ConsumeBool()) def.spear_arc.assign(in.ConsumeBool() ? byte(in) : 300u, -2);
    // The saucer set's first field is always empty here; only the other two are drawn.
    def.saucers = maybe(in, SaucerSet{std::nullopt, count(in), byte(in)});
    def.sparks = maybe(in, SparkSet{count(in), count(in), count(in)});
    def.clones = maybe(in, count(in));
    def.running_bombs = maybe(in, RunningBombs{count(in), count(in), byte(in)});
    def.build_site = maybe(in, BuildSite{point(in), point(in), point(in), count(in), kind(in)});
    if (in.ConsumeBool()) {
        BonusRoundLink link;
        if (in.ConsumeBool()) link.round = &bonus_round_entry();
        const int legs = in.ConsumeIntegralInRange<int>(0, 3);
        for (int i = 0; i < legs; ++i) {
            link.box_path.push_back({coordinate(in), coordinate(in), coordinate(in)});
        }
        link.box_slot = count(in);
        link.bomb_sprites.points_slot = count(in);
        def.bonus_round = link;
    }
    if (in.ConsumeBool()) {
        BombSpriteSet set;
        set.places = points(in, 5);
        set.bars.resize(in.ConsumeIntegralInRange<std::size_t>(0, 5));
        set.points_slot = count(in);
        // Only the first and the last two door values are drawn; 56, 199 and 152 stay fixed.
        if (in.ConsumeBool()) set.door = BarDoor{count(in), 56, 199, 152, count(in), count(in)};
        if (in.ConsumeBool()) set.swing = BarSwing{count(in), count(in), count(in), count(in)};
        if (in.ConsumeBool()) {
            set.row_changes.push_back({count(in), count(in), true, count(in), count(in)});
        }
        def.bomb_sprites = set;
    }
    def.slide_columns = points(in, 3);
    if (in.ConsumeBool()) {
        // A zero-filled list of 0..10 zone codes.
        def.zone_codes = std::vector<std::uint8_t>(in.ConsumeIntegralInRange<int>(0, 10));
    }
    return def;
}

std::vector<TerrainEdit> edits(FuzzedDataProvider& in) {
    std::vector<TerrainEdit> log(in.ConsumeIntegralInRange<int>(0, 8));
    for (TerrainEdit& edit : log) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            // HideBomb indices reach 12 while a level has at most 10 bombs, and ShowBomb takes any
            // index, so the terrain must cope with bombs that don't exist.
            case 0: edit = HideBomb{in.ConsumeIntegralInRange<std::uint32_t>(0, 12)}; break;
            case 1: edit = ShowBomb{in.ConsumeIntegral<std::uint32_t>()}; break;
            case 2: edit = PieceEdit{piece(in)}; break;
            default: edit = BurnMark{point(in)}; break;
        }
    }
    return log;
}

void require(bool condition) {
    // abort() rather than assert, so the check also holds in builds with NDEBUG and the fuzzer
    // sees a crash.
    if (!condition) std::abort();
}

}  // namespace
}  // namespace zipfoot

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zipfoot;
    FuzzedDataProvider in(data, size);
    // The draw order is fixed: first the definition, then the entry's darts and blocks, then the
    // edit log, and last the hidden count for the raw level.
    const LevelDef def = definition(in);
    LevelEntry entry;
    entry.name = "FUZZ";
    entry.darts = count(in);
    // Only the lowest bit is used, so blocks is 0 or 1.
    entry.blocks = byte(in) & 1;
    // The entry points at def, which lives until the function returns, longer than both compile
    // and the raw terrain build.
    entry.source.value = LevelSource::BuiltIn{&def};
    const std::vector<TerrainEdit> log = edits(in);

    const auto result = compile(entry);
    if (const auto* level = std::get_if<CompiledLevel>(&result)) {
        // A compiled level keeps one hidden flag per bomb of the definition.
        require(level->hidden.size() == def.bombs.size());
        require(std::is_sorted(level->ladder_columns.begin(), level->ladder_columns.end()));
        require(std::is_sorted(level->slide_columns.begin(), level->slide_columns.end()));
        Terrain terrain;
        rebuild(terrain, *level, log);
        require(terrain.map.cells.size() == TERRAIN_CELLS);
        // Whatever the edits do, every terrain cell stays in 0..3.
        for (std::uint8_t cell : terrain.map.cells) require(cell <= 3);
    } else {
        // A refusal message must begin with the level name and ": ". rfind from position 0 tests
        // only that prefix.
        require(std::get<std::string>(result).rfind("FUZZ: ", 0) == 0);
    }

    // The terrain never relies on compilation: a refused definition draws
    // safely too.
    CompiledLevel raw;
    raw.def = def;
    // The hidden list gets 0..12 entries whatever the bomb count, so the terrain is built against
    // a list that may be too short or too long.
    raw.hidden.assign(in.ConsumeIntegralInRange<std::size_t>(0, 12), true);
    const TerrainMap map = build_terrain(raw, log);
    for (std::uint8_t cell : map.cells) require(cell <= 3);
    return 0;
}
