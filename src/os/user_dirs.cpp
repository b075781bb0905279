// The XDG base and user directories, which stand in on Linux for the
// application-data folder and the Documents and Downloads known folders.
#include "os/user_dirs.h"

#include <string>

#include "base/paths.h"
#include "base/text_lines.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Moves the view past leading spaces and tabs only; other whitespace stays.
void skip_blanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}

// Consumes expected from the front on a match; on a mismatch text is left as it was.
bool take(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// The folder one line names for the key, if it is such a line.
std::optional<fs::path> parse_line(std::string_view line, std::string_view key,
                                   const fs::path& home) {
    skip_blanks(line);
    if (!take(line, key)) return std::nullopt;
    skip_blanks(line);
    if (!take(line, "=")) return std::nullopt;
    skip_blanks(line);
    if (!take(line, "\"")) return std::nullopt;
    // Both "$HOME/…" and a bare "$HOME" closed by its quote count as below home; any other value
    // must start with a slash.
    const bool below_home = line.starts_with("$HOME/") || line.starts_with("$HOME\"");
    if (below_home) {
        // Drops only the five characters of $HOME, so the slash or closing quote stays for the
        // loop below.
        line.remove_prefix(5);
    } else if (!line.starts_with("/")) {
        return std::nullopt;
    }
    std::string value;
    for (;;) {
        // A line whose quote never closes names nothing, so find_user_dir skips it.
        if (line.empty()) return std::nullopt;  // no closing quote
        char c = line.front();
        line.remove_prefix(1);
        if (c == '"') break;
        // A backslash as the last character is kept as itself.
        if (c == '\\' && !line.empty()) {
            c = line.front();
            line.remove_prefix(1);
        }
        value += c;
    }
    if (!below_home) return fs::path(value);
    // Leading slashes are stripped so home / rest appends instead of replacing home: "$HOME/Docs"
    // gives value "/Docs", rest "Docs", so home/Docs; "$HOME" gives home.
    std::string_view rest = value;
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
    return rest.empty() ? home : home / rest;
}

}  // namespace

std::optional<fs::path> xdg_base_folder(std::optional<std::string_view> value,
                                        const std::optional<fs::path>& home,
                                        const fs::path& default_below_home) {
    if (value && !value->empty()) {
        fs::path path(*value);
        if (path.is_absolute()) return path;
    }
    if (!home || home->empty()) return std::nullopt;
    return *home / default_below_home;
}

std::optional<fs::path> find_user_dir(std::string_view dirs_text, std::string_view key,
                                      const fs::path& home) {
    std::optional<fs::path> found;
    // Each match overwrites found, so a later line for the key beats an earlier one.
    for (const std::string_view line : split_lines(dirs_text)) {
        if (auto folder = parse_line(line, key, home)) found = std::move(folder);
    }
    return found;
}

std::optional<fs::path> user_dir(std::optional<std::string_view> dirs_text, std::string_view key,
                                 const fs::path& home, std::string_view fallback_name) {
    std::optional<fs::path> named;
    if (dirs_text) named = find_user_dir(*dirs_text, key, home);
    // Covers both an unreadable file and a file that names no folder for the key.
    if (!named) return home / fallback_name;
    if (same_folder(*named, home)) return std::nullopt;
    return named;
}

}  // namespace zipfoot
