// Pipes where the game writes (settings.txt, scores.txt, the writability
// probe, a picture of the screenshot run) never hang it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "records/data_folders.h"
#include "records/high_scores.h"
#include "records/settings.h"
#include "shots/shots.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Runs the work in a child process that a timer kills after `seconds`:
// true when it finished in time. Whatever it does to the files is seen by
// the test afterwards.
bool finishes_within(int seconds, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(static_cast<unsigned>(seconds));
        work();
        _exit(0);
    }
    if (child < 0) return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct PipeCase {
    const char* name;
    const char* pipe;  // made in the folder before the work
    std::function<void(const fs::path& folder)> work;
    bool pipe_stays;  // the work leaves other files alone; else it replaces the pipe
};

class PipesWhereTheGameWrites : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipesWhereTheGameWrites, NeverHangIt) {
    const PipeCase& c = GetParam();
    const fs::path folder = testing::fresh_temp_folder(std::string("pipes_") + c.name);
    ASSERT_EQ(mkfifo((folder / c.pipe).c_str(), 0600), 0);
    EXPECT_TRUE(finishes_within(10, [&] { c.work(folder); }));
    if (c.pipe_stays) {
        EXPECT_TRUE(fs::is_fifo(folder / c.pipe));
    } else {
        EXPECT_TRUE(fs::is_regular_file(folder / c.pipe));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PipesWhereTheGameWrites,
    ::testing::Values(
        // Quitting, F11 and leaving the options all write the settings.
        PipeCase{"settings", "settings.txt",
                 [](const fs::path& f) { save_settings_to(f, Settings{}); }, false},
        // Confirming initials writes the scores.
        PipeCase{"scores", "scores.txt",
                 [](const fs::path& f) {
                     HighScoreTable table = default_high_scores();
                     enter_high_score_in(f, table, "ABC", 5);
                 },
                 false},
        // The probe of the program's folder at start-up.
        PipeCase{"probe", ".write_test", [](const fs::path& f) { folder_is_writable(f); }, true},
        // A picture of the screenshot run.
        PipeCase{"shots", "01_title.png", [](const fs::path& f) { run_shots(f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zipfoot
