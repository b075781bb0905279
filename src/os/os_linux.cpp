// Linux side of the operating-system services.
#include <unistd.h>

#include <array>

#include "os/os.h"

namespace zipfoot::os {

std::optional<std::filesystem::path> program_path() {
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return std::nullopt;
    return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

}  // namespace zipfoot::os
