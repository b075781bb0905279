// Reading the command line: the screenshot run or the game.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zipfoot {

// The output folder when the arguments (the program's own path first)
// hold "--shots": the argument after it, else "shots". Nothing otherwise:
// the game starts, and every other argument is ignored.
std::optional<std::filesystem::path> shots_folder(std::span<const std::string> arguments);

}  // namespace zipfoot
