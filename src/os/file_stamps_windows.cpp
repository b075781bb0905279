// Windows side of the folder listing with stamps: the folder search hands
// out each entry's size, time and kind with its name.
#include <windows.h>

#include "os/file_stamps.h"

namespace zipfoot::os {

namespace {

// A link (a reparse point), a folder or a device is no plain file.
bool plain(DWORD attributes) {
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

std::int64_t ticks(const FILETIME& time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

FileStamp stamp_of(DWORD size_high, DWORD size_low, const FILETIME& written,
                   const FILETIME& created) {
    FileStamp stamp;
    stamp.size = (static_cast<std::uint64_t>(size_high) << 32) | size_low;
    stamp.modified = ticks(written);
    // A file copied over another keeps the old one's write time but not its
    // creation time.
    stamp.changed = ticks(created);
    return stamp;
}

}  // namespace

std::vector<FolderEntry> list_plain_files(const std::filesystem::path& folder,
                                          const std::function<bool(NativeNameView name)>& wanted) {
    std::vector<FolderEntry> files;
    WIN32_FIND_DATAW found{};
    const std::wstring pattern = (folder / L"*").native();
    HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        if (!plain(found.dwFileAttributes)) continue;
        const NativeNameView name(found.cFileName);
        if (!wanted(name)) continue;
        files.push_back({NativeName(name), stamp_of(found.nFileSizeHigh, found.nFileSizeLow,
                                                    found.ftLastWriteTime, found.ftCreationTime)});
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

std::optional<FileStamp> plain_file_stamp(const std::filesystem::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        !plain(data.dwFileAttributes)) {
        return std::nullopt;
    }
    return stamp_of(data.nFileSizeHigh, data.nFileSizeLow, data.ftLastWriteTime,
                    data.ftCreationTime);
}

std::int64_t stamp_clock_now() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return ticks(now);
}

std::optional<FileStamp> folder_stamp(const std::filesystem::path& folder) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return std::nullopt;
    }
    return stamp_of(0, 0, data.ftLastWriteTime, data.ftCreationTime);
}

}  // namespace zipfoot::os
