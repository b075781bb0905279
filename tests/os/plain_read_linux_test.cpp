// What the game reads: only plain files, a pipe never waited on, and links
// followed only where the caller allows it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "os/os.h"
#include "records/record_file.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

struct ReadCase {
    const char* name;
    // Makes "target" in the folder (and anything it points at).
    std::function<void(const fs::path& folder)> make;
    std::variant<std::string, os::ReadFailure> refusing_links;
    std::variant<std::string, os::ReadFailure> following_links;
};

class PlainRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PlainRead, ReadsOnlyPlainFilesAndLinksWhereAllowed) {
    const ReadCase& c = GetParam();
    const fs::path folder = testing::fresh_temp_folder(std::string("plain_read_") + c.name);
    c.make(folder);
    const fs::path target = folder / "target";
    // Limit 8: "12345678" fits, one more byte does not.
    EXPECT_EQ(os::read_plain_file(target, 8), c.refusing_links);
    EXPECT_EQ(os::read_plain_file(target, 8, os::Links::Follow), c.following_links);
    // The records' reader follows links: a player's settings may live in
    // their dotfiles.
    const auto* text = std::get_if<std::string>(&c.following_links);
    const auto small = read_small_file(target, 8);
    if (text != nullptr) {
        EXPECT_EQ(small, std::optional<std::string>(*text));
    } else {
        EXPECT_FALSE(small.has_value());
    }
}

using os::ReadFailure;

INSTANTIATE_TEST_SUITE_P(
    Files, PlainRead,
    ::testing::Values(
        ReadCase{"plain", [](const fs::path& f) { testing::write_text(f / "target", "12345678"); },
                 std::string("12345678"), std::string("12345678")},
        ReadCase{"empty", [](const fs::path& f) { testing::write_text(f / "target", ""); },
                 std::string(), std::string()},
        ReadCase{"too_big",
                 [](const fs::path& f) { testing::write_text(f / "target", "123456789"); },
                 ReadFailure::TooBig, ReadFailure::TooBig},
        ReadCase{"missing", [](const fs::path&) {}, ReadFailure::NotPlain, ReadFailure::NotPlain},
        ReadCase{"folder", [](const fs::path& f) { fs::create_directory(f / "target"); },
                 ReadFailure::NotPlain, ReadFailure::NotPlain},
        ReadCase{"pipe", [](const fs::path& f) { mkfifo((f / "target").c_str(), 0600); },
                 ReadFailure::NotPlain, ReadFailure::NotPlain},
        ReadCase{"link_to_file",
                 [](const fs::path& f) {
                     testing::write_text(f / "real", "dotfile");
                     fs::create_symlink(f / "real", f / "target");
                 },
                 ReadFailure::NotPlain, std::string("dotfile")},
        // Followed, a link to a pipe still opens without waiting and is refused.
        ReadCase{"link_to_pipe",
                 [](const fs::path& f) {
                     mkfifo((f / "pipe").c_str(), 0600);
                     fs::create_symlink(f / "pipe", f / "target");
                 },
                 ReadFailure::NotPlain, ReadFailure::NotPlain},
        ReadCase{"dangling_link",
                 [](const fs::path& f) { fs::create_symlink(f / "nowhere", f / "target"); },
                 ReadFailure::NotPlain, ReadFailure::NotPlain}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zipfoot
