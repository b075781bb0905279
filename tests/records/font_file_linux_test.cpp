// chargen.bin swapped for a pipe while the game starts never hangs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "records/font_file.h"
#include "support/picture.h"
#include "vic/font.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// A file and a pipe take turns under the name while the font is loaded
// again and again: a loader that looks at the name before it opens it
// finds the file and then opens the pipe, and waits for a writer that
// never comes.
TEST(FontOnLinux, APipeSwappedInForTheRomNeverHangsTheLoader) {
    const fs::path folder = testing::fresh_temp_folder("font_fifo_swap");
    const fs::path rom = folder / "rom.bin";
    const fs::path pipe = folder / "pipe";
    const fs::path name = folder / "chargen.bin";
    { std::ofstream(rom, std::ios::binary) << std::string(2048, '\x55'); }

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(20);
        std::atomic<bool> done = false;
        std::thread swapper([&] {
            while (!done) {
                fs::copy_file(rom, folder / "file.new", fs::copy_options::overwrite_existing);
                rename((folder / "file.new").c_str(), name.c_str());
                mkfifo(pipe.c_str(), 0600);
                rename(pipe.c_str(), name.c_str());
            }
        });
        int roms = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < until) {
            roms += load_font_file(name).is_rom() ? 1 : 0;
        }
        done = true;
        swapper.join();
        // Both turns were seen: the ROM was taken while the file lay there.
        _exit(roms > 0 ? 0 : 3);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    ASSERT_FALSE(WIFSIGNALED(status)) << "the loader hung on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FontOnLinux, APipeInThePlaceOfTheRomGivesTheBuiltInFont) {
    const fs::path folder = testing::fresh_temp_folder("font_fifo");
    ASSERT_EQ(mkfifo((folder / "chargen.bin").c_str(), 0600), 0);
    EXPECT_FALSE(load_font_file(folder / "chargen.bin").is_rom());
}

}  // namespace
}  // namespace zipfoot
