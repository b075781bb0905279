// Fuzz target: the command line as any arguments (the bytes split at each
// zero byte), read for the screenshot run, --record, --replay and a level file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/check.h"
#include "shots/command_line.h"

using namespace zipfoot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    // The first "--shots" as the last argument writes into "shots"; the
    // folder is never empty.
    const auto folder = shots_folder(arguments);
    const auto first = std::find(arguments.begin(), arguments.end(), "--shots");
    check(folder.has_value() == (first != arguments.end()), "--shots missed or imagined");
    if (first != arguments.end() && first + 1 == arguments.end()) {
        check(*folder == "shots", "the default folder");
    }
    // A level file is a name, never a switch.
    const auto level = level_file_argument(arguments);
    if (const auto* file = std::get_if<std::optional<std::filesystem::path>>(&level);
        file && *file) {
        check(!(*file)->empty(), "an empty level file name taken");
        check(!(*file)->u8string().starts_with(u8"-"), "a switch taken for a level file");
    }
    const auto run = game_run(arguments);
    if (const auto* message = std::get_if<std::string>(&run)) {
        check(!message->empty(), "an empty command-line message");
        return 0;
    }
    const GameRun& chosen = std::get<GameRun>(run);
    check(!(chosen.record && chosen.replay), "recording and replaying at once");
    for (const auto& file : {chosen.record, chosen.replay}) {
        if (!file) continue;
        check(!file->empty(), "an empty file name taken");
        check(!file->u8string().starts_with(u8"--"), "a switch taken for a file name");
    }
    return 0;
}
