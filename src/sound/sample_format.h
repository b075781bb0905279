// The sample formats the audio output writes, and the conversion to each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zipfoot {

enum class SampleFormat : std::uint8_t { Float32, Signed16, Unsigned16 };

std::size_t bytes_per_sample(SampleFormat format);

// A sample in -1..1 as signed 16-bit: x 32767, clamped, truncated towards zero.
std::int16_t to_signed16(float sample);

// A sample in -1..1 as unsigned 16-bit around 32767: clamped, truncated.
std::uint16_t to_unsigned16(float sample);

}  // namespace zipfoot
