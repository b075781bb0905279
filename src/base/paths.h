// Comparing folder paths as the system names them, without touching the disk.
#pragma once

#include <filesystem>

namespace zipfoot {

// Compares two paths component by component: repeated separators, "." parts
// and a trailing separator make no difference; letter case does.
bool same_folder(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace zipfoot
