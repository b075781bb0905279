// The custom levels on disk: one ".zipfoot" file each in the levels folder
// and the backup folder. Which files count, loading them, naming, safe
// writes, save, export, copy, delete and new identities. A level is known by
// its id, never by its file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "custom/level_file.h"
#include "os/file_stamps.h"
#include "records/data_folders.h"

namespace zipfoot {

// A level file is never longer than this.
inline constexpr std::size_t LEVEL_FILE_LIMIT = 65536;

using StoreMessage = std::optional<std::string>;

// True when the file name's extension is "zipfoot" in any case; a name whose
// only dot is its first character has none.
bool has_level_extension(os::NativeNameView file_name);

// Plain files (not folders, not links) of the folder whose extension is
// "zipfoot" in any case, in the order the system lists them; nothing for a
// folder that can't be read.
std::vector<std::filesystem::path> list_level_files(const std::filesystem::path& folder);

// The bytes of a file that may be a level: at most LEVEL_FILE_LIMIT bytes of
// valid UTF-8. Otherwise `fault` says why: "CAN'T READ IT", "TOO BIG TO BE A
// LEVEL" or "NOT A TEXT FILE".
struct LevelBytes {
    std::string bytes;
    std::string fault;
};
LevelBytes read_level_bytes(const std::filesystem::path& path);

// The file read as a level, checks included, or why it can't be one.
std::variant<LevelFile, std::string> read_level_file(const std::filesystem::path& path);

// The name of a file as text, whatever the system's characters.
std::string file_name_text(const std::filesystem::path& path);
// A Windows file name's UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16_text(std::u16string_view name);
// A file name as the lists show it: capitals, and a space for every
// character outside "!" to "~". Lists of files are sorted by it.
std::string shown_file_name(std::string_view name);

// Where levels are kept: the levels folder, and the backup folder when it
// is another place. Both are always read, whichever was written to last.
std::vector<std::filesystem::path> level_folders_of(const LevelFolders& folders);

// A file of the folders that is not in the list, and why: it is no level,
// or another file holds its level.
struct LevelFault {
    std::filesystem::path path;
    std::string shown_name;  // the file's name
    std::string message;
};

struct LoadedLevels {
    std::vector<LevelFile> levels;    // sorted by name, then id
    std::set<std::string> in_backup;  // ids of the levels kept in the backup folder
    std::vector<LevelFault> faults;   // sorted by the file names as shown
};

// Every level of the levels and backup folders. In each folder the first
// file of an id in path order holds the level, and a later one is a fault;
// of one level in both folders the file written last is the level, and the
// other its older version. Empty without folders.
LoadedLevels load_level_folders(const std::optional<LevelFolders>& folders);
// Just the levels of the above.
std::vector<LevelFile> load_levels(const std::optional<LevelFolders>& folders);
// The levels of one folder: the first file of each id in path order.
std::vector<LevelFile> load_levels_from(const std::filesystem::path& folder);

// The first file of the folder, in path order, that holds the level of this id.
std::optional<std::filesystem::path> find_level_file(const std::filesystem::path& folder,
                                                     std::string_view id);
// The file that holds the level in either folder, as the list has it.
std::optional<std::filesystem::path> find_level_file(const LevelFolders& folders,
                                                     std::string_view id);

// The stem a level's name gives its file: capitals, digits and dashes,
// "UNTITLED" when nothing is left, "LEVEL-" before a reserved device name.
std::string level_file_stem(std::string_view name);

// The file for the level in the folder: the stem, then stem-2, stem-3 ...
// until one is free or already holds this very id.
std::filesystem::path level_file_name(const std::filesystem::path& folder, std::string_view name,
                                      std::string_view id);

// Creates the folder with its missing parents; true when it is there.
bool make_folder(const std::filesystem::path& folder);

// Through a temporary file renamed over the target: never half a file;
// "CAN'T WRITE THE FILE" when it fails.
StoreMessage write_text_safely(const std::filesystem::path& path, std::string_view text);

// Two levels never share a name as the list shows it: true when a level of
// another id has the level's name.
bool level_name_taken(const std::vector<LevelFile>& loaded, const LevelFile& level);
// The level's name when no level of another id has it; else the name with
// " 2", " 3" ... after it (cut to fit 20 characters), the first that is free.
std::string free_level_name(const std::vector<LevelFile>& loaded, const LevelFile& level);

// Into the levels folder, or the backup folder when that fails. The older
// file of the level goes: one under another name in that folder, and the
// one in the other folder.
StoreMessage save_level(LevelFolders& folders, const LevelFile& level);

// Into the export folder (or the backup folder's); the written file or why not.
std::variant<std::filesystem::path, std::string> export_level(LevelFolders& folders,
                                                              const LevelFile& level);

// Removes the level's file, and its older version in the other folder:
// "CAN'T DELETE IT" when there is none or one stays.
StoreMessage delete_level(const LevelFolders& folders, const LevelFile& level);

// A fresh id from the game's generator that no level of the folders has.
std::string new_level_id(const std::optional<LevelFolders>& folders, std::uint64_t& rng_state);

// Saves a copy under the typed name with a new id: the copy saved, else
// "TYPE A NAME FOR THE COPY", "A LEVEL HAS THAT NAME" or the save's message.
std::variant<LevelFile, std::string> copy_level(LevelFolders& folders,
                                                const std::vector<LevelFile>& loaded,
                                                const LevelFile& level, const std::string& name,
                                                std::uint64_t& rng_state);

}  // namespace zipfoot
