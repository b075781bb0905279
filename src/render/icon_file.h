// The window icon as a Windows .ico file, for the executable's resources.
#pragma once

#include <cstdint>
#include <vector>

namespace zipfoot {

// The icon is drawn in 16 by 16 blocks, so these sizes show it exactly.
inline constexpr unsigned ICON_FILE_SIZES[] = {16, 32, 64};

// The window icon at size x size pixels (16, 32 or 64), four bytes each:
// red, green, blue, alpha.
std::vector<std::uint8_t> icon_rgba_at(unsigned size);

// A .ico file holding the icon at every size of ICON_FILE_SIZES.
std::vector<std::uint8_t> icon_file();

}  // namespace zipfoot
