// Linux side of the folder listing with stamps: one look at each wanted
// entry, relative to the open folder, never through a link.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "os/file_stamps.h"

namespace zipfoot::os {

namespace {

// Seconds and nanoseconds are joined into one count of nanoseconds, the unit
// STAMP_TICKS_PER_SECOND gives on Linux: 3 s and 250 ns make 3'000'000'250. The inode number is
// the identity, so a file replaced under the same name differs even when its size and times match.
FileStamp stamp_of(const struct stat& info) {
    FileStamp stamp;
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modified =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    stamp.changed =
        static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    stamp.identity = static_cast<std::uint64_t>(info.st_ino);
    return stamp;
}

}  // namespace

std::vector<FolderEntry> list_plain_files(const std::filesystem::path& folder,
                                          const std::function<bool(NativeNameView name)>& wanted) {
    std::vector<FolderEntry> files;
    // The open descriptor is kept so that each entry below is looked up relative to this same
    // folder, even if the path is renamed or replaced meanwhile.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return files;
    DIR* dir = fdopendir(fd);
    // Until fdopendir succeeds the descriptor is still ours to close; after that, closedir closes
    // it.
    if (dir == nullptr) {
        close(fd);
        return files;
    }
    while (const dirent* entry = readdir(dir)) {
        // The listing's own type saves a look where it already rules a file out.
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        const NativeNameView name(entry->d_name);
        if (!wanted(name)) continue;
        struct stat info {};
        // Entries marked DT_UNKNOWN come here too and are settled by this look;
        // AT_SYMLINK_NOFOLLOW makes a link describe itself, so S_ISREG below rejects it.
        if (fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_size < 0) continue;
        files.push_back({NativeName(name), stamp_of(info)});
    }
    closedir(dir);
    return files;
}

std::optional<FileStamp> plain_file_stamp(const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return std::nullopt;
    return stamp_of(info);
}

// The same realtime clock the system stamps file times with, so too_recent compares like with
// like.
std::int64_t stamp_clock_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::optional<FileStamp> folder_stamp(const std::filesystem::path& folder) {
    struct stat info {};
    // stat follows a link, so a link to a folder gives the folder's own stamp.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return stamp_of(info);
}

}  // namespace zipfoot::os
