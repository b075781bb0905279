// Composing a busy picture beside a bare copy of the frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "render/text.h"
#include "vic/palette.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

Vic busy_picture(const Font& font, const std::vector<SpriteImage>& pictures) {
    Vic vic(font);
    vic.clear(colour::LightBlue, colour::Blue);
    // Text in many colours over the background.
    for (int row = 0; row < 23; ++row) {
        draw_text(vic, (row * 3) % 16, row * 8, "DEFUSE EVERY BOMB IN THE TOWER 0123",
                  static_cast<std::uint8_t>(1 + row % 15));
    }
    // Two character rows of cells that need the colour rule: single pixels
    // in several colours (far more clashing cells than any real screen has).
    for (int y = 104; y < 120; ++y) {
        for (int x = 0; x < 320; x += 3)
            vic.pixel(x, y) = static_cast<std::uint8_t>(2 + (x + y) % 5);
    }
    for (int i = 0; i < 30; ++i) {
        vic.add_sprite(pictures[i % pictures.size()], (i * 37) % 330 - 5, (i * 23) % 210 - 5)
            .colour = static_cast<std::uint8_t>(i % 16);
    }
    return vic;
}

std::vector<SpriteImage> pictures() {
    const SpriteImage hero = SpriteImage::from_rows({
        "....1111....",
        "...222222...",
        "..22.22.22..",
        "....2222....",
        "....3333....",
        "...333333...",
        "..33333333..",
        "..3.3333.3..",
        "....3..3....",
        "...11..11...",
    });
    return {hero, SpriteImage::expand_x(hero), SpriteImage::expand_y(SpriteImage::expand_x(hero))};
}

void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint32_t> source(FRAME_PIXELS, 0x123456);
    std::vector<std::uint32_t> target(FRAME_PIXELS);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopy);

// The model is rebuilt per iteration outside the timing, as compose changes it.
void BM_ComposeBusyPicture(benchmark::State& state) {
    const Font font;
    const auto images = pictures();
    const Vic prepared = busy_picture(font, images);
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (auto _ : state) {
        state.PauseTiming();
        Vic vic = prepared;
        state.ResumeTiming();
        vic.compose(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ComposeBusyPicture);

}  // namespace
}  // namespace zipfoot

namespace zipfoot {
namespace {

// A cleared screen: no cell needs the colour rule and there are no sprites.
void BM_ComposePlainPicture(benchmark::State& state) {
    const Font font;
    Vic prepared(font);
    prepared.clear(colour::LightBlue, colour::Blue);
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (auto _ : state) {
        state.PauseTiming();
        Vic vic = prepared;
        state.ResumeTiming();
        vic.compose(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_ComposePlainPicture);

void BM_PauseOverhead(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PauseOverhead);

}  // namespace
}  // namespace zipfoot
