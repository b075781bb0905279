// The monkey soak: the real game update driven at full speed by weighted
// random keys, in a working folder of its own, watched for screens it can't
// leave and for a heap that keeps growing.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"

namespace zipfoot::testing {

// The places the monkey is counted into: the eighteen screens, then the
// pause, the quit confirmation and each climb started.
enum class Place : std::uint8_t {
    // 0 to SCREEN_COUNT - 1: the screens, by number
    Paused = SCREEN_COUNT,
    QuitConfirmation,
    ClimbCopper,  // and the five after it: the climbs in Climb's order
    Count = ClimbCopper + 6,
};
inline constexpr std::size_t PLACE_COUNT = static_cast<std::size_t>(Place::Count);
std::string place_name(std::size_t place);
// Whether a full soak must reach the place. The tower-cleared screen comes
// only after a built-in tower's last level is won, which random keys never
// do; the game's flow tests cover it.
bool monkey_reaches(std::size_t place);

struct SoakOptions {
    std::uint64_t ticks = 180'000;
    std::uint64_t seed = 1;
    // A place held this long with keys going is a trap.
    std::uint64_t stuck_ticks = 10'000;
    // The live heap at its highest in the last window may pass the highest
    // of the first window by this much.
    std::uint64_t heap_window = 10'000;
    std::int64_t heap_growth_limit = 2 << 20;
    // Every this many ticks the frame is drawn too.
    std::uint32_t draw_every = 4;
    // No keys at all: for showing that a trap is caught.
    bool idle = false;
};

struct SoakReport {
    std::uint64_t ticks = 0;
    std::array<std::uint64_t, PLACE_COUNT> entered{};  // times each place was entered
    std::optional<std::int64_t> heap_first;            // highest live bytes, first window
    std::optional<std::int64_t> heap_last;             // highest live bytes, last window
    std::size_t files_left = 0;                        // files in the working folder at the end
    std::vector<std::string> failures;
};

// Live bytes on the heap now, where the allocator tells (the sanitizer's
// allocator, or glibc's); nothing elsewhere.
std::optional<std::int64_t> live_heap_bytes();

// Runs the soak in a fresh folder under `work` (removed afterwards when the
// run passed).
SoakReport run_soak(const SoakOptions& options, const std::filesystem::path& work);

}  // namespace zipfoot::testing
