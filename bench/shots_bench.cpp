// The whole screenshot run, beside writing one picture as the yardstick: the
// run is mostly pictures written, and a level's situations played out.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shots/png.h"
#include "shots/shots.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

namespace fs = std::filesystem;

// Builds a path under the temporary folder and deletes anything already there, so each benchmark
// starts without leftovers; the folder itself is not created here.
fs::path bench_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("zipfoot-bench-" + name);
    fs::remove_all(folder);
    return folder;
}

void BM_ShotsRun(benchmark::State& state) {
    const fs::path folder = bench_folder("shots");
    std::size_t files = 0;
    for (auto _ : state) {
        // A returned message means the run failed, so the benchmark is skipped with it rather than
        // timed.
        if (auto failed = run_shots(folder)) {
            state.SkipWithError(failed->c_str());
            break;
        }
        // Counting and deleting happen untimed, so the next run starts from an absent folder
        // again; the count covers top-level entries of the last run only.
        state.PauseTiming();
        files = static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(files);
}
BENCHMARK(BM_ShotsRun)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteOnePicture(benchmark::State& state) {
    const fs::path folder = bench_folder("picture");
    // Needed because the folder was just removed and the picture writer is only given a file path.
    fs::create_directories(folder);
    const std::vector<std::uint32_t> frame(FRAME_PIXELS, 0x00352879);
    for (auto _ : state) {
        if (auto failed = write_png(folder / "frame.png", frame)) {
            state.SkipWithError(failed->c_str());
            break;
        }
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_WriteOnePicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zipfoot
