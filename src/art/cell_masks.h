// Which character cells of the play area show: what play decides (holes
// bitten, pieces gone) and the play screen paints over.
#pragma once

#include <array>
#include <cstdint>

namespace zipfoot {

// One 40-bit mask per play-area character row; bit c clear paints column c
// in the background colour.
using CellMasks = std::array<std::uint64_t, 23>;

}  // namespace zipfoot
