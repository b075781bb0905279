// The program's icon: the hero on a walkway, for the window and the
// executable file.
#pragma once

#include <cstdint>
#include <vector>

namespace zipfoot {

// The icon is drawn in 16 by 16 blocks, so these sizes show it exactly.
inline constexpr unsigned WINDOW_ICON_SIZE = 64;
inline constexpr unsigned ICON_FILE_SIZES[] = {16, 32, 64};

// size x size pixels, rows from the top, 4 bytes each: R, G, B, A (0 or 255).
// size is 16, 32 or 64.
std::vector<std::uint8_t> window_icon_rgba(unsigned size = WINDOW_ICON_SIZE);

// A Windows .ico file holding the icon at every size of ICON_FILE_SIZES.
std::vector<std::uint8_t> icon_file();

}  // namespace zipfoot
