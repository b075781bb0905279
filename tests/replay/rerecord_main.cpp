// zipfoot_rerecord FILE...: plays each recording and writes the digest it
// now ends with into it, for when a change to the game is meant.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>

#include "os/os.h"
#include "records/record_file.h"
#include "replay/recording.h"
#include "replay/replayer.h"

int main(int argc, char* argv[]) {
    // With no file named, prints the usage and exits with 2, apart from the failure status that
    // files give.
    if (argc < 2) {
        std::fprintf(stderr, "usage: zipfoot_rerecord FILE...\n");
        return 2;
    }
    int status = EXIT_SUCCESS;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        auto read = zipfoot::read_recording(path);
        // A file that can't be read or parsed is reported and skipped, and the run ends with a
        // failure. The remaining files are still replayed.
        if (const auto* message = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "%s\n", message->c_str());
            status = EXIT_FAILURE;
            continue;
        }
        auto& recording = std::get<zipfoot::Recording>(read);
        // The old digest is kept to report whether it changed. It may be empty if the file had
        // none.
        const auto before = recording.digest;
        recording.digest = zipfoot::replay_digest(recording);
        // The whole file is rewritten from the parsed recording with the new digest in it.
        if (!zipfoot::write_whole_file(path, zipfoot::format_recording(recording))) {
            std::fprintf(stderr, "%s: can't write\n", argv[i]);
            status = EXIT_FAILURE;
            continue;
        }
        std::printf("%s: %s\n", argv[i], before == recording.digest ? "unchanged" : "new digest");
    }
    return status;
}
