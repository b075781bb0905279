// The game's two random generators: the 64-bit xorshift that deals ids,
// orders and seeds, and each level's own 16-bit shift register seeded from it.
#pragma once

#include <cstdint>

namespace zipfoot {

// One draw of the game's generator (shift left 13, right 7, left 17); the
// drawn number is the new state.
constexpr std::uint64_t xorshift_next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// One advance of the level's generator: eight new bits at once, new bit k
// being old bit k + 1 xor old bit k + 6, shifted in from below.
constexpr std::uint16_t lfsr_next(std::uint16_t value) {
    const std::uint16_t bits = static_cast<std::uint16_t>(((value >> 1) ^ (value >> 6)) & 0xFF);
    return static_cast<std::uint16_t>((value << 8) | bits);
}

// Advances the generator in place and returns the new value.
constexpr std::uint16_t lfsr_advance(std::uint16_t& value) {
    value = lfsr_next(value);
    return value;
}

// A level's generator seeded from one draw of the game's: the 16 bits above
// bit 31. Bits 14 and 15 never feed back, so a seed whose low 14 bits are
// all clear would stick at zero; bit 0 is set then.
constexpr std::uint16_t lfsr_seed(std::uint64_t& game_state) {
    auto seed = static_cast<std::uint16_t>(xorshift_next(game_state) >> 32);
    if ((seed & 0x3FFF) == 0) seed |= 1;
    return seed;
}

}  // namespace zipfoot
