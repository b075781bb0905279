// Reading the command line: the screenshot run or the game.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace zipfoot {

// The output folder when the arguments (the program's own path first)
// hold "--shots": the argument after it, else "shots". Nothing otherwise:
// the game starts.
std::optional<std::filesystem::path> shots_folder(std::span<const std::string> arguments);

// A game recorded into a file as it is played, or a recording played back.
struct GameRun {
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;

    bool operator==(const GameRun&) const = default;
};

// "--record FILE" and "--replay FILE", each at most once and not together;
// "--shots" and the argument after it are the screenshot run's, and other
// arguments that are no option are ignored. A message when an option is
// one the game does not know (any other argument starting with "-"), a
// switch has no file after it (an argument starting with "--" is taken for a
// switch, not a file) or the switches clash.
std::variant<GameRun, std::string> game_run(std::span<const std::string> arguments);

// The level file the game is started with (by a double-click on it, or
// "zipfoot FILE.zipfoot"): the first argument after the program's path that
// is neither a switch (it starts with "-") nor the name after "--shots",
// "--record" or "--replay". Nothing when there is none; a message when
// there is one and the game is also recorded or replayed, since a
// recording starts on the title screen.
std::variant<std::optional<std::filesystem::path>, std::string> level_file_argument(
    std::span<const std::string> arguments);

}  // namespace zipfoot
