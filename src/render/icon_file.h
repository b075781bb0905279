// The window icon as a Windows .ico file, for the executable's resources.
#pragma once

#include <cstdint>
#include <vector>

namespace zipfoot {

// The icon is drawn in 16 by 16 blocks, so these sizes show it exactly.
inline constexpr unsigned ICON_FILE_SIZES[] = {16, 32, 64};

// The sizes of the desktop's icon themes (hicolor), all exact too.
inline constexpr unsigned THEME_ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

// The window icon at size x size pixels (a multiple of 16, up to 256), four
// bytes each: red, green, blue, alpha. Each pixel takes its block's colour.
std::vector<std::uint8_t> icon_rgba_at(unsigned size);

// A .ico file holding the icon at every size of ICON_FILE_SIZES.
std::vector<std::uint8_t> icon_file();

}  // namespace zipfoot
