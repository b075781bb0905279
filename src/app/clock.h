// The monotonic and wall clocks, in nanoseconds.
#pragma once

#include <chrono>
#include <cstdint>

namespace zipfoot {

inline std::int64_t monotonic_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Nanoseconds since 1970 as a 64-bit value that wraps; 1 before 1970.
inline std::uint64_t wall_clock_seed() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    if (since_epoch.count() < 0) return 1;
    // Seconds and the rest apart, so the product wraps instead of overflowing.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
    const auto rest = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - seconds);
    return static_cast<std::uint64_t>(seconds.count()) * 1'000'000'000u +
           static_cast<std::uint64_t>(rest.count());
}

}  // namespace zipfoot
