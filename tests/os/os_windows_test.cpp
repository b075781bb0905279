// Windows-only services: arguments quoted for a new process's command line,
// and folder names that could break out of it.
#include <gtest/gtest.h>
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

#include "os/os.h"
#include "os/os_windows.h"

namespace zipfoot {
namespace {

// Splits a command line by the system's own rules.
std::vector<std::wstring> split_command_line(const std::wstring& line) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> result;
    if (arguments == nullptr) return result;
    for (int i = 0; i < count; ++i) result.emplace_back(arguments[i]);
    LocalFree(arguments);
    return result;
}

TEST(QuoteArgument, SystemSplitterGivesEveryArgumentBackUnchanged) {
    const std::wstring arguments[] = {
        L"",
        L"plain",
        L"C:\\Users\\Zoë Smith\\Documents\\Zipfoot-Custom-Levels\\Export",
        L"C:\\",
        L"trailing backslashes\\\\\\",
        L"\\\\server\\share\\",
        L"a \"quoted\" word",
        L"backslash before quote \\\" and \\\\\"",
        L"tab\tand  spaces",
        L"& | < > ^ % ! ( ) , ; = cmd's specials",
        L"日本語",
    };
    for (const std::wstring& argument : arguments) {
        SCOPED_TRACE(os::narrow(argument));
        const std::wstring line =
            L"program.exe " + os::quote_argument(argument) + L" " + os::quote_argument(L"next");
        const std::vector<std::wstring> split = split_command_line(line);
        ASSERT_EQ(split.size(), 3u);
        EXPECT_EQ(split[1], argument);
        EXPECT_EQ(split[2], L"next");
    }
}

TEST(QuoteArgument, AlwaysQuotes) {
    EXPECT_EQ(os::quote_argument(L"C:\\Games"), L"\"C:\\Games\"");
    EXPECT_EQ(os::quote_argument(L"C:\\"), L"\"C:\\\\\"");
}

TEST(Narrow, GivesUtf8) {
    EXPECT_EQ(os::narrow(L""), "");
    EXPECT_EQ(os::narrow(L"Zürich"), "Z\xc3\xbcrich");
    EXPECT_EQ(os::narrow(L"\U0001F642"), "\xf0\x9f\x99\x82");
}

TEST(OpenFolderWindows, RefusesANameThatCouldEndItsArgument) {
    // Never a real Windows name, but a caller could build one.
    const auto result = os::open_folder(L"C:\\games\" /select,\"C:\\Windows");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, "the folder name holds a quote");
    EXPECT_EQ(os::open_folder(L""), std::optional<std::string>("no folder to open"));
}

}  // namespace
}  // namespace zipfoot
