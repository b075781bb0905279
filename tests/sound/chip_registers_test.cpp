// Turning chip-style registers into synthesiser voices.
#include "sound/chip_registers.h"

#include <gtest/gtest.h>

namespace zipfoot {
namespace {

// The expected pitches equal register × clock ÷ 16777216, so 8607 at the PAL clock gives about
// 505.4 Hz, the faster NTSC clock lifts the same register to about 524.7 Hz, and 65535 reaches
// about 3848.6 Hz; register 0 gives exactly zero.
TEST(ChipRegisters, FrequencyRegisterFollowsTheChipClock) {
    EXPECT_NEAR(register_frequency(8607, PAL_CHIP_CLOCK), 505.4, 0.05);
    EXPECT_NEAR(register_frequency(8607, NTSC_CHIP_CLOCK), 524.7, 0.05);
    EXPECT_NEAR(register_frequency(65535, PAL_CHIP_CLOCK), 3848.6, 0.05);
    EXPECT_EQ(register_frequency(0, PAL_CHIP_CLOCK), 0.0f);
}

// One control byte and frequency register, with the waveform and gain write_voice must leave on a
// voice that starts out as a sawtooth.
struct WaveformCase {
    std::uint8_t control;
    std::uint16_t frequency;
    Waveform waveform;
    float gain;
};

// The cases rank the waveform bits: noise 0x80 over pulse 0x40 over sawtooth 0x20 over triangle
// 0x10, as 0xF1, 0x51 and 0x31 show, and the gate bit 0x01 plays no part; gain is 0.7 only when
// some waveform bit is set and the frequency is non-zero.
TEST(ChipRegisters, ControlByteChoosesTheWaveformAndGain) {
    const WaveformCase cases[] = {
        {0x41, 8607, Waveform::Pulse, 0.7f},
        {0x40, 8607, Waveform::Pulse, 0.7f},  // gate off still sounds in release
        {0x11, 8607, Waveform::Triangle, 0.7f},
        {0x21, 8607, Waveform::Sawtooth, 0.7f},
        {0x81, 8607, Waveform::Noise, 0.7f},
        {0x51, 8607, Waveform::Pulse, 0.7f},  // 64 or more is the pulse
        {0x31, 8607, Waveform::Sawtooth, 0.7f},
        {0xF1, 8607, Waveform::Noise, 0.7f},     // the noise bit wins
        {0x41, 0, Waveform::Pulse, 0.0f},        // no frequency, no sound
        {0x01, 8607, Waveform::Sawtooth, 0.0f},  // no waveform: it stays, silent
        {0x00, 8607, Waveform::Sawtooth, 0.0f},
    };
    for (const WaveformCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.control));
        // Starting as a sawtooth lets a control byte with no waveform bit show that the old
        // waveform is kept, not reset.
        Voice voice;
        voice.waveform = Waveform::Sawtooth;
        VoiceRegisters regs;
        regs.control = c.control;
        regs.frequency = c.frequency;
        write_voice(voice, regs, 0, PAL_CHIP_CLOCK);
        EXPECT_EQ(voice.waveform, c.waveform);
        EXPECT_EQ(voice.gain, c.gain);
    }
}

// Renderer-owned fields get odd values first, so the test can show that write_voice zeroes the
// slide but keeps level, phase and noise state.
TEST(ChipRegisters, RegistersSetPitchPulseAndEnvelope) {
    Voice voice;
    voice.slide = 50.0f;
    voice.level = 0.3f;
    voice.phase = 0.6f;
    voice.noise_register = 12345;
    VoiceRegisters regs;
    regs.frequency = 8607;
    regs.pulse_width = 0x666;
    regs.control = 0x41;
    regs.attack_decay = 0x1a;
    regs.sustain_release = 0x5c;
    // Previous control equals the new one, so no gate edge is involved. 0x666 is 1638 of 4096,
    // hence 0.39990234; attack/decay 0x1a picks attack nibble 1 (8 ms) and decay nibble 10 (1.5
    // s); sustain/release 0x5c gives sustain 5 of 15 and release nibble 12 (3 s), read from the
    // decay table.
    write_voice(voice, regs, 0x41, PAL_CHIP_CLOCK);
    EXPECT_NEAR(voice.frequency, 505.44f, 0.01f);
    EXPECT_FLOAT_EQ(voice.pulse_width, 0.39990234f);
    EXPECT_EQ(voice.slide, 0.0f);
    EXPECT_FLOAT_EQ(voice.attack, 0.008f);
    EXPECT_FLOAT_EQ(voice.decay, 1.5f);
    EXPECT_FLOAT_EQ(voice.sustain, 5.0f / 15.0f);
    EXPECT_FLOAT_EQ(voice.release, 3.0f);
    // What the renderer owns stays.
    EXPECT_EQ(voice.level, 0.3f);
    EXPECT_EQ(voice.phase, 0.6f);
    EXPECT_EQ(voice.noise_register, 12345u);

    regs.control = 0x81;
    write_voice(voice, regs, 0x41, PAL_CHIP_CLOCK);
    EXPECT_NEAR(voice.frequency, 2.0f * 505.44f, 0.02f);  // noise runs an octave up
}

TEST(ChipRegisters, EveryNibbleMapsThroughTheTables) {
    for (int nibble = 0; nibble < 16; ++nibble) {
        Voice voice;
        VoiceRegisters regs;
        regs.control = 0x41;
        // Attack and decay walk the tables in opposite directions, nibble and 15 − nibble, so one
        // loop covers every entry of both; release reads the decay table rather than a table of
        // its own.
        regs.attack_decay = static_cast<std::uint8_t>(nibble << 4 | (15 - nibble));
        regs.sustain_release = static_cast<std::uint8_t>(nibble << 4 | nibble);
        write_voice(voice, regs, 0, PAL_CHIP_CLOCK);
        EXPECT_FLOAT_EQ(voice.attack, ATTACK_MS[nibble] / 1000.0f);
        EXPECT_FLOAT_EQ(voice.decay, DECAY_MS[15 - nibble] / 1000.0f);
        EXPECT_FLOAT_EQ(voice.sustain, nibble / 15.0f);
        EXPECT_FLOAT_EQ(voice.release, DECAY_MS[nibble] / 1000.0f);
    }
    EXPECT_EQ(ATTACK_MS[0], 2);
    EXPECT_EQ(ATTACK_MS[15], 8000);
    EXPECT_EQ(DECAY_MS[0], 6);
    EXPECT_EQ(DECAY_MS[15], 24000);
}

// The third argument of write_voice is the control byte written before; only a change of bit 0
// between it and the new byte touches gate and stage.
TEST(ChipRegisters, OnlyGateEdgesStartOrEndANote) {
    struct Case {
        std::uint8_t previous, now;
        bool gate;
        EnvelopeStage stage;
    };
    // The voice comes in gated and decaying, so unchanged fields show.
    const Case cases[] = {
        {0x40, 0x41, true, EnvelopeStage::Attack},    // rising edge
        {0x41, 0x40, false, EnvelopeStage::Release},  // falling edge
        {0x41, 0x41, true, EnvelopeStage::Decay},     // held: the notes glide
        {0x40, 0x40, true, EnvelopeStage::Decay},     // no edge: left alone
        {0x01, 0x00, false, EnvelopeStage::Release},
    };
    for (const Case& c : cases) {
        // The trace packs both bytes into one number, previous × 256 + now, so 0x41 then 0x40
        // shows as 16704.
        SCOPED_TRACE(static_cast<int>(c.previous) * 256 + c.now);
        Voice voice;
        voice.gate = true;
        voice.stage = EnvelopeStage::Decay;
        VoiceRegisters regs;
        regs.frequency = 1000;
        regs.control = c.now;
        write_voice(voice, regs, c.previous, PAL_CHIP_CLOCK);
        EXPECT_EQ(voice.gate, c.gate);
        EXPECT_EQ(voice.stage, c.stage);
    }
}

}  // namespace
}  // namespace zipfoot
