// Rendering sound: a second of three busy voices against copying a second of samples.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/music_player.h"
#include "sound/synth.h"

namespace zipfoot {
namespace {

constexpr int RATE = 48000;
constexpr std::size_t BUFFER_FRAMES = 512;  // what the audio output asks for

// Pulse with a slide, noise in its attack, triangle decaying: every branch
// of the renderer works.
void make_busy(Synth& synth) {
    auto access = synth.access();
    access.volume() = 0.35f;
    Voice& pulse = access.voice(0);
    pulse.waveform = Waveform::Pulse;
    pulse.frequency = 505.0f;
    pulse.slide = -200.0f;
    pulse.pulse_width = 0.4f;
    pulse.gate = true;
    pulse.stage = EnvelopeStage::Attack;
    Voice& noise = access.voice(1);
    noise.waveform = Waveform::Noise;
    noise.frequency = 7000.0f;
    noise.attack = 1.0f;
    noise.gate = true;
    noise.stage = EnvelopeStage::Attack;
    Voice& triangle = access.voice(2);
    triangle.waveform = Waveform::Triangle;
    triangle.frequency = 131.0f;
    triangle.decay = 2.0f;
    triangle.sustain = 0.2f;
    triangle.level = 1.0f;
    triangle.gate = true;
    triangle.stage = EnvelopeStage::Decay;
}

// One second of stereo 32-bit float output, in device-sized buffers.
void BM_RenderSecondOfThreeVoices(benchmark::State& state) {
    std::vector<float> buffer(BUFFER_FRAMES * 2);
    for (auto _ : state) {
        state.PauseTiming();
        Synth synth(RATE);
        make_busy(synth);
        state.ResumeTiming();
        for (std::size_t done = 0; done < RATE; done += BUFFER_FRAMES) {
            synth.fill(SampleFormat::Float32, buffer.data(), buffer.size() * sizeof(float), 2);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}
BENCHMARK(BM_RenderSecondOfThreeVoices)->Unit(benchmark::kMicrosecond);

// The same through signed 16-bit conversion.
void BM_RenderSecondOfThreeVoicesSigned16(benchmark::State& state) {
    std::vector<std::int16_t> buffer(BUFFER_FRAMES * 2);
    for (auto _ : state) {
        state.PauseTiming();
        Synth synth(RATE);
        make_busy(synth);
        state.ResumeTiming();
        for (std::size_t done = 0; done < RATE; done += BUFFER_FRAMES) {
            synth.fill(SampleFormat::Signed16, buffer.data(), buffer.size() * 2, 2);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
}
BENCHMARK(BM_RenderSecondOfThreeVoicesSigned16)->Unit(benchmark::kMicrosecond);

// The yardstick: copying a second of stereo float samples.
void BM_CopySecondOfSamples(benchmark::State& state) {
    std::vector<float> source(RATE * 2, 0.25f);
    std::vector<float> target(RATE * 2);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() * sizeof(float));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopySecondOfSamples)->Unit(benchmark::kMicrosecond);

// A second of game ticks driving effects and the whistle (50 ticks).
void BM_FiftyTicksOfEffects(benchmark::State& state) {
    for (auto _ : state) {
        MusicPlayer player;
        for (int t = 0; t < 50; ++t) {
            if (t % 4 == 0) player.start_effect(effect::Step);
            if (t % 10 == 0) player.start_effect(effect::Jump);
            player.whistle(true, t * 3, false);
            player.advance();
        }
        benchmark::DoNotOptimize(player.registers(2));
    }
}
BENCHMARK(BM_FiftyTicksOfEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zipfoot
