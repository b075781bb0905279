/*
 * Checks the tool argument parser: each case builds an argv, parses it and looks at the folder,
 * the level number and the help flag, or at the exact fault text written when the words are
 * refused.
 */
#include "tool_args.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace zipfoot {
namespace {

// texts owns the strings for the whole call, so the pointers in argv stay valid; "tool" takes the
// first slot, where a program name would be.
std::optional<tools::ToolArgs> parsed(std::initializer_list<const char*> words,
                                      std::string& fault) {
    std::vector<std::string> texts{"tool"};
    texts.insert(texts.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    return tools::parse_tool_args(static_cast<int>(argv.size()), argv.data(), fault);
}

TEST(ToolArgs, TakesAFolderAndALevelInEitherOrder) {
    // The same three words in both orders must give the same folder and level.
    for (const auto& words : {std::initializer_list<const char*>{"out", "--only", "7"},
                              std::initializer_list<const char*>{"--only", "7", "out"}}) {
        std::string fault;
        const auto args = parsed(words, fault);
        ASSERT_TRUE(args) << fault;
        EXPECT_EQ(args->folder, std::filesystem::path("out"));
        EXPECT_EQ(args->only, 7u);
        EXPECT_FALSE(args->help);
    }
}

TEST(ToolArgs, HelpIsAskedForNotAFolder) {
    std::string fault;
    const auto args = parsed({"--help"}, fault);
    ASSERT_TRUE(args);
    EXPECT_TRUE(args->help);
    EXPECT_FALSE(args->folder);
}

TEST(ToolArgs, RefusesWhatIsNotAnArgument) {
    struct Case {
        std::initializer_list<const char*> words;
        const char* fault;
    };
    // An option with nothing after it is reported with an empty quoted value, and 0, trailing
    // letters and a minus sign are refused alike.
    const Case cases[] = {
        {{"--only"}, "--only needs a level number from 1, not \"\""},
        {{"--only", "0"}, "--only needs a level number from 1, not \"0\""},
        {{"--only", "7x"}, "--only needs a level number from 1, not \"7x\""},
        {{"--only", "-3"}, "--only needs a level number from 1, not \"-3\""},
        {{"--verbose"}, "unknown option --verbose"},
        {{"a", "b"}, "one folder only, not also b"},
    };
    for (const Case& c : cases) {
        std::string fault;
        EXPECT_FALSE(parsed(c.words, fault));
        EXPECT_EQ(fault, c.fault);
    }
}

}  // namespace
}  // namespace zipfoot
