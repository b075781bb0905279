// Sample format conversion for the audio output.
#include "sound/sample_format.h"

namespace zipfoot {

std::size_t bytes_per_sample(SampleFormat format) {
    switch (format) {
        case SampleFormat::Float32: return 4;
        case SampleFormat::Signed16:
        case SampleFormat::Unsigned16: return 2;
    }
    return 4;
}

// Comparisons are written so that a NaN falls through to the middle value:
// converting it to an integer would be undefined.
std::int16_t to_signed16(float sample) {
    const float scaled = sample * 32767.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    if (!(scaled == scaled)) return 0;
    return static_cast<std::int16_t>(scaled);
}

std::uint16_t to_unsigned16(float sample) {
    const float scaled = (sample * 0.5f + 0.5f) * 65535.0f;
    if (scaled >= 65535.0f) return 65535;
    if (scaled <= 0.0f) return 0;
    if (!(scaled == scaled)) return 32767;
    return static_cast<std::uint16_t>(scaled);
}

}  // namespace zipfoot
