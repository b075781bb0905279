// Fuzz target: the level reader with its checks on any bytes; a level that
// reads writes back to the same record, and a playable one always compiles.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/check.h"
#include "custom/level_file.h"
#include "custom/level_rules.h"
#include "level/compile.h"

using namespace zipfoot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = read_level(text);
    const LevelFile* level = std::get_if<LevelFile>(&read);
    if (level == nullptr) {
        check(!std::get<std::string>(read).empty(), "an empty reading message");
        return 0;
    }
    check(!check_read_level(*level), "a level read that breaks a rule");
    const std::string written = write_level(*level);
    const auto again = read_level(written);
    check(std::holds_alternative<LevelFile>(again), "a written level does not read");
    check(std::get<LevelFile>(again) == *level, "a level changed on a write and read");
    check(write_level(std::get<LevelFile>(again)) == written, "the text changed on a second write");
    // The checks keep out everything the game can't play.
    if (!playable_rule(*level)) {
        check(std::holds_alternative<CompiledLevel>(compile(make_playable_level(*level))),
              "a playable level does not compile");
    }
    return 0;
}
