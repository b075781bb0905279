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

}  // namespace
}  // namespace zipfoot
