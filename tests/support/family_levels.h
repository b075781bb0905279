// Small test levels, one per family of robots, foes, weapons and extras: a
// floor, two walkways and a top walkway with ladders between them, a few
// bombs, and the family's group.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "level/compile.h"
#include "play/play_state.h"

namespace zipfoot::testing {

enum class Family : std::uint8_t {
    PlainRobots,
    Patrol,
    Barrels,
    Dragons,
    Gunmen,
    Hunting,
    Gun,  // and saucers
    Sparks,
    Clones,
    PathMovers,
    BouncingMovers,
    RunningBombs,
    BuildSite,
    BombSprites,  // and treasure
    BonusBox,
    Vanishing,
    Dark,
};

struct FamilyCase {
    Family family;
    std::string_view name;  // lower case, for picture files
};

// Every family, in the order above.
std::span<const FamilyCase> family_cases();

// The family's test level, compiled once; the hero starts at (156, 164) on
// the floor.
const CompiledLevel& family_level(Family family);

// The family's level started, its generator seeded from the game's; the darts
// stand still.
PlayState start_family(Family family, std::uint64_t& rng);

// The keys a scripted run holds on frame f: a walk to and fro with a jump now
// and then, or the family's weapon fired.
Controls family_script(Family family, int frame);

// A family's level played by its script at the default speed 30, the darts
// standing still; on the families that answer defusals, a few bombs are
// defused along the way.
struct FamilyRun {
    explicit FamilyRun(Family family, std::uint64_t seed = 7);
    // One frame; its events.
    PlayEvents advance();
    void advance(int frames);
    // Frames until one raises the event; false when none did within max.
    bool advance_until(EventCode code, int max_frames);

    Family family;
    std::uint64_t rng;
    PlayState state;
    int frame = 0;
};

}  // namespace zipfoot::testing
