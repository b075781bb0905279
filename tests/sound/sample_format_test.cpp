// Converting rendered samples into the output device's formats.
#include "sound/sample_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zipfoot {
namespace {

struct ConversionCase {
    float sample;
    std::int16_t signed16;
    std::uint16_t unsigned16;
};

TEST(SampleFormat, ConvertsScalesClampsAndTruncates) {
    const ConversionCase cases[] = {
        {0.0f, 0, 32767},  // 32767.5 truncated
        {1.0f, 32767, 65535},
        {-1.0f, -32767, 0},      // the signed scale is symmetric
        {0.5f, 16383, 49151},    // 16383.5 and 49151.25 truncated
        {-0.5f, -16383, 16383},  // towards zero, not down
        {0.25f, 8191, 40959},    // 8191.75 and 40959.375
        {1e-5f, 0, 32767},
        {-1e-5f, 0, 32767},    // -0.33 truncates to 0; 32767.17 to 32767
        {2.0f, 32767, 65535},  // clamped
        {-2.0f, -32768, 0},    // clamped to the signed minimum
        {std::numeric_limits<float>::infinity(), 32767, 65535},
        {-std::numeric_limits<float>::infinity(), -32768, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        EXPECT_EQ(to_signed16(c.sample), c.signed16);
        EXPECT_EQ(to_unsigned16(c.sample), c.unsigned16);
    }
}

TEST(SampleFormat, NotANumberBecomesTheMiddle) {
    const float nan = std::nanf("");
    EXPECT_EQ(to_signed16(nan), 0);
    EXPECT_EQ(to_unsigned16(nan), 32767);
}

TEST(SampleFormat, SampleSizes) {
    EXPECT_EQ(bytes_per_sample(SampleFormat::Float32), 4u);
    EXPECT_EQ(bytes_per_sample(SampleFormat::Signed16), 2u);
    EXPECT_EQ(bytes_per_sample(SampleFormat::Unsigned16), 2u);
}

}  // namespace
}  // namespace zipfoot
