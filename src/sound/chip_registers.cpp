// Turning chip-style voice registers into synthesiser voice settings.
#include "sound/chip_registers.h"

#include <optional>

namespace zipfoot {

namespace {

// Noise is tested first, so it wins over any other waveform bits; otherwise the highest bit
// decides, so 0x30 (sawtooth and triangle) gives Sawtooth. Below 16 no waveform bit is set, which
// gives nullopt and mutes the voice.
std::optional<Waveform> waveform_of(std::uint8_t control_byte) {
    if (control_byte & control::Noise) return Waveform::Noise;
    if (control_byte >= 64) return Waveform::Pulse;
    if (control_byte >= 32) return Waveform::Sawtooth;
    if (control_byte >= 16) return Waveform::Triangle;
    return std::nullopt;
}

float seconds(int milliseconds) {
    return static_cast<float>(milliseconds) / 1000.0f;
}

}  // namespace

// The register counts in steps of clock / 2^24: 8607 at the PAL clock gives 8607 × 985248 /
// 16777216, about 505.4 Hz.
float register_frequency(std::uint16_t value, float chip_clock) {
    return static_cast<float>(value) * chip_clock / 16777216.0f;
}

void write_voice(Voice& voice, const VoiceRegisters& registers, std::uint8_t previous_control,
                 float chip_clock) {
    const std::uint8_t now = registers.control;
    if (const auto waveform = waveform_of(now)) {
        voice.waveform = *waveform;
        // A zero frequency register mutes the voice even with a waveform set; the end of an effect
        // script relies on this.
        voice.gain = registers.frequency != 0 ? 0.7f : 0.0f;
    } else {
        voice.gain = 0.0f;
    }
    // The 12-bit width becomes a fraction: 2184 gives about 0.533.
    voice.pulse_width = static_cast<float>(registers.pulse_width) / 4096.0f;
    voice.slide = 0.0f;

    voice.attack = seconds(ATTACK_MS[registers.attack_decay >> 4]);
    voice.decay = seconds(DECAY_MS[registers.attack_decay & 0x0F]);
    // The sustain nibble 0-15 maps onto a level of 0-1.
    voice.sustain = static_cast<float>(registers.sustain_release >> 4) / 15.0f;
    voice.release = seconds(DECAY_MS[registers.sustain_release & 0x0F]);

    voice.frequency = register_frequency(registers.frequency, chip_clock);
    if (now & control::Noise) voice.frequency *= 2.0f;

    const bool gate = now & control::Gate;
    const bool was_gated = previous_control & control::Gate;
    // A gate held on or held off leaves gate and stage alone, so a rewrite with an unchanged gate
    // never restarts the envelope.
    if (gate && !was_gated) {
        voice.gate = true;
        voice.stage = EnvelopeStage::Attack;
    } else if (!gate && was_gated) {
        voice.gate = false;
        voice.stage = EnvelopeStage::Release;
    }
}

}  // namespace zipfoot
