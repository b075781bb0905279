// What a folder holds, told cheaply: its plain files with their size and
// times, so that a file is read again only when it has changed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zipfoot::os {

// Enough of a file's state to tell that it changed: a file written anew
// has another size, time or identity.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modified = 0;   // last write, in the system's own units
    std::int64_t changed = 0;    // last change of the file's record, where the system keeps one
    std::uint64_t identity = 0;  // the file's number on its disk, where the system gives one
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A file name as the system spells it.
using NativeName = std::filesystem::path::string_type;
using NativeNameView = std::basic_string_view<std::filesystem::path::value_type>;

struct FolderEntry {
    NativeName name;
    FileStamp stamp;
};

// The plain files of the folder whose names `wanted` keeps, with their
// stamps, in the order the system lists them. Links, folders, pipes and
// devices are left out, and no link is followed; a folder that can't be
// read gives nothing. Only the wanted entries cost a look at the disk.
std::vector<FolderEntry> list_plain_files(const std::filesystem::path& folder,
                                          const std::function<bool(NativeNameView name)>& wanted);

// The stamp of a plain file itself; nothing for a link, a folder, anything
// else, or a path that can't be looked at.
std::optional<FileStamp> plain_file_stamp(const std::filesystem::path& path);

// A stamp's times count these in a second.
#ifdef _WIN32
inline constexpr std::int64_t STAMP_TICKS_PER_SECOND = 10'000'000;
#else
inline constexpr std::int64_t STAMP_TICKS_PER_SECOND = 1'000'000'000;
#endif

// The time now, in a stamp's units.
std::int64_t stamp_clock_now();

// True while a later change could still leave the stamp as it is at `now`:
// the system keeps file times on a coarse clock (a few milliseconds here,
// two seconds on FAT disks), so a stamp taken within that long of a change
// proves nothing yet.
inline bool too_recent(const FileStamp& stamp, std::int64_t now) {
    return now - std::max(stamp.modified, stamp.changed) < 2 * STAMP_TICKS_PER_SECOND;
}

// The stamp of a folder (through a link to one): it changes when a file is
// added, removed or renamed in it, though not when one is written in place.
std::optional<FileStamp> folder_stamp(const std::filesystem::path& folder);

}  // namespace zipfoot::os
