#include "shots/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace zipfoot {
namespace {

TEST(CommandLine, ShotsSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::filesystem::path> folder;
    };
    const Case cases[] = {
        {{"zipfoot"}, std::nullopt},
        {{"zipfoot", "--shots"}, "shots"},
        {{"zipfoot", "--shots", "out/pictures"}, "out/pictures"},
        {{"zipfoot", "--SHOTS", "out"}, std::nullopt},
        {{"zipfoot", "-shots"}, std::nullopt},
        {{"zipfoot", "--fullscreen", "--shots", "a", "--shots", "b"}, "a"},
        {{"zipfoot", "x", "--shots", "--shots"}, "--shots"},
        {{"--shots"}, "shots"},  // the program path counts too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shots_folder(c.arguments), c.folder) << c.arguments.size();
    }
}

}  // namespace
}  // namespace zipfoot
