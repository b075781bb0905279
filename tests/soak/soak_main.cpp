// zipfoot_soak [--ticks N] [--seed S]... [--every-place]: the monkey soak
// from the command line, with its figures, once for each seed given.
// Exit status 1 on a trap or a growing heap in any run, or with
// --every-place when a place was reached by none of the runs; a failed
// check or a sanitizer report stops it on the spot.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/monkey.h"

namespace {

bool number(std::string_view text, std::uint64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

int usage() {
    std::fprintf(stderr, "usage: zipfoot_soak [--ticks N] [--seed S]... [--every-place]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    zipfoot::testing::SoakOptions options;
    std::vector<std::uint64_t> seeds;
    bool every_place = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::uint64_t seed = 0;
        if (argument == "--every-place") {
            every_place = true;
        } else if (i + 1 < argc && argument == "--ticks") {
            if (!number(argv[++i], options.ticks)) return usage();
        } else if (i + 1 < argc && argument == "--seed") {
            if (!number(argv[++i], seed) || seed == 0) return usage();
            seeds.push_back(seed);
        } else {
            return usage();
        }
    }
    if (seeds.empty()) seeds.push_back(options.seed);

    // A monkey that never happens to lose a player's last life in one run
    // does in another: the places count over all the runs.
    std::vector<std::uint64_t> reached(zipfoot::testing::PLACE_COUNT, 0);
    bool passed = true;
    for (const std::uint64_t seed : seeds) {
        options.seed = seed;
        const auto start = std::chrono::steady_clock::now();
        const auto report =
            zipfoot::testing::run_soak(options, std::filesystem::temp_directory_path());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        std::printf("soak: seed %llu, %llu ticks in %.1f s\n",
                    static_cast<unsigned long long>(seed),
                    static_cast<unsigned long long>(report.ticks), seconds);
        for (std::size_t place = 0; place < zipfoot::testing::PLACE_COUNT; ++place) {
            const bool required = zipfoot::testing::monkey_reaches(place);
            std::printf("  %-18s %llu%s\n", zipfoot::testing::place_name(place).c_str(),
                        static_cast<unsigned long long>(report.entered[place]),
                        required ? "" : " (not asked of the monkey)");
            reached[place] += report.entered[place];
        }
        if (report.heap_first && report.heap_last) {
            std::printf("heap: highest %lld bytes in the first window, %lld in the last (%+lld)\n",
                        static_cast<long long>(*report.heap_first),
                        static_cast<long long>(*report.heap_last),
                        static_cast<long long>(*report.heap_last - *report.heap_first));
        } else {
            std::printf("heap: not measured on this system\n");
        }
        std::printf("files left in the working folder: %zu\n", report.files_left);
        for (const std::string& failure : report.failures)
            std::printf("FAILED: %s\n", failure.c_str());
        passed = passed && report.failures.empty();
    }
    if (every_place) {
        for (std::size_t place = 0; place < zipfoot::testing::PLACE_COUNT; ++place) {
            if (reached[place] > 0 || !zipfoot::testing::monkey_reaches(place)) continue;
            std::printf("FAILED: %s was never reached\n",
                        zipfoot::testing::place_name(place).c_str());
            passed = false;
        }
    }
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
