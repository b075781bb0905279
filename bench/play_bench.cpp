// One play step of FIRST SHIFT with four darts in flight and the snapshot the
// game flow takes every tick; a busy step with every family of hazards and
// extras at its largest count at once; and one drawing pass of the play
// screen. The yardstick, a bare copy of the frame, is in compose_bench.cpp:
// run both with --benchmark_filter='FrameCopy|Play'.
#include <benchmark/benchmark.h>

#include <variant>
#include <vector>

#include "level/level_table.h"
#include "play/clones.h"
#include "play/play_state.h"
#include "render/play_screen.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

CompiledLevel first_shift_with_four_darts() {
    const std::vector<LevelEntry> entries = builtin_levels();
    CompiledLevel level = std::get<CompiledLevel>(compile(entries.at(0)));
    level.darts = 4;
    return level;
}

// Four darts crossing the field on rows clear of the hero.
void darts_in_flight(PlayState& state) {
    state.darts.darts = {{-9, 20, 6, 0, DartState::Flying},
                         {325, 60, -6, 0, DartState::Flying},
                         {-9, 100, 6, 0, DartState::Flying},
                         {201, -12, 0, 3, DartState::Flying}};
}

PlayState busy_state(const CompiledLevel& level, std::uint64_t& rng) {
    PlayState state = start_play(level, {}, nullptr, rng);
    darts_in_flight(state);
    return state;
}

void BM_PlayStepWithSnapshot(benchmark::State& bench) {
    const CompiledLevel level = first_shift_with_four_darts();
    std::uint64_t rng = 12345;
    PlayState state = busy_state(level, rng);
    PlaySnapshot snapshot;
    std::vector<std::uint8_t> progress;
    std::uint32_t frame = 0;
    for (auto _ : bench) {
        // Walk to and fro on the floor, jumping now and then.
        const bool right = (frame / 64) % 2 == 0;
        const Controls keys{.left = !right, .right = right, .jump = frame % 50 == 0};
        PlayEvents events = step(state, keys, true, rng);
        benchmark::DoNotOptimize(events);
        take_snapshot(state, snapshot);
        store_progress(state, progress);
        benchmark::DoNotOptimize(snapshot);
        // Keep four darts flying and the hero alive, at the cost of a few
        // stores.
        for (const Dart& dart : state.darts.darts) {
            if (dart.state != DartState::Flying) {
                darts_in_flight(state);
                break;
            }
        }
        if (hero_dying(state)) state.hero = hero_at_start(level);
        ++frame;
    }
}
BENCHMARK(BM_PlayStepWithSnapshot);

void BM_PlaySnapshotOnly(benchmark::State& bench) {
    const CompiledLevel level = first_shift_with_four_darts();
    std::uint64_t rng = 12345;
    PlayState state = busy_state(level, rng);
    PlayEvents events;
    for (int i = 0; i < 12; i += 2) defuse_bomb(state, static_cast<std::size_t>(i), events);
    PlaySnapshot snapshot;
    for (auto _ : bench) {
        take_snapshot(state, snapshot);
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(BM_PlaySnapshotOnly);

// FIRST SHIFT with every family at once, each at the largest count a level may
// have (far past what any one level is allowed to hold together): four darts,
// 7 falling bombs, 7 hailstones, 7 birds, burning floors, 7 gunmen with their
// bullets, a gun of 7 shots, 7 saucers, 7 sparks stepping every frame, 7
// clones, 7 movers, 12 running bombs with 7 runners, 7 bomb sprites with a
// door and a swing, a build site, the bonus box, and the dark.
CompiledLevel everything_at_once() {
    CompiledLevel level = first_shift_with_four_darts();
    LevelDef& d = level.def;
    for (BombDef& bomb : d.bombs) bomb.changes.clear();
    std::vector<Point> seven;
    for (std::int32_t i = 0; i < 7; ++i) seven.push_back({24 + 40 * i, 40 + 16 * i});
    d.falling_bombs = FallingBombs{7, 2};
    d.hail = 7;
    d.fliers = Fliers{seven, {.colour = 5, .state = flier::Roosting{}}};
    d.burning = hot_work_burning();
    const std::vector<PathStep> towards = {{path_op::Branch, 1, 3},
                                           {path_op::Walk, 6, 3},
                                           {path_op::Jump, 0, 0},
                                           {path_op::Walk, 6, 1},
                                           {path_op::Jump, 0, 0}};
    for (const Point& p : seven) d.robots.push_back({p.x, p.y, towards, 12, 0});
    d.foes = FoeSet{.kind = FoeKind::Gunmen,
                    .restart = {372, 126},
                    .points = 100,
                    .reference_points = {{{80, 36}, {152, 76}, {232, 116}, {152, 76}}}};
    d.weapon = WeaponDef{.step = {6, 3}, .bullets = 7, .cooldown = 0};
    d.saucers = SaucerSet{.points = 25, .count = 7, .colour = 7};
    d.sparks = SparkSet{7, 1, 1};
    d.clones = 7;
    MoverSet movers{.motion = MoverPath{{{0, 1, 60}, {2, 0, 40}, {0, -1, 60}, {-2, 0, 40}}},
                    .colour = 4};
    for (const Point& p : seven) movers.movers.push_back({p.x, p.y, 4, 0});
    d.movers = movers;
    d.running_bombs = RunningBombs{12, 7, 8};
    BombSpriteSet bars{
        .colour = 3, .door = BarDoor{3, 0, 319, 0, 2, 11}, .swing = BarSwing{0, 3, 11, 1}};
    for (const Point& p : seven) {
        bars.places.push_back(p);
        bars.bars.push_back({0x1FF00F, 0x1FFFFF});
    }
    d.bomb_sprites = bars;
    d.build_site = BuildSite{{156, 70}, {152, 72}, {0, -8}, 8, PieceKind::Ladder};
    d.bonus_round = BonusRoundLink{.round = &bonus_round_entry(),
                                   .box_path = {{4, 0, 20}, {0, 2, 40}, {-4, 0, 20}, {0, -2, 40}},
                                   .box_start = {56, 46},
                                   .threshold = 4};
    d.dark = true;
    return level;
}

// Keys that walk him to and fro and fire the gun all the while.
Controls busy_keys(std::uint32_t frame) {
    const bool right = (frame / 64) % 2 == 0;
    return {.up = (frame / 16) % 2 == 0, .left = !right, .right = right, .jump = true};
}

void BM_PlayBusyStep(benchmark::State& bench) {
    const CompiledLevel level = everything_at_once();
    std::uint64_t rng = 12345;
    PlayState state = start_play(level, {}, nullptr, rng);
    darts_in_flight(state);
    for (int i = 0; i < 40; ++i) step(state, busy_keys(0), true, rng);
    for (int i = 0; i < 7; ++i) add_clone(state);
    std::uint32_t frame = 0;
    std::size_t events = 0;
    for (auto _ : bench) {
        const PlayEvents out = step(state, busy_keys(frame), frame % 3 == 0, rng);
        events += out.size();
        benchmark::DoNotOptimize(out);
        // Keep him alive and everything in play, at the cost of a few stores.
        if (hero_dying(state)) state.hero = hero_at_start(level);
        ++frame;
    }
    std::size_t alive = 0;
    const Hazards& h = state.hazards;
    for (const FallingBomb& b : h.falling_bombs) alive += b.active;
    for (const Hailstone& s : h.hail.list) alive += s.active;
    alive += h.fliers.list.size();
    alive += h.robots.list.size();
    for (const Shot& s : h.foes.gunman_bullets) alive += s.active;
    for (const Shot& s : h.weapon.shots) alive += s.active;
    for (const Saucer& s : h.saucers) alive += s.state != 0;
    for (const Spark& s : h.sparks.list) alive += s.state != 0;
    alive += h.clones ? h.clones->count : 0;
    alive += h.movers.size();
    for (const RunningBomb& r : h.running_bombs.list) alive += r.state == 1;
    bench.counters["alive"] = static_cast<double>(alive);
    bench.counters["events"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayBusyStep);

// A fresh model, the whole play screen and composing, as every frame does.
void BM_PlayScreenDrawingPass(benchmark::State& bench) {
    const CompiledLevel level = first_shift_with_four_darts();
    std::uint64_t rng = 12345;
    PlayState state = busy_state(level, rng);
    PlayEvents events;
    defuse_bomb(state, 2, events);
    defuse_bomb(state, 6, events);
    step(state, Controls{}, true, rng);
    const Font font;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    const PlayScreen screen{
        .status = {.lives = 5, .stage = 1, .speed = 30, .score = 4200, .player = 1, .bonus = 2000}};
    for (auto _ : bench) {
        Vic vic(font);
        draw_play_screen(vic, state, screen);
        vic.compose(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_PlayScreenDrawingPass);

}  // namespace
}  // namespace zipfoot
