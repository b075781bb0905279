// zipfoot_prover [FOLDER]: proves every level of the built-in table and the
// bonus round, prints one row per level with the time it took, and with a
// folder writes contact-sheet.png and one route-NN.png per level into it.
// Exits with 1 when a level can't be cleared.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_table.h"
#include "os/os.h"
#include "prover/prover.h"
#include "prover/route_picture.h"
#include "shots/png.h"
#include "tool_args.h"

namespace {

// A file name from a level's name: letters and digits, the rest as dashes.
std::string file_stem(std::size_t index, const std::string& name) {
    const std::string number = std::to_string(index + 1);
    std::string stem = "route-" + std::string(number.size() < 2 ? "0" : "") + number + "-";
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if (c >= '0' && c <= '9') {
            stem += c;
        } else if (stem.back() != '-') {
            stem += '-';
        }
    }
    while (stem.back() == '-') stem.pop_back();
    return stem;
}

bool write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    if (const auto error = zipfoot::os::write_file_safely(path, bytes)) {
        std::fprintf(stderr, "zipfoot_prover: can't write %s: %s\n", path.string().c_str(),
                     error->c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zipfoot;
    using Clock = std::chrono::steady_clock;
    // --only N proves the table's Nth level alone (counted from 1, the
    // bonus round last), for a designer trying a change.
    constexpr const char* USAGE = "usage: zipfoot_prover [--only N] [FOLDER]\n";
    std::string fault;
    const std::optional<tools::ToolArgs> args = tools::parse_tool_args(argc, argv, fault);
    if (!args || args->help) {
        if (!args) std::fprintf(stderr, "zipfoot_prover: %s\n", fault.c_str());
        std::fputs(USAGE, args ? stdout : stderr);
        return args ? 0 : 2;
    }
    const std::optional<std::size_t> only = args->only;
    const std::optional<std::filesystem::path> folder = args->folder;
    if (folder) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        if (error) {
            std::fprintf(stderr, "zipfoot_prover: can't make the folder %s\n",
                         folder->string().c_str());
            return 2;
        }
    }

    std::vector<LevelEntry> entries = builtin_levels();
    entries.push_back(bonus_round_entry());
    std::vector<std::vector<std::uint32_t>> starts;
    bool all_cleared = true;
    double total_ms = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (only && *only != i + 1) continue;
        const Clock::time_point begin = Clock::now();
        const Proof proof = prove(entries[i]);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        total_ms += ms;
        all_cleared = all_cleared && proof.cleared;
        std::printf("%2zu %8.0f ms  %s\n", i + 1, ms, proof_row(proof).c_str());
        std::fflush(stdout);
        if (!folder) continue;
        const StatusValues status = start_status(entries, i);
        starts.push_back(level_start_frame(entries[i], status));
        if (proof.cleared) {
            const auto path = *folder / (file_stem(i, entries[i].name) + ".png");
            if (!write(path, encode_png(route_frame(entries[i], status, proof)))) return 2;
        }
    }
    std::printf("all %zu levels: %.1f s%s\n", entries.size(), total_ms / 1000,
                all_cleared ? "" : "; SOME NOT CLEARED");
    if (folder) {
        const Sheet sheet = contact_sheet(starts, 6);
        if (!write(*folder / "contact-sheet.png",
                   encode_png(sheet.pixels, sheet.width, sheet.height))) {
            return 2;
        }
    }
    return all_cleared ? 0 : 1;
}
