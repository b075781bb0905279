// Linux side of the operating-system services.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "os/os.h"

namespace zipfoot::os {

namespace {

// The first executable regular file of that name in a folder of PATH.
std::optional<std::filesystem::path> find_program(std::string_view name) {
    const char* search = std::getenv("PATH");
    std::string_view folders = search != nullptr ? search : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // An empty entry means the working folder, as the shell has it.
        const std::filesystem::path candidate =
            std::filesystem::path(folder.empty() ? "." : folder) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) &&
            access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        folders.remove_prefix(colon + 1);
    }
}

// Starts the program with the arguments, detached: an intermediate child
// starts it and exits at once, so nothing is left to reap. A pipe closed on
// exec tells whether the exec itself worked.
std::optional<std::string> start_detached(const std::filesystem::path& program,
                                          const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::array<int, 2> report{};
    if (pipe2(report.data(), O_CLOEXEC) != 0) return std::string(std::strerror(errno));

    // Only async-signal-safe calls between fork and exec: the audio thread
    // may hold locks that the children never get back.
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return std::string(std::strerror(error));
    }
    if (child == 0) {
        close(report[0]);
        const pid_t grandchild = fork();
        if (grandchild != 0) {
            if (grandchild < 0) {
                const int error = errno;
                (void)!write(report[1], &error, sizeof error);
            }
            _exit(0);
        }
        setsid();
        // The file manager gets none of the game's files, sockets or devices.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        execv(argv[0], argv.data());
        const int error = errno;
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) return std::string(std::strerror(error));
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> program_path() {
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return std::nullopt;
    return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

std::optional<std::string> open_folder(const std::filesystem::path& folder) {
    if (folder.empty()) return std::string("no folder to open");
    // An absolute path never starts with a dash that xdg-open would take
    // for an option.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) return error.message();
    const auto program = find_program("xdg-open");
    if (!program) return std::string("xdg-open is not installed");
    if (auto failure = start_detached(*program, {absolute.string()})) {
        return "can't start xdg-open: " + *failure;
    }
    return std::nullopt;
}

}  // namespace zipfoot::os

namespace zipfoot::os {

namespace {

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// The rename itself is only durable once the folder's entry is on disk.
void sync_folder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

bool can_create_files_in(const std::filesystem::path& folder, std::string_view prefix) {
    // Names of this process's own; a name taken by anything (a file, a
    // pipe, a dangling link) is passed over, never opened.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path probe =
            folder / (std::string(prefix) + "-" + std::to_string(getpid()) + "-" +
                      std::to_string(counter++));
        const int fd =
            open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        close(fd);
        unlink(probe.c_str());
        return true;
    }
    return false;
}

std::optional<std::string> write_file_safely(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes) {
    // A name of this save's own, made anew: never a file another save is
    // writing, never through a link, never a pipe.
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = temporary_path_for(path, process_id(), random_name_part());
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return std::string(std::strerror(errno));
    }
    if (fd < 0) return std::string("no free name for a temporary file");
    const bool written = write_all(fd, bytes);
    int error = written ? 0 : errno;
    if (written && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return std::string(std::strerror(error));
    }
    sync_folder(path.parent_path());
    return std::nullopt;
}

std::uint64_t process_id() {
    return static_cast<std::uint64_t>(getpid());
}

std::variant<std::filesystem::path, std::string> make_unique_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
    // mkdtemp makes the folder itself under a fresh name; a name that is
    // taken, a link included, is passed over and never followed.
    const std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) return std::string(std::strerror(errno));
    return std::filesystem::path(name.data());
}

}  // namespace zipfoot::os

namespace zipfoot::os {

std::variant<std::string, ReadFailure> read_plain_file(const std::filesystem::path& path,
                                                       std::size_t limit, Links links) {
    // Non-blocking so that a pipe put there after a listing can't hang the
    // open.
    const int no_follow = links == Links::Refuse ? O_NOFOLLOW : 0;
    const int fd = open(path.c_str(), O_RDONLY | no_follow | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return ReadFailure::NotPlain;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(fd);
        return ReadFailure::NotPlain;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        close(fd);
        return ReadFailure::TooBig;
    }
    std::string bytes;
    std::array<char, 16384> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return ReadFailure::Failed;
        }
        if (got == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            close(fd);
            return ReadFailure::TooBig;
        }
    }
    close(fd);
    return bytes;
}

}  // namespace zipfoot::os
