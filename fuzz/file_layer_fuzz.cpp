// Fuzz target: the file layer under the readers. Any bytes lie on disk as
// settings.txt, scores.txt, a level file or imported.txt in a folder of the
// fuzzer's own; they are read back through the loaders, and the records are
// written again through the safe write, which must keep an unreadable old
// file aside and leave exactly the new text behind.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/check.h"
#include "custom/import_record.h"
#include "custom/level_file.h"
#include "custom/level_store.h"
#include "os/os.h"
#include "records/high_scores.h"
#include "records/record_file.h"
#include "records/record_text.h"
#include "records/settings.h"

using namespace zipfoot;
namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path made = [] {
        const fs::path shm = "/dev/shm";
        const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
        fs::path path = base / ("zipfoot_file_fuzz_" + std::to_string(getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return made;
}

void put(const fs::path& path, std::string_view bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "can't write the fuzz file");
    check(bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(),
          "short write of the fuzz file");
    std::fclose(file);
}

std::string whole(const fs::path& path) {
    const auto text = read_small_file(path);
    check(text.has_value(), "a file just written can't be read");
    return *text;
}

void clear() {
    for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
}

// The record the loader gives must be the one the text gives (the defaults
// when it is no text), and saving it must keep what the player had: a text
// that was not read whole and clean is moved aside.
template <typename Load, typename Save, typename Parse, typename Format>
void record_round(std::string_view name, std::string_view bytes, Load load, Save save, Parse parse,
                  Format format, CleanCheck is_clean) {
    const fs::path path = folder() / name;
    put(path, bytes);
    const auto record = load(folder());
    check(record == parse(is_record_text(bytes) ? bytes : std::string_view()),
          "the loader and the parser disagree");
    check(save(folder(), record), "a record could not be saved");
    check(whole(path) == format(record), "the saved file is not the record's text");
    const fs::path aside = unreadable_path_for(path);
    if (is_clean(bytes)) {
        check(!fs::exists(aside), "a clean file was moved aside");
    } else {
        check(whole(aside) == bytes, "a file not read whole and clean was not kept whole");
    }
    for (const auto& item : fs::directory_iterator(folder())) {
        check(!os::is_temporary_of(item.path().filename(), path),
              "a temporary file was left behind");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    clear();
    switch (data[0] % 5) {
        case 0:
            record_round(SETTINGS_FILE_NAME, bytes, load_settings_from, save_settings_to,
                         parse_settings, format_settings, settings_text_is_clean);
            break;
        case 1:
            record_round("scores.txt", bytes, load_high_scores_from, save_high_scores_to,
                         parse_high_scores, format_high_scores, high_scores_text_is_clean);
            break;
        case 2: {
            put(folder() / "level.zipfoot", bytes);
            const std::vector<LevelFile> levels = load_levels_from(folder());
            const auto direct = read_level(bytes);
            const bool reads = std::holds_alternative<LevelFile>(direct) &&
                               bytes.size() <= LEVEL_FILE_LIMIT && is_valid_utf8(bytes);
            check(levels.size() == (reads ? 1u : 0u), "the store and the reader disagree");
            if (!levels.empty()) {
                const fs::path copy = folder() / "copy.zipfoot";
                check(!write_text_safely(copy, write_level(levels.front())),
                      "a level can't be written");
                const auto again = read_level_file(copy);
                check(std::holds_alternative<LevelFile>(again) &&
                          std::get<LevelFile>(again) == levels.front(),
                      "a written level reads back different");
            }
            break;
        }
        case 3: {
            put(folder() / "imported.txt", bytes);
            const std::set<std::uint64_t> hashes = read_imported(folder());
            check(!write_imported(folder(), hashes), "imported.txt can't be written");
            check(read_imported(folder()) == hashes, "imported hashes changed on a write and read");
            break;
        }
        default: {
            // The safe write itself, over a file of the same bytes, and the
            // limit of the small-file reader.
            const fs::path path = folder() / "plain.bin";
            put(path, "old");
            const std::span<const std::uint8_t> raw(data + 1, size - 1);
            check(!os::write_file_safely(path, raw), "a plain write failed");
            check(whole(path) == bytes, "the safe write changed the bytes");
            const std::size_t limit = data[0];
            const auto limited = read_small_file(path, limit);
            check(limited.has_value() == (bytes.size() <= limit), "the limit was not kept");
            break;
        }
    }
    return 0;
}
