// The command line both level tools take: a folder for their pictures and
// recordings, and --only N for one level of the table (counted from 1).
#pragma once

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zipfoot::tools {

struct ToolArgs {
    std::optional<std::filesystem::path> folder;
    std::optional<std::size_t> only;
    bool help = false;
};

// The arguments in any order, or a message saying what is wrong: an option
// the tools don't know, a level number that isn't one, a second folder.
inline std::optional<ToolArgs> parse_tool_args(int argc, char** argv, std::string& error) {
    ToolArgs args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            args.help = true;
        } else if (arg == "--only") {
            const std::string_view number = i + 1 < argc ? argv[++i] : "";
            std::size_t n = 0;
            const auto [end, fault] =
                std::from_chars(number.data(), number.data() + number.size(), n);
            if (fault != std::errc{} || end != number.data() + number.size() || n == 0) {
                error = "--only needs a level number from 1, not \"" + std::string(number) + "\"";
                return std::nullopt;
            }
            args.only = n;
        } else if (arg.starts_with("-")) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else if (args.folder) {
            error = "one folder only, not also " + std::string(arg);
            return std::nullopt;
        } else {
            args.folder = std::filesystem::path(arg);
        }
    }
    return args;
}

}  // namespace zipfoot::tools
