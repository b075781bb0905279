// File services that standard C++ gives alike on every system.
#include <string>

#include "os/os.h"

namespace zipfoot::os {

std::optional<std::filesystem::path> program_folder() {
    auto path = program_path();
    if (!path || !path->has_parent_path()) return std::nullopt;
    return path->parent_path();
}

std::string path_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path temporary_path_for(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary.replace_extension("tmp");
    // A file that is itself named *.tmp still gets a name of its own.
    if (temporary == path) temporary += ".tmp";
    return temporary;
}

}  // namespace zipfoot::os
