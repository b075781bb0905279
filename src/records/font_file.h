// The character ROM a player may lay beside the program: "chargen.bin".
#pragma once

#include <filesystem>

#include "vic/font.h"

namespace zipfoot {

// Reads "chargen.bin" from the running program's folder; any problem (no
// such file, unreadable, a size other than 2048 or 4096) gives the built-in
// font, silently.
Font load_font();
// The same rule for a given file.
Font load_font_file(const std::filesystem::path& path);

}  // namespace zipfoot
