// Opening a folder in the file manager on Linux, with a stand-in xdg-open on
// PATH that records the arguments it was given.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "os/os.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

class OpenFolder : public ::testing::Test {
  protected:
    // Each test gets a fresh folder whose bin subfolder is the only PATH entry, so os::open_folder
    // can only find the xdg-open written there.
    void SetUp() override {
        root_ = testing::fresh_temp_folder("open_folder");
        bin_ = root_ / "bin";
        fs::create_directories(bin_);
        const char* path = std::getenv("PATH");
        // saved_path_ stays empty when PATH was unset, so TearDown can unset it again instead of
        // setting it to an empty string.
        if (path != nullptr) saved_path_ = path;
        setenv("PATH", bin_.c_str(), 1);
    }
    void TearDown() override {
        if (saved_path_) {
            setenv("PATH", saved_path_->c_str(), 1);
        } else {
            unsetenv("PATH");
        }
        fs::remove_all(root_);
    }

    void write_program(const std::string& text, fs::perms permissions) {
        const fs::path program = bin_ / "xdg-open";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // before its permissions change and before it runs.
        std::ofstream(program, std::ios::binary) << text;
        fs::permissions(program, permissions);
    }

    // The stand-in writes its arguments, one to a line, then renames the
    // file into place so that it is never read half written.
    void install_recorder() {
        const fs::path out = root_ / "arguments";
        // printf '%s\n' writes each argument on its own line without interpreting its characters,
        // so spaces, quotes and globs come back as given.
        write_program(
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                out.string() + ".part'\n/bin/mv '" + out.string() + ".part' '" + out.string() +
                "'\n",
            fs::perms::owner_all);
    }

    // The recorded arguments; waits for the stand-in, which runs detached.
    std::vector<std::string> recorded_arguments() {
        const fs::path out = root_ / "arguments";
        // Polls every 10 ms for up to 2000 tries, about 20 seconds. If the file never appears, the
        // read yields no lines and the comparison fails.
        for (int i = 0; i < 2000 && !fs::exists(out); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root_;
    fs::path bin_;
    std::optional<std::string> saved_path_;
};

TEST_F(OpenFolder, PassesTheFolderAsOneArgumentUntouchedByAnyShell) {
    const std::string names[] = {
        "plain",
        "two  spaces and\ttab",
        "quotes \"double\" and 'single'",
        "$(touch injected) `touch injected` ; touch injected && echo",
        "glob * ? [a] ~ | > <",
        "Zürich 日本",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The previous name's output is removed, so the wait below sees only this call's
        // arguments.
        fs::remove(root_ / "arguments");
        install_recorder();
        const fs::path folder = root_ / name;
        fs::create_directories(folder);
        EXPECT_EQ(os::open_folder(folder), std::nullopt);
        EXPECT_EQ(recorded_arguments(), std::vector<std::string>{folder.string()});
    }
    // If any shell had expanded a name, the $(...) or backtick parts would have created a file
    // named injected; both possible working folders are checked.
    EXPECT_FALSE(fs::exists(root_ / "injected"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

TEST_F(OpenFolder, RelativeFolderIsMadeAbsoluteSoItCannotPassForAnOption) {
    install_recorder();
    const fs::path working = fs::current_path();
    // The relative name resolves against root_; the working folder is restored before the checks
    // so a failure can't leave it changed.
    fs::current_path(root_);
    const auto result = os::open_folder("--help");
    fs::current_path(working);
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(recorded_arguments(), std::vector<std::string>{(root_ / "--help").string()});
}

TEST_F(OpenFolder, ReportsWhenTheFileManagerCannotStart) {
    struct Case {
        const char* what;
        std::optional<std::string> program;  // nothing: no xdg-open at all
        fs::perms permissions;
        const char* expected;
    };
    const Case cases[] = {
        {"missing", std::nullopt, fs::perms::none, "xdg-open is not installed"},
        {"not executable", "#!/bin/sh\nexit 0\n", fs::perms::owner_read | fs::perms::owner_write,
         "xdg-open is not installed"},
        // Executable but no program the system can run: the exec fails.
        {"bad format",
         std::string("\x7f"
                     "ELF garbage\n"),
         fs::perms::owner_all, "can't start xdg-open: Exec format error"},
        {"interpreter missing", "#!/no/such/interpreter\n", fs::perms::owner_all,
         "can't start xdg-open: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed each time, so the missing case sees no program at all.
        fs::remove(bin_ / "xdg-open");
        if (c.program) write_program(*c.program, c.permissions);
        EXPECT_EQ(os::open_folder(root_), std::optional<std::string>(c.expected));
    }
    // An empty path is refused with its own message.
    EXPECT_EQ(os::open_folder(""), std::optional<std::string>("no folder to open"));
}

TEST_F(OpenFolder, PassesOnNoneOfTheGamesOpenFiles) {
    // A file the game holds open, as a device or socket would be.
    const int fd = ::open((root_ / "held").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 3);
    const fs::path out = root_ / "arguments";
    write_program(
        "#!/bin/sh\n"
        "if [ -e /proc/$$/fd/" +
            std::to_string(fd) + " ]; then r=inherited; else r=closed; fi\n" + "echo $r > '" +
            out.string() + ".part'\n/bin/mv '" + out.string() + ".part' '" + out.string() + "'\n",
        fs::perms::owner_all);
    EXPECT_EQ(os::open_folder(root_), std::nullopt);
    EXPECT_EQ(recorded_arguments(), std::vector<std::string>{"closed"});
    ::close(fd);
}

TEST_F(OpenFolder, FindsTheProgramInALaterFolderOfThePath) {
    const fs::path empty = root_ / "empty";
    fs::create_directories(empty);
    // The first folder has no xdg-open, so the lookup must go on to the second entry.
    setenv("PATH", (empty.string() + ":" + bin_.string()).c_str(), 1);
    install_recorder();
    EXPECT_EQ(os::open_folder(root_), std::nullopt);
    EXPECT_EQ(recorded_arguments(), std::vector<std::string>{root_.string()});
}

}  // namespace
}  // namespace zipfoot
