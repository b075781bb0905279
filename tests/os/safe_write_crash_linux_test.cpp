// A save killed at any moment, or cut short by a full disk, leaves the old
// file or the new one, whole: never an empty or half file.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "os/os.h"
#include "records/record_file.h"
#include "support/picture.h"
#include "support/stored.h"

namespace zipfoot {
namespace {

using testing::read_text;

namespace fs = std::filesystem;

// The temporary files of saves of the target that lie in its folder.
std::vector<fs::path> temporaries_of(const fs::path& target) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(target.parent_path())) {
        if (os::is_temporary_of(item.path().filename(), target)) found.push_back(item.path());
    }
    return found;
}

// Two versions of a record, long enough that a save takes a while and of
// different lengths, so that a half-written file is told from either.
const std::string OLD_TEXT = std::string(400'000, 'o') + "\n";
const std::string NEW_TEXT = std::string(250'000, 'n') + "\n";

TEST(SafeWriteCrash, AKillAtAnyPointLeavesTheOldOrTheNewFileWhole) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_kill");
    const fs::path target = folder / "scores.txt";

    // How long a save takes here: a sanitized build, a busy machine or a
    // slow disk all stretch it, and the kills are spread over two saves.
    const auto started = std::chrono::steady_clock::now();
    constexpr int TIMED_SAVES = 4;
    for (int i = 0; i < TIMED_SAVES; ++i) {
        ASSERT_TRUE(write_whole_file(target, i % 2 == 0 ? NEW_TEXT : OLD_TEXT));
    }
    const auto save = (std::chrono::steady_clock::now() - started) / TIMED_SAVES;
    const auto spread = std::max<std::int64_t>(
        2 * std::chrono::duration_cast<std::chrono::microseconds>(save).count(), 200);
    std::string text = read_text(target);
    ASSERT_EQ(text, OLD_TEXT);

    std::mt19937 random(12345);
    int mid_save = 0;  // kills that caught a save before its rename
    int old_seen = 0;
    int new_seen = 0;
    // At least 200 kills, more while too few of them caught a save half
    // done: on a busy machine many land before the child has begun.
    constexpr int KILLS = 200;
    constexpr int MOST_KILLS = 2000;
    int kill_number = 0;
    auto enough = [&] { return mid_save > KILLS / 10 && old_seen > 0 && new_seen > 0; };
    for (; kill_number < KILLS || (!enough() && kill_number < MOST_KILLS); ++kill_number) {
        // The child first saves the version the file does not hold, so a
        // kill before that rename leaves one version and after it the other.
        const bool start_newer = text == OLD_TEXT;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool newer = start_newer;; newer = !newer) {
                write_whole_file(target, newer ? NEW_TEXT : OLD_TEXT);
            }
        }
        // The kill lands anywhere from before the first open to the second
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % spread));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(status));

        text = read_text(target);
        ASSERT_TRUE(text == OLD_TEXT || text == NEW_TEXT)
            << "kill " << kill_number << " left " << text.size() << " bytes";
        old_seen += text == OLD_TEXT;
        new_seen += text == NEW_TEXT;
        const std::vector<fs::path> left = temporaries_of(target);
        if (!left.empty()) ++mid_save;
        for (const fs::path& temporary : left) fs::remove(temporary);
    }
    // The kills did catch saves half done, and both versions were seen.
    const std::string seen = "of " + std::to_string(kill_number) + " kills " +
                             std::to_string(mid_save) + " mid-save, " + std::to_string(old_seen) +
                             " left the old text, " + std::to_string(new_seen) + " the new";
    EXPECT_GT(mid_save, KILLS / 10) << seen;
    EXPECT_GT(old_seen, 0) << seen;
    EXPECT_GT(new_seen, 0) << seen;
}

// Two copies of the game saving one file at once: each save writes a file
// of its own and renames it, so the file is always one save whole.
TEST(SafeWriteCrash, TwoCopiesSavingAtOnceNeverTearTheFile) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_two_writers");
    const fs::path target = folder / "settings.txt";
    ASSERT_TRUE(write_whole_file(target, OLD_TEXT));
    std::vector<pid_t> writers;
    for (const std::string* text : {&OLD_TEXT, &NEW_TEXT}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) write_whole_file(target, *text);
        }
        writers.push_back(child);
    }
    int torn = 0;
    int reads = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        const std::string text = read_text(target);
        ++reads;
        if (text != OLD_TEXT && text != NEW_TEXT) ++torn;
    }
    for (const pid_t child : writers) {
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    const std::string last = read_text(target);
    EXPECT_TRUE(last == OLD_TEXT || last == NEW_TEXT);
}

// Makes a tiny file system of its own (a 64 KiB tmpfs in a mount namespace
// of this process); an empty text when it can, else why not.
std::string mount_tiny_file_system(const fs::path& where) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return std::string("no mount namespace: ") + std::strerror(errno);
    }
    // Mounts made here stay here.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("can't make the mounts private: ") + std::strerror(errno);
    }
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") != 0) {
        return std::string("can't mount a small tmpfs: ") + std::strerror(errno);
    }
    return {};
}

TEST(SafeWriteCrash, AFullDiskLeavesTheOldFileWhole) {
    const fs::path folder = testing::fresh_temp_folder("safe_write_full");
    const fs::path reason_file = folder / "reason";
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    // In a child, so that the file system and the namespace go with it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string reason = mount_tiny_file_system(disk);
        if (!reason.empty()) {
            std::ofstream(reason_file) << reason;
            _exit(77);
        }
        const fs::path target = disk / "settings.txt";
        const std::string old_text = "video = ntsc\nspeed = 5\n";
        if (!write_whole_file(target, old_text)) _exit(2);
        // Fill the disk to the last block.
        {
            const int fd = open((disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
            const std::vector<char> block(4096, 'f');
            while (write(fd, block.data(), block.size()) > 0) {
            }
            while (write(fd, block.data(), 1) > 0) {
            }
            close(fd);
        }
        // The new settings do not fit: the save fails and the old file stays.
        if (write_whole_file(target, std::string(32 * 1024, 'x'))) _exit(3);
        if (read_text(target) != old_text) _exit(4);
        if (!temporaries_of(target).empty()) _exit(5);
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << read_text(reason_file);
    // 2: the first save failed; 3: the save on the full disk claimed success;
    // 4: the old file changed; 5: the temporary file was left behind.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zipfoot
