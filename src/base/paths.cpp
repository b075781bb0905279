/*
 * Compares folder paths by their components, skipping empty and "." parts, so "a//b/./" equals
 * "a/b"; ".." and letter case stay significant.
 */
#include "base/paths.h"

#include <vector>

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> components(const fs::path& path) {
    std::vector<fs::path> parts;
    for (const fs::path& part : path) {
        if (part.empty() || part == ".") continue;
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

bool same_folder(const fs::path& a, const fs::path& b) {
    return components(a) == components(b);
}

}  // namespace zipfoot
