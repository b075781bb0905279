// File services that standard C++ gives alike on every system.
#include <cerrno>
#include <cstdio>
#include <cstring>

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

std::optional<std::string> write_file(const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes) {
    std::FILE* file = open_file(path, "wb");
    if (file == nullptr) return std::string(std::strerror(errno));
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    const int write_error = written == bytes.size() ? 0 : errno;
    const bool closed = std::fclose(file) == 0;
    if (write_error != 0 || written != bytes.size()) {
        return std::string(write_error != 0 ? std::strerror(write_error) : "short write");
    }
    if (!closed) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace zipfoot::os
