// File services that standard C++ gives alike on every system.
#include <random>
#include <string>
#include <system_error>

#include "os/os.h"

namespace zipfoot::os {

namespace {

namespace fs = std::filesystem;
using NativeString = fs::path::string_type;
using NativeChar = NativeString::value_type;

// Temporary names keep this much of the target's name: room enough to
// tell them apart, short enough that the suffix never passes the limit
// of a file name.
constexpr std::size_t TEMPORARY_NAME_KEEPS = 64;

// Drops what a cut left of the last character: UTF-8 continuation bytes
// and their lead.
[[maybe_unused]] void drop_cut_character(std::string& name) {
    while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
        name.pop_back();
    if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
}

// UTF-16: a lone high surrogate.
[[maybe_unused]] void drop_cut_character(std::wstring& name) {
    if (!name.empty() && name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();
}

// The target's name as its temporary files begin, never half a character.
NativeString temporary_stem(const fs::path& target) {
    NativeString name = target.filename().native();
    if (name.size() <= TEMPORARY_NAME_KEEPS) return name;
    name.resize(TEMPORARY_NAME_KEEPS);
    drop_cut_character(name);
    return name;
}

NativeString native_ascii(std::string_view text) {
    return NativeString(text.begin(), text.end());
}

// The one name every save of earlier versions used: "settings.tmp".
fs::path legacy_temporary_name(const fs::path& target) {
    fs::path name = target.filename();
    const fs::path original = name;
    name.replace_extension("tmp");
    if (name == original) name += ".tmp";
    return name;
}

bool is_digit(NativeChar c) {
    return c >= '0' && c <= '9';
}

bool is_lower_hex(NativeChar c) {
    return is_digit(c) || (c >= 'a' && c <= 'f');
}

}  // namespace

std::optional<std::filesystem::path> program_folder() {
    auto path = program_path();
    if (!path || !path->has_parent_path()) return std::nullopt;
    return path->parent_path();
}

std::string path_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::uint32_t random_name_part() {
    // Names, not secrets: the system's randomness when it has some, else the
    // clock, which still differs between two copies.
    try {
        std::random_device device;
        return device();
    } catch (...) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<std::uint32_t>(now ^ (now >> 32));
    }
}

std::filesystem::path temporary_path_for(const std::filesystem::path& path, std::uint64_t process,
                                         std::uint32_t random) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string suffix = "." + std::to_string(process) + "-";
    for (int shift = 28; shift >= 0; shift -= 4) suffix += HEX[(random >> shift) & 0xF];
    suffix += ".tmp";
    return path.parent_path() / fs::path(temporary_stem(path) + native_ascii(suffix));
}

bool is_temporary_of(const std::filesystem::path& name, const std::filesystem::path& target) {
    if (name == legacy_temporary_name(target)) return true;
    const NativeString text = name.native();
    const NativeString stem = temporary_stem(target) + native_ascii(".");
    const NativeString tail = native_ascii(".tmp");
    if (text.size() < stem.size() + tail.size() || text.compare(0, stem.size(), stem) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    // What lies between: the process id, a dash and eight hex digits.
    const NativeString middle = text.substr(stem.size(), text.size() - stem.size() - tail.size());
    const std::size_t dash = middle.find(static_cast<NativeChar>('-'));
    if (dash == 0 || dash == NativeString::npos || middle.size() - dash - 1 != 8) return false;
    for (std::size_t i = 0; i < middle.size(); ++i) {
        if (i < dash ? !is_digit(middle[i]) : i > dash && !is_lower_hex(middle[i])) return false;
    }
    return true;
}

std::size_t remove_stale_temporaries(const std::filesystem::path& target,
                                     std::chrono::seconds age) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const auto now = fs::file_time_type::clock::now();
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator item(folder, error), end; !error && item != end;
         item.increment(error)) {
        const fs::path& path = item->path();
        if (!is_temporary_of(path.filename(), target)) continue;
        std::error_code ignored;
        if (!fs::is_regular_file(fs::symlink_status(path, ignored))) continue;
        const auto changed = fs::last_write_time(path, ignored);
        if (ignored || now - changed < age) continue;
        // Removing a name never follows it: a link swapped in meanwhile
        // goes itself, not what it points to.
        if (fs::remove(path, ignored)) ++removed;
    }
    return removed;
}

}  // namespace zipfoot::os
