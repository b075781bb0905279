// The title screen's drawing pass and the scaler, beside bare copies of
// the frame and of the window-sized output.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "display/scaler.h"
#include "game/game.h"
#include "render/draw_game.h"

namespace zipfoot {
namespace {

void BM_TitleDrawAndCompose(benchmark::State& state) {
    const Font font;
    GameConfig config;
    config.high_scores.entries = {{"FUS", 10000}, {"RUN", 9000}, {"BOT", 8000}};
    Game game(std::move(config));
    game.screen_ticks = 100;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (auto _ : state) {
        draw_game(game, font, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_TitleDrawAndCompose);

constexpr int OUT_WIDTH = 1152;
constexpr int OUT_HEIGHT = 816;

void BM_OutputCopy(benchmark::State& state) {
    std::vector<std::uint32_t> source(OUT_WIDTH * OUT_HEIGHT, 0x123456);
    std::vector<std::uint32_t> target(OUT_WIDTH * OUT_HEIGHT);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OutputCopy);

// The same frame again and again: the scaler finds every row unchanged and
// writes nothing, the case of a still screen.
void BM_ScalerPresent(benchmark::State& state) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<std::uint32_t>(i * 2654435761u);
    std::vector<std::uint32_t> target(OUT_WIDTH * OUT_HEIGHT);
    Scaler scaler;
    scaler.set_geometry(1.0, visible_window(0));
    for (auto _ : state) {
        scaler.present(frame, target.data(), OUT_WIDTH, OUT_WIDTH, OUT_HEIGHT);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScalerPresent);

// Two frames in turn that differ in every row: each present compares and
// writes the whole picture, the worst a player meets (a screen flashing
// or scrolling as a whole).
void BM_ScalerPresentEveryRowChanged(benchmark::State& state) {
    std::vector<std::uint32_t> frames[2] = {std::vector<std::uint32_t>(FRAME_PIXELS),
                                            std::vector<std::uint32_t>(FRAME_PIXELS)};
    for (std::size_t i = 0; i < frames[0].size(); ++i) {
        frames[0][i] = static_cast<std::uint32_t>(i * 2654435761u);
        frames[1][i] = frames[0][i] ^ 0x00FFFFFFu;
    }
    std::vector<std::uint32_t> target(OUT_WIDTH * OUT_HEIGHT);
    Scaler scaler;
    scaler.set_geometry(1.0, visible_window(0));
    std::size_t next = 0;
    for (auto _ : state) {
        scaler.present(frames[next], target.data(), OUT_WIDTH, OUT_WIDTH, OUT_HEIGHT);
        next ^= 1;
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScalerPresentEveryRowChanged);

}  // namespace
}  // namespace zipfoot
