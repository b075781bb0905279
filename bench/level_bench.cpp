// Compiling FIRST SHIFT and drawing its terrain, beside a bare copy of the
// terrain map: both run once at level start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "level/compile.h"
#include "level/level_table.h"
#include "level/terrain.h"

namespace zipfoot {
namespace {

const LevelEntry& first_shift() {
    static const std::vector<LevelEntry> table = builtin_levels();
    return table.at(0);
}

const CompiledLevel& first_shift_compiled() {
    static const CompiledLevel level = std::get<CompiledLevel>(compile(first_shift()));
    return level;
}

void BM_CompileFirstShift(benchmark::State& state) {
    for (auto _ : state) {
        auto result = compile(first_shift());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CompileFirstShift);

void BM_CompileBonusRound(benchmark::State& state) {
    for (auto _ : state) {
        auto result = compile(bonus_round_entry());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CompileBonusRound);

void BM_BuildTerrainFirstShift(benchmark::State& state) {
    const CompiledLevel& level = first_shift_compiled();
    for (auto _ : state) {
        TerrainMap map = build_terrain(level, {});
        benchmark::DoNotOptimize(map.cells.data());
    }
}
BENCHMARK(BM_BuildTerrainFirstShift);

// A restarted life late in the level: every bomb defused, its changes drawn.
void BM_BuildTerrainFirstShiftDefused(benchmark::State& state) {
    const CompiledLevel& level = first_shift_compiled();
    std::vector<TerrainEdit> log;
    for (std::uint32_t i = 0; i < level.def.bombs.size(); ++i) log.push_back(HideBomb{i});
    for (auto _ : state) {
        TerrainMap map = build_terrain(level, log);
        benchmark::DoNotOptimize(map.cells.data());
    }
}
BENCHMARK(BM_BuildTerrainFirstShiftDefused);

// The yardstick: a fresh zeroed map, copied once.
void BM_BareTerrainMapCopy(benchmark::State& state) {
    const TerrainMap source;
    for (auto _ : state) {
        TerrainMap map = source;
        benchmark::DoNotOptimize(map.cells.data());
    }
}
BENCHMARK(BM_BareTerrainMapCopy);

}  // namespace
}  // namespace zipfoot
