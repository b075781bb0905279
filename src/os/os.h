// What the core asks of the operating system; one implementation per system.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace zipfoot::os {

// Full path of the running program, when the system tells it.
std::optional<std::filesystem::path> program_path();
// The folder that holds the running program.
std::optional<std::filesystem::path> program_folder();

// A path as UTF-8 text, for messages.
std::string path_text(const std::filesystem::path& path);

// std::fopen for a path that may hold any characters (wide on Windows).
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// Why read_plain_file gave no bytes.
enum class ReadFailure : std::uint8_t {
    NotPlain,  // missing, not a plain file (a folder, a pipe, a link), or no size
    TooBig,    // longer than the limit, or grew past it while being read
    Failed,    // opened but the bytes could not be read
};

// Whether a read goes through a link. Files that came from elsewhere (levels)
// are never read through one; the player's own config may be a link into
// their dotfiles.
enum class Links : std::uint8_t { Refuse, Follow };

// The whole of a plain file of at most `limit` bytes. The file is opened
// first and then checked, so nothing but a plain file is read and a pipe or
// device of that name, even one swapped in a moment before, can't hang the
// game; at most limit + 1 bytes are ever held.
std::variant<std::string, ReadFailure> read_plain_file(const std::filesystem::path& path,
                                                       std::size_t limit,
                                                       Links links = Links::Refuse);

// Writes the bytes so that a crash, a kill or a full disk never leaves half
// a file, and two saves at once never mix: into a temporary file of this
// save's own beside the target (temporary_path_for), made anew and never
// over anything that exists or through a link, flushed to the disk, then
// renamed over the target. A pipe or a link in the way can neither hang the
// game nor redirect the write. On failure the old target stays whole and the
// temporary file is removed; the result is the system's error text.
std::optional<std::string> write_file_safely(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes);

// Whether new files can be made in the folder: creates an empty file there
// under a name of its own that starts with `prefix` (never over anything
// that exists, never through a link) and removes that one file again.
// Nothing else in the folder is touched.
bool can_create_files_in(const std::filesystem::path& folder, std::string_view prefix);

// This process's id, and a random number for names no other save takes.
std::uint64_t process_id();
std::uint32_t random_name_part();

// A temporary file for a save of the target: the target's name (cut to its
// first 64 characters), the process id and the random part, as in
// "settings.txt.4242-0123abcd.tmp".
std::filesystem::path temporary_path_for(const std::filesystem::path& path, std::uint64_t process,
                                         std::uint32_t random);

// Whether a name in the target's folder is one of the target's temporary
// files: one temporary_path_for makes, or the one name that earlier versions
// of the game used for every save ("settings.tmp" for "settings.txt").
bool is_temporary_of(const std::filesystem::path& name, const std::filesystem::path& target);

// Removes the target's temporary files that saves cut short (a kill, a
// crash) left behind. Only plain files go, never a link, a folder or a
// pipe, and only those last changed at least `age` ago: a save takes far
// less, so no save of another running copy is touched. How many went.
std::size_t remove_stale_temporaries(const std::filesystem::path& target,
                                     std::chrono::seconds age = std::chrono::minutes(1));

// A new folder in the parent, named the prefix and a random part, made by
// this call: never a folder that was there, never through a link of that
// name. The system's error text when none can be made.
std::variant<std::filesystem::path, std::string> make_unique_folder(
    const std::filesystem::path& parent, std::string_view prefix);

// Shows the folder in the system's file manager (explorer on Windows, the
// desktop's through xdg-open on Linux) and returns without waiting for it;
// nothing once the file manager has started, else why it could not start.
std::optional<std::string> open_folder(const std::filesystem::path& folder);

}  // namespace zipfoot::os
