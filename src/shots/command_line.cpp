// Reading the command line: the screenshot run or the game.
#include "shots/command_line.h"

#include <algorithm>

#include "records/record_text.h"

namespace zipfoot {
namespace {

std::filesystem::path path_of(const std::string& argument) {
    // The argument's bytes are taken as UTF-8, so a non-ASCII file name is read as UTF-8 whatever
    // the locale.
    return std::filesystem::path(std::u8string(argument.begin(), argument.end()));
}

}  // namespace

std::optional<std::filesystem::path> shots_folder(std::span<const std::string> arguments) {
    // The word after the first "--shots" is taken as the folder even if it starts with "-".
    const auto found = std::find(arguments.begin(), arguments.end(), "--shots");
    if (found == arguments.end()) return std::nullopt;
    if (found + 1 == arguments.end()) return std::filesystem::path("shots");
    return path_of(*(found + 1));
}

std::variant<GameRun, std::string> game_run(std::span<const std::string> arguments) {
    GameRun run;
    // The search starts at 1, skipping the program's own path.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--shots") {
            // Stepping past the end here is harmless, because the loop test ends the loop.
            ++i;  // its folder, whatever it is called
            continue;
        }
        // A mistyped switch must not start a game that writes the player's
        // files as if nothing had been asked.
        if (argument != "--record" && argument != "--replay") {
            // Arguments not starting with "-", such as a level file, pass through.
            if (argument.starts_with("-")) return "unknown option " + printable_excerpt(argument);
            continue;
        }
        auto& file = argument == "--record" ? run.record : run.replay;
        if (file) return argument + " is given twice";
        // A file name may start with a single "-". Only "--" marks the next switch.
        if (i + 1 == arguments.size() || arguments[i + 1].empty() ||
            arguments[i + 1].starts_with("--")) {
            return argument + " needs the name of a file after it";
        }
        file = path_of(arguments[++i]);
    }
    if (run.record && run.replay)
        return std::string("--record and --replay can't be used together");
    return run;
}

std::variant<std::optional<std::filesystem::path>, std::string> level_file_argument(
    std::span<const std::string> arguments) {
    std::optional<std::filesystem::path> level;
    bool recorded = false;
    // The words after the switches are skipped exactly as game_run skips them, so no argument is
    // taken both as a switch's file and as a level.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--shots") {
            ++i;  // the screenshot folder
            continue;
        }
        if (argument == "--record" || argument == "--replay") {
            recorded = true;
            // Its file, read as game_run reads it.
            if (i + 1 < arguments.size() && !arguments[i + 1].empty() &&
                !arguments[i + 1].starts_with("--")) {
                ++i;
            }
            continue;
        }
        // Only the first free argument is taken; later ones are ignored.
        if (argument.empty() || argument.starts_with("-") || level) continue;
        level = path_of(argument);
    }
    if (level && recorded) {
        return std::string("a level file can't be opened while a game is recorded or replayed");
    }
    return level;
}

}  // namespace zipfoot
