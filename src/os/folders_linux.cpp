// Linux side of the user's folders: the XDG base and user directories.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "os/folders.h"
#include "os/os.h"
#include "os/user_dirs.h"

namespace zipfoot::os {
namespace {

namespace fs = std::filesystem;

// A user-dirs.dirs longer than this is not one.
constexpr std::size_t USER_DIRS_LIMIT = 1 << 20;

// An unset variable gives nothing, while a set but empty one gives an empty view; each caller
// decides what empty means.
std::optional<std::string_view> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string_view(value);
}

std::optional<fs::path> home_folder() {
    if (const auto home = environment("HOME"); home && !home->empty()) return fs::path(*home);
    // No HOME: the password database still knows.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    // getpwuid_r can return 0 yet leave result null when the user has no entry; that case, and an
    // entry with no home, both give nothing.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
        result == nullptr || result->pw_dir == nullptr || result->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    return fs::path(result->pw_dir);
}

// Known folders on Windows are only handed out when they exist; the same here.
std::optional<fs::path> existing(std::optional<fs::path> folder) {
    std::error_code error;
    if (!folder || !fs::is_directory(*folder, error)) return std::nullopt;
    return folder;
}

std::optional<fs::path> user_folder(std::string_view key, std::string_view fallback_name) {
    const auto home = home_folder();
    if (!home) return std::nullopt;
    const auto config = xdg_base_folder(environment("XDG_CONFIG_HOME"), home, ".config");
    // With no config folder, or a read that fails, text stays empty and user_dir gets no file text
    // to look in.
    std::optional<std::string_view> text;
    std::variant<std::string, ReadFailure> read = ReadFailure{};
    // Links are followed because user-dirs.dirs belongs to the player and may be a link into their
    // dotfiles.
    if (config) read = read_plain_file(*config / "user-dirs.dirs", USER_DIRS_LIMIT, Links::Follow);
    if (const auto* whole = std::get_if<std::string>(&read)) text = *whole;
    return existing(user_dir(text, key, *home, fallback_name));
}

}  // namespace

std::optional<fs::path> app_data_folder() {
    // home_folder's result is passed on even when empty; xdg_base_folder gets both it and the
    // variable.
    return xdg_base_folder(environment("XDG_DATA_HOME"), home_folder(), ".local/share");
}

std::optional<fs::path> documents_folder() {
    return user_folder("XDG_DOCUMENTS_DIR", "Documents");
}

std::optional<fs::path> downloads_folder() {
    return user_folder("XDG_DOWNLOAD_DIR", "Downloads");
}

}  // namespace zipfoot::os
