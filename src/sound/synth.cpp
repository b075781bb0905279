// Rendering the three voices, and the process-wide mute flags.
#include "sound/synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/check.h"

namespace zipfoot {

namespace {

// The one piece of process-wide mutable state: the audio thread reads these
// without the synthesiser's lock.
constinit std::array<std::atomic<bool>, 4> mute_flags{};

// Samples are mixed in chunks on the stack, one voice at a time, so each
// voice's settings stay in registers through its chunk. The sum per sample
// is still voice 1 + voice 2 + voice 3 in that order.
constexpr std::size_t CHUNK = 256;

// The part of x above its floor. Noise clocking compares it at eight times the phase to see when
// an eighth of a period is crossed.
float fraction(float x) {
    return x - std::floor(x);
}

// The fractional part of a new phase; the common case is already in 0..1.
float wrap_phase(float x) {
    if (x >= 0.0f && x < 1.0f) return x;
    x -= std::floor(x);
    return x < 1.0f ? x : 0.0f;  // a tiny negative value rounds up to 1
}

// Bounds the mixed sample to -1..1. The last test is false only for NaN, which becomes silence
// instead of reaching a converter.
float clamp_unit(float x) {
    if (x > 1.0f) return 1.0f;
    if (x < -1.0f) return -1.0f;
    return x == x ? x : 0.0f;
}

// Advances one voice through n samples and adds it into the mix.
template <Waveform W>
void run_voice(Voice& voice, float dt, float* mix, std::size_t n) {
    // At 44100 Hz the default attack of 0.004 s gives a step of about 0.00567, so the level
    // reaches 1 after 177 samples. The 0.0001 s floors keep a zero time from dividing by zero.
    const float attack_step = dt / std::max(voice.attack, 0.0001f);
    // Decay covers the distance 1 - sustain in `decay` seconds: sustain 0.7 and decay 0.08 s take
    // 3528 samples at 44100 Hz. The 0.001 floor keeps the step above zero when sustain is 1, so
    // the stage still moves on to Sustain.
    const float decay_step =
        std::max(1.0f - voice.sustain, 0.001f) * dt / std::max(voice.decay, 0.0001f);
    const float release_step = dt / std::max(voice.release, 0.0001f);
    const float slide_step = voice.slide * dt;
    const bool sliding = voice.slide != 0.0f;
    const float sustain = voice.sustain;
    const float pulse_width = voice.pulse_width;
    const float gain = voice.gain;
    const bool gate = voice.gate;

    // The fields the renderer owns are worked on as locals and stored back after the loop, so the
    // next chunk or buffer carries on from where this one stopped.
    float frequency = voice.frequency;
    float phase = voice.phase;
    float level = voice.level;
    EnvelopeStage stage = voice.stage;
    std::uint32_t noise_register = voice.noise_register;
    float noise_value = voice.noise_value;

    for (std::size_t i = 0; i < n; ++i) {
        // While sliding, frequency moves by `slide` Hz per second and is held within 20..12000 Hz.
        // With no slide it is left as the game wrote it.
        if (sliding) {
            frequency =
                std::clamp(frequency + slide_step, MIN_SLIDE_FREQUENCY, MAX_SLIDE_FREQUENCY);
        }
        const float old = phase;
        phase = wrap_phase(phase + frequency * dt);

        float value;
        // Triangle: phase 0 gives -1 and 0.5 gives 1, falling back to -1 at the wrap. Sawtooth
        // rises from -1 at phase 0 to just under 1.
        if constexpr (W == Waveform::Triangle) {
            value = 1.0f - 4.0f * std::fabs(phase - 0.5f);
        } else if constexpr (W == Waveform::Sawtooth) {
            value = 2.0f * phase - 1.0f;
        } else if constexpr (W == Waveform::Pulse) {
            value = phase < pulse_width ? 1.0f : -1.0f;
        } else {
            // Clocked eight times a period, at most once a sample.
            if (phase < old || fraction(8.0f * old) > fraction(8.0f * phase)) {
                // Feedback is the XOR of bits 17 and 22; the shift and mask keep the register at
                // 23 bits.
                const std::uint32_t feedback =
                    ((noise_register >> 17) ^ (noise_register >> 22)) & 1u;
                noise_register = ((noise_register << 1) & 0x7FFFFFu) | feedback;
                // The low eight bits map onto -1..1: 0 gives -1 and 255 gives 1.
                noise_value = static_cast<float>(noise_register & 0xFFu) / 127.5f - 1.0f;
            }
            value = noise_value;
        }

        // Within this loop only the Sustain case reads `gate`. Attack and Decay run to their end
        // whatever it holds.
        switch (stage) {
            case EnvelopeStage::Attack:
                level += attack_step;
                if (level >= 1.0f) {
                    level = 1.0f;
                    stage = EnvelopeStage::Decay;
                }
                break;
            case EnvelopeStage::Decay:
                level -= decay_step;
                if (level <= sustain) {
                    level = sustain;
                    stage = EnvelopeStage::Sustain;
                }
                break;
            case EnvelopeStage::Sustain:
                if (!gate) stage = EnvelopeStage::Release;
                break;
            case EnvelopeStage::Release:
                // Linear at the rate of a full fall, whatever the starting level.
                level = std::max(level - release_step, 0.0f);
                break;
        }

        // Voices add into the chunk, so a mixed sample can pass 1 until it is clamped after the
        // master volume.
        mix[i] += value * level * gain;
    }

    voice.frequency = frequency;
    voice.phase = phase;
    voice.level = level;
    voice.stage = stage;
    voice.noise_register = noise_register;
    voice.noise_value = noise_value;
}

// Picks the specialised loop once per chunk from the waveform. A value outside the four waveforms
// stops the program.
void run_voice(Voice& voice, float dt, float* mix, std::size_t n) {
    switch (voice.waveform) {
        case Waveform::Triangle: return run_voice<Waveform::Triangle>(voice, dt, mix, n);
        case Waveform::Sawtooth: return run_voice<Waveform::Sawtooth>(voice, dt, mix, n);
        case Waveform::Pulse: return run_voice<Waveform::Pulse>(voice, dt, mix, n);
        case Waveform::Noise: return run_voice<Waveform::Noise>(voice, dt, mix, n);
    }
    fail("voice with an unknown waveform");
}

}  // namespace

// Setting 9 gives 0.35 and setting 3 about 0.117.
float master_gain(int volume_setting) {
    return static_cast<float>(volume_setting) / 9.0f * 0.35f;
}

void set_muted(MuteReason reason, bool muted) {
    mute_flags[static_cast<std::size_t>(reason)].store(muted, std::memory_order_relaxed);
}

bool is_muted(MuteReason reason) {
    return mute_flags[static_cast<std::size_t>(reason)].load(std::memory_order_relaxed);
}

bool sound_muted() {
    return std::any_of(mute_flags.begin(), mute_flags.end(), [](const std::atomic<bool>& flag) {
        return flag.load(std::memory_order_relaxed);
    });
}

// The Access object already holds the lock, so the returned reference is guarded only while that
// object lives.
Voice& Synth::Access::voice(int index) {
    check(index >= 0 && index < 3, "synthesiser voice out of range");
    return synth_.voices_[static_cast<std::size_t>(index)];
}

Synth::Synth(float sample_rate) : sample_rate_(sample_rate) {
    // Rejects rates outside 1 kHz to 1 MHz before rendering computes dt = 1 / rate.
    check(sample_rate >= 1000.0f && sample_rate <= 1000000.0f, "implausible sample rate");
}

void Synth::set_volume(float volume) {
    // The temporary Access holds the lock until the end of this statement.
    access().volume() = volume;
}

float Synth::volume() const {
    const std::lock_guard lock(mutex_);
    return volume_;
}

Voice Synth::voice(int index) const {
    check(index >= 0 && index < 3, "synthesiser voice out of range");
    const std::lock_guard lock(mutex_);
    return voices_[static_cast<std::size_t>(index)];
}

template <typename Sample, typename Convert>
void Synth::render_converted(Sample* out, std::size_t frames, int channels, Convert convert) {
    check(channels >= 1, "audio buffer without channels");
    const auto channel_count = static_cast<std::size_t>(channels);
    const std::lock_guard lock(mutex_);
    // The mute test comes before any voice advances. The buffer gets the format's silence: 0 for
    // float and signed, and 32767 for unsigned, because to_unsigned16(0) scales 0.5 x 65535 =
    // 32767.5 and truncates.
    if (sound_muted()) {
        std::fill(out, out + frames * channel_count, convert(0.0f));
        return;
    }
    const float dt = 1.0f / sample_rate_;
    float mix[CHUNK];
    // Frames go in chunks of at most 256: 600 frames make chunks of 256, 256 and 88, and zero
    // frames write nothing.
    for (std::size_t start = 0; start < frames; start += CHUNK) {
        const std::size_t n = std::min(CHUNK, frames - start);
        std::fill(mix, mix + n, 0.0f);
        for (Voice& voice : voices_) run_voice(voice, dt, mix, n);
        for (std::size_t i = 0; i < n; ++i) {
            const Sample sample = convert(clamp_unit(mix[i] * volume_));
            for (std::size_t c = 0; c < channel_count; ++c) *out++ = sample;
        }
    }
}

void Synth::render(float* out, std::size_t frames, int channels) {
    render_converted(out, frames, channels, [](float s) { return s; });
}

void Synth::render(std::int16_t* out, std::size_t frames, int channels) {
    render_converted(out, frames, channels, to_signed16);
}

void Synth::render(std::uint16_t* out, std::size_t frames, int channels) {
    render_converted(out, frames, channels, to_unsigned16);
}

void Synth::fill(SampleFormat format, void* buffer, std::size_t bytes, int channels) {
    // This check comes before the division below, which needs a non-zero frame size.
    check(channels >= 1, "audio buffer without channels");
    const std::size_t sample_bytes = bytes_per_sample(format);
    // Only whole frames are rendered. 10 bytes of Signed16 in two channels give 2 frames, 4
    // samples and 1 spare sample, and the spare is zeroed after rendering.
    const std::size_t frames = bytes / (sample_bytes * static_cast<std::size_t>(channels));
    const std::size_t samples = frames * static_cast<std::size_t>(channels);
    const std::size_t spare = bytes / sample_bytes - samples;
    switch (format) {
        case SampleFormat::Float32: {
            auto* out = static_cast<float*>(buffer);
            render(out, frames, channels);
            std::fill(out + samples, out + samples + spare, 0.0f);
            break;
        }
        case SampleFormat::Signed16: {
            auto* out = static_cast<std::int16_t*>(buffer);
            render(out, frames, channels);
            std::fill(out + samples, out + samples + spare, std::int16_t{0});
            break;
        }
        case SampleFormat::Unsigned16: {
            auto* out = static_cast<std::uint16_t*>(buffer);
            render(out, frames, channels);
            // Unsigned silence is the midpoint 32767, not 0.
            std::fill(out + samples, out + samples + spare, to_unsigned16(0.0f));
            break;
        }
    }
}

}  // namespace zipfoot
