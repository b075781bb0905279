// Reading the command line: the screenshot run or the game.
#include "shots/command_line.h"

#include <algorithm>

namespace zipfoot {

std::optional<std::filesystem::path> shots_folder(std::span<const std::string> arguments) {
    const auto found = std::find(arguments.begin(), arguments.end(), "--shots");
    if (found == arguments.end()) return std::nullopt;
    if (found + 1 == arguments.end()) return std::filesystem::path("shots");
    const std::string& folder = *(found + 1);
    return std::filesystem::path(std::u8string(folder.begin(), folder.end()));
}

}  // namespace zipfoot
