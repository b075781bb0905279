// One play step of FIRST SHIFT with four darts in flight and the snapshot the
// game flow takes every tick, and one drawing pass of the play screen.
#include <benchmark/benchmark.h>

#include <variant>
#include <vector>

#include "level/level_table.h"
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
