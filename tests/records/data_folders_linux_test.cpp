// A program folder that can't take one more file: the settings and scores
// already there are read, saves go where writing works, and nothing starts
// over.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "records/data_folders.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "support/picture.h"
#include "support/stored.h"

namespace zipfoot {
namespace {

using testing::read_text;
using testing::table_of;

namespace fs = std::filesystem;

// A file system of its own with room for only a few files (a tmpfs in a
// mount namespace of this process); an empty text when it can, else why not.
std::string mount_small_file_system(const fs::path& where) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        return std::string("no mount namespace: ") + std::strerror(errno);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("can't make the mounts private: ") + std::strerror(errno);
    }
    if (mount("tmpfs", where.c_str(), "tmpfs", 0, "size=1m,nr_inodes=64") != 0) {
        return std::string("can't mount a small tmpfs: ") + std::strerror(errno);
    }
    return {};
}

// Takes every free inode of the file system with empty files.
void fill_with_files(const fs::path& folder) {
    for (int i = 0; i < 1000; ++i) {
        const fs::path file = folder / ("filler-" + std::to_string(i));
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return;
        close(fd);
    }
}

// Runs the steps in a child with its own mounts; the step that failed is
// the exit status (77: no small file system here, with the reason in a file).
int run_in_child(const fs::path& root, int (*steps)(const fs::path& root)) {
    const pid_t child = fork();
    if (child == 0) {
        const std::string reason = mount_small_file_system(root / "game");
        if (!reason.empty()) {
            std::ofstream(root / "reason") << reason;
            _exit(77);
        }
        _exit(steps(root));
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

int program_folder_full(const fs::path& root) {
    const fs::path game = root / "game";
    const DataFolders data = choose_data_folders(game / "zipfoot", root / "appdata");
    std::ofstream(game / "settings.txt") << "speed = 5\n";
    std::ofstream(game / "scores.txt") << "MAX 50000\n";
    fill_with_files(game);
    // Read from where the files are.
    Settings settings = load_settings_from(data);
    if (settings.speed != 5) return 2;
    HighScoreTable scores = load_high_scores_from(data);
    if (scores.entries.front() != HighScore{"MAX", 50000}) return 3;

    // Saved where writing works, with nothing of the old files lost.
    const Settings before = settings;
    settings.volume = 1;
    if (!save_settings_changes(data, before, settings)) return 4;
    enter_high_score_in(data, scores, "NEW", 60000);
    if (!fs::exists(root / "appdata" / "Zipfoot" / "settings.txt")) return 5;
    // The next start reads the latest saves.
    Settings expected;
    expected.speed = 5;
    expected.volume = 1;
    if (load_settings_from(data) != expected) return 6;
    if (load_high_scores_from(data) != table_of({{"NEW", 60000}, {"MAX", 50000}})) return 7;

    // Room again in the program's folder: saves go there once more, and are
    // read from there.
    fs::remove(game / "filler-0");
    fs::remove(game / "filler-1");
    settings = load_settings_from(data);
    const Settings loaded = settings;
    settings.speed = 8;
    if (!save_settings_changes(data, loaded, settings)) return 8;
    if (parse_settings(read_text(game / "settings.txt")).speed != 8) return 9;
    expected.speed = 8;
    if (load_settings_from(data) != expected) return 10;
    return 0;
}

TEST(DataFoldersOnLinux, AFullProgramFolderIsReadAndSavesGoWhereWritingWorks) {
    const fs::path root = testing::fresh_temp_folder("data_folders_full");
    fs::create_directories(root / "game");
    const int status = run_in_child(root, program_folder_full);
    if (status == 77) GTEST_SKIP() << read_text(root / "reason");
    // 2, 3: the settings or scores of the full folder were not read; 4, 5:
    // they were not saved under app data; 6, 7: the next start read other
    // settings or scores; 8, 9, 10: with room again, the save did not go to
    // the program's folder or was not read from there.
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace zipfoot
