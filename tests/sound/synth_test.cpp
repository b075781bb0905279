// The synthesiser's waves, envelopes, noise, mixing, muting and buffers.
#include "sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace zipfoot {
namespace {

// A voice held at full level in sustain, so samples show the bare wave.
Voice held(Waveform waveform, float frequency, float gain) {
    Voice voice;
    voice.waveform = waveform;
    voice.frequency = frequency;
    voice.gain = gain;
    // Sustain and level both at 1 with the gate on keep the envelope at full level, so each sample
    // is the bare wave times gain.
    voice.sustain = 1.0f;
    voice.level = 1.0f;
    voice.stage = EnvelopeStage::Sustain;
    voice.gate = true;
    return voice;
}

// Gain 0 keeps this voice out of the mix; it fills the slots a test leaves unused.
Voice silent() {
    Voice voice;
    voice.gain = 0.0f;
    return voice;
}

// Volume defaults to 1, not the starting 0.25, so a rendered sample is the plain sum of the
// voices.
void set_voices(Synth& synth, const Voice& v1, const Voice& v2 = silent(),
                const Voice& v3 = silent(), float volume = 1.0f) {
    auto access = synth.access();
    access.voice(0) = v1;
    access.voice(1) = v2;
    access.voice(2) = v3;
    access.volume() = volume;
}

// Each call continues from the synth's current state, so consecutive calls form one stream.
std::vector<float> render(Synth& synth, std::size_t frames) {
    std::vector<float> out(frames);
    synth.render(out.data(), frames);
    return out;
}

// Sets a mute flag for the life of the object.
class MutedFor {
  public:
    // Mute flags are set through free functions, not through one Synth, so clearing the flag in
    // the destructor keeps it from outliving the scope, even when an ASSERT ends the test early.
    explicit MutedFor(MuteReason reason) : reason_(reason) { set_muted(reason_, true); }
    ~MutedFor() { set_muted(reason_, false); }

  private:
    MuteReason reason_;
};

// At 8000 Hz a 125 Hz voice advances its phase by exactly 1/64 a sample.
constexpr float RATE = 8000.0f;
// A period is exactly 64 samples and each phase is a multiple of 1/64, which a float holds
// exactly, so tests can compare samples with EXPECT_EQ.
constexpr float EXACT_FREQUENCY = 125.0f;

TEST(Synth, NewSynthHasTheStartingSettings) {
    const Synth synth(48000.0f);
    EXPECT_EQ(synth.sample_rate(), 48000.0f);
    EXPECT_EQ(synth.volume(), 0.25f);
    for (int k = 0; k < 3; ++k) {
        const Voice v = synth.voice(k);
        EXPECT_EQ(v.attack, 0.004f);
        EXPECT_EQ(v.decay, 0.08f);
        EXPECT_EQ(v.release, 0.06f);
        EXPECT_EQ(v.sustain, 0.7f);
        EXPECT_EQ(v.frequency, 440.0f);
        EXPECT_EQ(v.pulse_width, 0.5f);
        EXPECT_EQ(v.gain, 0.8f);
        EXPECT_EQ(v.level, 0.0f);
        EXPECT_EQ(v.noise_register, 0x7FFFF8u);
        EXPECT_EQ(v.waveform, Waveform::Pulse);
        // Release at level 0 with the gate off is why a fresh synth renders only zeros below.
        EXPECT_EQ(v.stage, EnvelopeStage::Release);
        EXPECT_FALSE(v.gate);
    }
    // Nothing sounds until a note starts.
    Synth fresh(RATE);
    const auto out = render(fresh, 1000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
}

TEST(Synth, PulseOfWidthQuarterIsHighForTheFirstQuarterOfEachPeriod) {
    Synth synth(RATE);
    Voice voice = held(Waveform::Pulse, EXACT_FREQUENCY, 0.5f);
    voice.pulse_width = 0.25f;
    set_voices(synth, voice);
    const auto out = render(synth, 256);
    // Sample i is taken at phase (i + 1) / 64 after the oscillator moves.
    for (std::size_t i = 0; i < out.size(); ++i) {
        // For example, i = 15 gives step 16, which is low, and i = 63 gives 0 after the wrap,
        // which is high again.
        const std::size_t step = (i + 1) % 64;
        EXPECT_EQ(out[i], step < 16 ? 0.5f : -0.5f) << "sample " << i;
    }
}

TEST(Synth, TriangleStaysWithinGainAndPeaksAtHalfPhase) {
    Synth synth(RATE);
    set_voices(synth, held(Waveform::Triangle, EXACT_FREQUENCY, 0.8f));
    const auto out = render(synth, 64);
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_EQ(*high, 0.8f);
    EXPECT_EQ(*low, -0.8f);
    EXPECT_EQ(high - out.begin(), 31);  // phase 32/64
    EXPECT_EQ(low - out.begin(), 63);   // phase 0 after the wrap
    // Sample 15 is at phase 16/64 = 0.25, where the expected value works out to 0, midway between
    // trough and peak.
    EXPECT_FLOAT_EQ(out[15], 0.8f * (1.0f - 4.0f * 0.25f));
}

TEST(Synth, SawtoothRisesThroughThePeriod) {
    Synth synth(RATE);
    set_voices(synth, held(Waveform::Sawtooth, EXACT_FREQUENCY, 1.0f));
    const auto out = render(synth, 64);
    // Values follow 2 × phase − 1: sample 0 at phase 1/64 gives −0.96875, and sample 63 wraps to
    // phase 0, giving −1.
    EXPECT_EQ(out[0], 2.0f / 64.0f - 1.0f);
    EXPECT_EQ(out[31], 0.0f);
    EXPECT_EQ(out[62], 2.0f * 63.0f / 64.0f - 1.0f);
    EXPECT_EQ(out[63], -1.0f);
}

TEST(Synth, MasterVolumeFollowsTheSetting) {
    // Linear from 0 to 0.35; for example, setting 3 gives 3 × 0.35 / 9 ≈ 0.1167.
    for (int setting = 0; setting <= 9; ++setting) {
        EXPECT_FLOAT_EQ(master_gain(setting), setting * 0.35f / 9.0f) << setting;
    }
    EXPECT_EQ(master_gain(0), 0.0f);
    EXPECT_EQ(master_gain(9), 0.35f);

    Synth synth(RATE);
    set_voices(synth, held(Waveform::Pulse, EXACT_FREQUENCY, 1.0f), silent(), silent(), 0.0f);
    const auto quiet = render(synth, 500);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float s) { return s == 0.0f; }));

    synth.set_volume(master_gain(9));
    const auto loud = render(synth, 64);
    // A gain-1 pulse is ±1 on every sample, so volume 0.35 gives a magnitude of exactly 0.35
    // throughout.
    for (float s : loud) EXPECT_EQ(std::abs(s), 0.35f);
}

TEST(Synth, MixIsClampedToFullScale) {
    Synth synth(RATE);
    const Voice v = held(Waveform::Pulse, EXACT_FREQUENCY, 0.8f);
    // Three in-phase pulses of gain 0.8 sum to ±2.4; sample 0 is at phase 1/64, in the high half,
    // and sample 40 is at 41/64, in the low half for the default width 0.5.
    set_voices(synth, v, v, v, 1.0f);
    const auto out = render(synth, 64);
    EXPECT_EQ(out[0], 1.0f);    // 2.4 before the clamp
    EXPECT_EQ(out[40], -1.0f);  // -2.4
}

TEST(Synth, SlideStaysBetween20And12000Hz) {
    struct Case {
        float start, slide, after_one_second;
    };
    // Slide is in Hz per second: 1000 with −400 reaches 600 after one second, 30 with −100 would
    // reach −70 and stops at 20, and 5 Hz with no slide stays below the floor.
    const Case cases[] = {
        {20.0f, -100.0f, 20.0f},       {30.0f, -100.0f, 20.0f},
        {11990.0f, 1000.0f, 12000.0f}, {1000.0f, -400.0f, 600.0f},
        {1000.0f, 0.0f, 1000.0f},      {5.0f, 0.0f, 5.0f},  // only a slide clamps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Synth synth(RATE);
        Voice voice = held(Waveform::Triangle, c.start, 0.5f);
        voice.slide = c.slide;
        set_voices(synth, voice);
        // Only the frequency is checked, within 0.5 Hz to allow for rounding over 8000 steps.
        render(synth, static_cast<std::size_t>(RATE));
        EXPECT_NEAR(synth.voice(0).frequency, c.after_one_second, 0.5f);
    }
}

// Times that are exact in binary at 1024 samples a second.
TEST(Synth, EnvelopeRunsAttackDecaySustainAndLinearRelease) {
    Synth synth(1024.0f);
    Voice voice = held(Waveform::Pulse, 64.0f, 1.0f);
    voice.level = 0.0f;
    voice.stage = EnvelopeStage::Attack;
    voice.attack = 0.125f;  // 128 samples to full level
    voice.decay = 0.25f;    // from full level down to the sustain in 256 samples
    voice.sustain = 0.5f;
    voice.release = 0.5f;  // a full fall in 512 samples: from 0.5 in 256
    set_voices(synth, voice);

    auto step = [&](int samples) {
        std::vector<float> out(static_cast<std::size_t>(samples));
        synth.render(out.data(), out.size());
        return synth.voice(0);
    };
    Voice v = step(127);
    EXPECT_EQ(v.stage, EnvelopeStage::Attack);
    EXPECT_FLOAT_EQ(v.level, 127.0f / 128.0f);
    // The 128th sample brings the level to exactly 1, and the stage is already Decay when the call
    // returns.
    v = step(1);
    EXPECT_EQ(v.stage, EnvelopeStage::Decay);
    EXPECT_EQ(v.level, 1.0f);
    // Decay falls 1/512 a sample, so 255 samples leave the level 1/512 above sustain and the 256th
    // lands exactly on 0.5.
    v = step(255);
    EXPECT_EQ(v.stage, EnvelopeStage::Decay);
    EXPECT_FLOAT_EQ(v.level, 0.5f + 1.0f / 512.0f);
    v = step(1);
    EXPECT_EQ(v.stage, EnvelopeStage::Sustain);
    EXPECT_EQ(v.level, 0.5f);
    v = step(1000);
    EXPECT_EQ(v.stage, EnvelopeStage::Sustain);  // held while the gate is on
    EXPECT_EQ(v.level, 0.5f);

    synth.access().voice(0).gate = false;
    // The sample that first sees the gate off keeps the level at 0.5, so the fall begins on the
    // sample after it.
    v = step(1);
    EXPECT_EQ(v.stage, EnvelopeStage::Release);  // the renderer moves it on
    EXPECT_EQ(v.level, 0.5f);
    v = step(255);
    // Release falls 1/512 a sample from any level, so from 0.5 it reaches 0 on the 256th sample.
    EXPECT_FLOAT_EQ(v.level, 1.0f / 512.0f);
    v = step(1);
    EXPECT_EQ(v.level, 0.0f);
    v = step(100);
    EXPECT_EQ(v.level, 0.0f);  // and not below
}

TEST(Synth, NoiseSequenceFromTheStartingRegisterIsFixed) {
    // Register values after each clock, from 0x7FFFF8: the feedback is bit 17
    // xor bit 22, so zeros come in until bit 17 has shifted out its one.
    const std::uint32_t expected[] = {
        0x7ffff0, 0x7fffe0, 0x7fffc0, 0x7fff80, 0x7fff00, 0x7ffe00, 0x7ffc00,
        0x7ff800, 0x7ff000, 0x7fe000, 0x7fc000, 0x7f8000, 0x7f0000, 0x7e0000,
        0x7c0000, 0x780001, 0x700003, 0x600007, 0x40000f, 0x00001f, 0x00003e,
        0x00007c, 0x0000f8, 0x0001f0, 0x0003e0, 0x0007c0, 0x000f80, 0x001f00,
    };
    // 500 Hz at 8000: 8 x phase moves by exactly one half a sample, so the
    // register clocks on every second sample.
    Synth synth(RATE);
    set_voices(synth, held(Waveform::Noise, 500.0f, 1.0f));
    float previous = 0.0f;
    for (std::uint32_t value : expected) {
        float out[2];
        synth.render(out, 2);
        const Voice v = synth.voice(0);
        ASSERT_EQ(v.noise_register, value);
        // The low byte maps onto −1 to 1: byte 0 gives −1 and byte 255 gives 1.
        const float sample = static_cast<float>(value & 0xFF) / 127.5f - 1.0f;
        EXPECT_EQ(v.noise_value, sample);
        EXPECT_EQ(out[0], previous);  // held until the next clock
        EXPECT_EQ(out[1], sample);
        previous = sample;
    }
}

TEST(Synth, NoiseClocksAtMostOncePerSample) {
    // 3000 Hz at 8000: the phase moves 3/8 a sample, past three clock points
    // each time, yet the register clocks only when the period wraps: 3
    // clocks in 8 samples.
    Synth synth(RATE);
    set_voices(synth, held(Waveform::Noise, 3000.0f, 1.0f));
    float out[8];
    synth.render(out, 8);
    // Three periods of 3000 Hz fit in 8 samples, and 0x7fffc0 is the third value of the sequence
    // in the test above, so the register clocked exactly three times.
    EXPECT_EQ(synth.voice(0).noise_register, 0x7fffc0u);
}

TEST(Synth, MutedOutputIsSilentAndResumesWhereItStopped) {
    const Voice voice = held(Waveform::Sawtooth, 300.0f, 0.6f);
    Synth reference(RATE);
    Synth muted(RATE);
    set_voices(reference, voice);
    set_voices(muted, voice);
    const auto before = render(reference, 100);
    // reference is never rendered while muted, so it shows what an untouched state produces.
    EXPECT_EQ(render(muted, 100), before);

    const MuteReason reasons[] = {MuteReason::WindowModal, MuteReason::QuitConfirmation,
                                  MuteReason::OptionsOverPlay, MuteReason::LevelMenuOverPlay};
    for (MuteReason reason : reasons) {
        {
            const MutedFor mute(reason);
            EXPECT_TRUE(is_muted(reason));
            EXPECT_TRUE(sound_muted());
            const Voice still = muted.voice(0);
            const auto out = render(muted, 500);
            EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
            // Eight values make four frames of two channels; muted signed output is 0 and unsigned
            // output is 32767, the converted forms of 0.0.
            std::int16_t s16[8];
            muted.render(s16, 4, 2);
            EXPECT_TRUE(std::all_of(std::begin(s16), std::end(s16), [](auto s) { return s == 0; }));
            std::uint16_t u16[4];
            muted.render(u16, 4, 1);
            EXPECT_TRUE(
                std::all_of(std::begin(u16), std::end(u16), [](auto s) { return s == 32767; }));
            // Unchanged phase and level show that muted rendering does not advance the voice.
            EXPECT_EQ(muted.voice(0).phase, still.phase);
            EXPECT_EQ(muted.voice(0).level, still.level);
        }
        EXPECT_FALSE(sound_muted());
        // Unmuted, it goes on exactly as if nothing had happened.
        EXPECT_EQ(render(muted, 100), render(reference, 100));
    }
}

TEST(Synth, ChunkedRenderingMatchesSampleBySample) {
    // A slide, noise in its attack and a triangle with its gate off cover the state each render
    // call carries over between samples.
    Voice a = held(Waveform::Pulse, 331.0f, 0.5f);
    a.slide = 900.0f;
    Voice b = held(Waveform::Noise, 1234.0f, 0.4f);
    b.stage = EnvelopeStage::Attack;
    b.level = 0.0f;
    b.sustain = 0.3f;
    Voice c = held(Waveform::Triangle, 97.0f, 0.9f);
    c.gate = false;
    Synth whole(RATE);
    Synth single(RATE);
    set_voices(whole, a, b, c, 0.5f);
    set_voices(single, a, b, c, 0.5f);
    const auto expected = render(whole, 1000);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        float s;
        single.render(&s, 1);
        ASSERT_EQ(s, expected[i]) << "sample " << i;
    }
}

TEST(Synth, EverySampleGoesIntoEveryChannelInEachFormat) {
    const Voice voice = held(Waveform::Triangle, 440.0f, 0.7f);
    // A new synth for each call, so every format starts from the same state as the mono reference.
    auto fresh = [&] {
        auto synth = std::make_unique<Synth>(RATE);
        set_voices(*synth, voice);
        return synth;
    };
    const auto mono = render(*fresh(), 300);

    std::vector<float> f32(300 * 2);
    // Sizes are in bytes: 600 floats at 2 channels, 900 int16 at 3 channels and 300 uint16 at 1
    // channel each make 300 frames.
    fresh()->fill(SampleFormat::Float32, f32.data(), f32.size() * 4, 2);
    std::vector<std::int16_t> s16(300 * 3);
    fresh()->fill(SampleFormat::Signed16, s16.data(), s16.size() * 2, 3);
    std::vector<std::uint16_t> u16(300 * 1);
    fresh()->fill(SampleFormat::Unsigned16, u16.data(), u16.size() * 2, 1);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        ASSERT_EQ(f32[2 * i], mono[i]);
        ASSERT_EQ(f32[2 * i + 1], mono[i]);
        // Every channel of frame i holds mono sample i, converted by to_signed16.
        for (std::size_t c = 0; c < 3; ++c) ASSERT_EQ(s16[3 * i + c], to_signed16(mono[i]));
        ASSERT_EQ(u16[i], to_unsigned16(mono[i]));
    }
}

TEST(Synth, FillLeavesAPartialFrameSilent) {
    Synth synth(RATE);
    set_voices(synth, held(Waveform::Pulse, 440.0f, 1.0f));
    // Five unsigned samples for stereo: two frames and one spare sample.
    std::uint16_t out[5] = {1, 1, 1, 1, 1};
    // 10 bytes at 4 bytes per stereo frame is two frames with 2 bytes over; the spare sample
    // becomes 32767, silence, rather than staying at 1.
    synth.fill(SampleFormat::Unsigned16, out, sizeof out, 2);
    // Sample 0 of a gain-1 pulse is 1.0, which to_unsigned16 maps to 65535.
    EXPECT_EQ(out[0], 65535);
    EXPECT_EQ(out[1], 65535);
    EXPECT_EQ(out[4], 32767);
}

}  // namespace
}  // namespace zipfoot
