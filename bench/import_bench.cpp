// The import screen over a downloads folder of 10 000 level files: the look
// the worker takes every 60 ticks once the files are known, the first look
// that reads them all, and the frame thread's tick and drawing pass while
// the worker looks (BM_FrameCopy, a bare copy of the frame, is the yardstick).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "custom/import_lister.h"
#include "custom/level_store.h"
#include "game/game.h"
#include "render/draw_game.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

constexpr int FILES = 10000;

// Level folders under a temporary folder, with 10 000 small level files in
// Downloads, made once for the whole run and removed at its end.
struct Downloads {
    fs::path root;
    LevelFolders folders;

    Downloads() {
        std::random_device random;
        root = fs::temp_directory_path() / ("zipfoot_bench_import_" + std::to_string(random()));
        folders = {std::nullopt, root / "Downloads", root / "Zipfoot-Custom-Levels"};
        fs::create_directories(*folders.downloads);
        fs::create_directories(folders.levels / IMPORT_FOLDER_NAME);
        for (int i = 0; i < FILES; ++i) {
            char id[9];
            std::snprintf(id, sizeof id, "%08x", i + 1);
            LevelFile level = new_level(id, "BEN");
            level.name = "LEVEL " + std::to_string(i);
            for (std::int32_t x = 8; x <= 304; x += 8)
                level.pieces.push_back({x, 176, PieceKind::Walkway});
            level.start = Point{40, 176};
            level.bombs = {{72, 170}};
            write_text_safely(*folders.downloads / ("level " + std::to_string(i) + ".zipfoot"),
                              write_level(level));
        }
        // Files written within two seconds are read again at every look
        // (the file clock could hide a change): the benchmarks measure the
        // files once they are known, so they wait that out.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
    ~Downloads() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

const Downloads& downloads() {
    static const Downloads made;
    return made;
}

ImportLook look_at(const LevelFolders& folders) {
    ImportLook look;
    look.level_folders = level_folders_of(folders);
    look.import_folders = {folders.levels / IMPORT_FOLDER_NAME};
    look.downloads = folders.downloads;
    return look;
}

// Every 60 ticks on the worker, once the files are known and the folder is
// as it was: a few files' stamps looked at in turn, nothing read.
void BM_ImportLookKnownFiles(benchmark::State& state) {
    const ImportLook look = look_at(downloads().folders);
    const std::atomic<bool> never = false;
    ImportCatalogue catalogue;
    catalogue.look(look, never);
    std::size_t read = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.look(look, never));
        read += catalogue.files_read();
    }
    state.counters["offered"] = static_cast<double>(catalogue.offered().size());
    state.counters["read"] = static_cast<double>(read);
}
BENCHMARK(BM_ImportLookKnownFiles)->Unit(benchmark::kMillisecond);

// Every eighth look, or when a file comes or goes: the folder listed whole,
// each file's stamp looked at, still nothing read.
void BM_ImportLookKnownFilesListedWhole(benchmark::State& state) {
    const ImportLook look = look_at(downloads().folders);
    const std::atomic<bool> never = false;
    ImportCatalogue catalogue;
    catalogue.look(look, never);
    const fs::path passing = *downloads().folders.downloads / "passing.txt";
    std::size_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A file that comes and goes changes the folder's own stamp.
        write_text_safely(passing, "");
        fs::remove(passing);
        state.ResumeTiming();
        benchmark::DoNotOptimize(catalogue.look(look, never));
        read += catalogue.files_read();
    }
    state.counters["read"] = static_cast<double>(read);
}
BENCHMARK(BM_ImportLookKnownFilesListedWhole)->Unit(benchmark::kMillisecond);

// Once when the screen opens: every file read and checked.
void BM_ImportLookFirstTime(benchmark::State& state) {
    const ImportLook look = look_at(downloads().folders);
    const std::atomic<bool> never = false;
    for (auto _ : state) {
        ImportCatalogue catalogue;
        benchmark::DoNotOptimize(catalogue.look(look, never));
        benchmark::DoNotOptimize(catalogue.offered());
    }
}
BENCHMARK(BM_ImportLookFirstTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frame thread's own time, which waiting (for the disk, a lock or a
// busy machine) does not add to.
double thread_cpu_us() {
#if defined(__linux__)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
#else
    return 0;
#endif
}

// The frame thread on the import screen while the worker looks at the
// 10 000 files over and over: one tick and one drawing pass. "slowest_us"
// is the longest of them by the clock on the wall, "slowest_cpu_us" by the
// frame thread's own work: a frame that waited shows the first far above
// the second on an idle machine.
void BM_ImportScreenFrameWhileLooking(benchmark::State& state) {
    GameConfig config;
    config.places = LevelPlaces(downloads().folders, nullptr);
    config.places.look_in_background();
    Game game(std::move(config));
    const Font font;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    KeyInput keys;
    keys.key_event(KeyCode::I, true, false);
    keys.key_event(KeyCode::I, false, false);
    game.update(keys);
    keys.clear_tick();
    double slowest = 0;
    double slowest_cpu = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = thread_cpu_us();
        game.update(keys);
        draw_game(game, font, frame);
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
        slowest_cpu = std::max(slowest_cpu, thread_cpu_us() - cpu_start);
        benchmark::DoNotOptimize(frame.data());
        if (game.import_screen) shown = game.import_screen->candidates.size();
    }
    state.counters["slowest_us"] = slowest;
    state.counters["slowest_cpu_us"] = slowest_cpu;
    state.counters["offered"] = static_cast<double>(shown);
}
BENCHMARK(BM_ImportScreenFrameWhileLooking)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace zipfoot
