// The sound chip's voice registers and their conversion into synthesiser voices.
#pragma once

#include <array>
#include <cstdint>

#include "sound/synth.h"

namespace zipfoot {

// The chip's clock; its frequency registers count in steps of clock / 2^24.
inline constexpr float PAL_CHIP_CLOCK = 985248.0f;
inline constexpr float NTSC_CHIP_CLOCK = 1022727.0f;

// Bits of the control register.
namespace control {
inline constexpr std::uint8_t Gate = 0x01;
inline constexpr std::uint8_t Triangle = 0x10;
inline constexpr std::uint8_t Sawtooth = 0x20;
inline constexpr std::uint8_t Pulse = 0x40;
inline constexpr std::uint8_t Noise = 0x80;
}  // namespace control

struct VoiceRegisters {
    std::uint16_t frequency = 0;
    std::uint16_t pulse_width = 0;  // 12 bits used
    std::uint8_t control = 0;
    std::uint8_t attack_decay = 0;     // attack high nibble, decay low
    std::uint8_t sustain_release = 0;  // sustain high nibble, release low

    friend bool operator==(const VoiceRegisters&, const VoiceRegisters&) = default;
};

// Envelope times in milliseconds by register nibble, as the chip's data sheet
// gives them; decay and release share a table.
// clang-format off
inline constexpr std::array<int, 16> ATTACK_MS = {
    2, 8, 16, 24, 38, 56, 68, 80, 100, 250, 500, 800, 1000, 3000, 5000, 8000};
inline constexpr std::array<int, 16> DECAY_MS = {
    6, 24, 48, 72, 114, 168, 204, 240, 300, 750, 1500, 2400, 3000, 9000, 15000, 24000};
// clang-format on

// The pitch in Hz of a frequency register value.
float register_frequency(std::uint16_t value, float chip_clock);

// Sets a whole voice from its registers. Only a change of the gate bit
// against `previous_control` starts (attack) or ends (release) a note, so
// notes written with the gate held glide into each other.
void write_voice(Voice& voice, const VoiceRegisters& registers, std::uint8_t previous_control,
                 float chip_clock);

}  // namespace zipfoot
