// Fuzz target: the reader of user-dirs.dirs on any bytes, for the keys the
// game asks for.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/check.h"
#include "os/user_dirs.h"

using namespace zipfoot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path home = "/home/player";
    for (const std::string_view key : {"XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR"}) {
        const auto named = find_user_dir(text, key, home);
        // Only absolute folders are taken: a relative one would depend on
        // where the game was started from.
        if (named) check(named->is_absolute(), "a relative folder taken from user-dirs.dirs");
        const auto chosen = user_dir(text, key, home, "Documents");
        if (chosen) check(chosen->is_absolute(), "a relative user folder");
        if (!named) check(chosen == home / "Documents", "no line, yet not the fallback folder");
        if (chosen) check(*chosen != home, "home itself taken as a user folder");
    }
    return 0;
}
