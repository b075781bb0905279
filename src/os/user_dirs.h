// The XDG base and user directories, which stand in on Linux for the
// application-data folder and the Documents and Downloads known folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zipfoot {

// A base directory such as $XDG_DATA_HOME: the variable's value when it is an
// absolute path (relative and empty values are ignored, as the XDG rules ask),
// else home/default_below_home; nothing without a home either.
std::optional<std::filesystem::path> xdg_base_folder(
    std::optional<std::string_view> value, const std::optional<std::filesystem::path>& home,
    const std::filesystem::path& default_below_home);

// The folder a user-dirs.dirs text names for a key such as
// "XDG_DOCUMENTS_DIR": a line KEY="$HOME/sub" or KEY="/absolute", where a
// backslash takes the next character as it is. The last such line wins;
// other lines are skipped. Nothing when no line names the key.
std::optional<std::filesystem::path> find_user_dir(std::string_view dirs_text, std::string_view key,
                                                   const std::filesystem::path& home);

// Documents or Downloads from the user-dirs.dirs text (nothing when the file
// could not be read): the named folder, or home/fallback_name when the file
// names none. A folder set to home itself is the user's way of turning it
// off: nothing.
std::optional<std::filesystem::path> user_dir(std::optional<std::string_view> dirs_text,
                                              std::string_view key,
                                              const std::filesystem::path& home,
                                              std::string_view fallback_name);

}  // namespace zipfoot
