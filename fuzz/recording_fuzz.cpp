// Fuzz target: a recording file as any bytes. One that reads writes back to
// the same recording, and its first ticks play into a real game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/check.h"
#include "replay/recording.h"
#include "replay/replayer.h"

using namespace zipfoot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = parse_recording(text);
    if (const auto* message = std::get_if<std::string>(&read)) {
        check(!message->empty(), "an empty reading message");
        return 0;
    }
    const Recording& recording = std::get<Recording>(read);
    check(recording.seed != 0, "a seed of 0 taken");
    check(recording.tick_count() <= RECORDING_TICK_LIMIT, "more ticks than allowed");
    const std::string written = format_recording(recording);
    const auto again = parse_recording(written);
    check(std::holds_alternative<Recording>(again), "a written recording does not read");
    check(std::get<Recording>(again) == recording, "a recording changed on a write and read");
    check(format_recording(std::get<Recording>(again)) == written,
          "the text changed on a second write");

    // Any keys in any order: the game takes them all.
    Game game(replay_config(recording));
    KeyInput keys;
    Replayer replayer(recording);
    for (int tick = 0; tick < 300 && replayer.next_tick(keys); ++tick) {
        game.update(keys);
        keys.clear_tick();
    }
    return 0;
}
