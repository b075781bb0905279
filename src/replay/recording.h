// A recorded game: the seed, settings and high scores it started from, the
// keys as they went down and up between ticks, and a digest of how it ended.
// The text form is what --record writes and --replay reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input/key_code.h"
#include "records/high_scores.h"
#include "records/settings.h"

namespace zipfoot {

// A recording file is never longer than this (an hour of wild play is far
// less); longer ones are refused rather than read.
inline constexpr std::size_t RECORDING_FILE_LIMIT = 16u << 20;
// At most this many ticks: about three days at 50 Hz, so a hostile file
// can't keep a replay busy for ever.
inline constexpr std::uint64_t RECORDING_TICK_LIMIT = 12'960'000;

enum class RecordedKind : std::uint8_t { Press, Repeat, Release, FocusLost, Ticks };

// A key event as the shell saw it, or a run of ticks.
struct RecordedStep {
    RecordedKind kind = RecordedKind::Ticks;
    KeyCode key = KeyCode::Space;  // for the key events
    std::uint32_t ticks = 0;       // for a run of ticks: at least 1

    bool operator==(const RecordedStep&) const = default;
};

struct Recording {
    std::uint64_t seed = 1;
    Settings settings;  // the window placement is not kept
    HighScoreTable high_scores = default_high_scores();
    std::vector<RecordedStep> steps;
    std::optional<std::uint64_t> digest;

    // Appends as the shell goes; ticks in a row join one step.
    void add_key(RecordedKind kind, KeyCode key);
    void add_tick();
    std::uint64_t tick_count() const;

    bool operator==(const Recording&) const = default;
};

// The recording's token for a key ("enter", "left-shift", "kp-7"), and back.
std::string_view key_token(KeyCode key);
std::optional<KeyCode> key_of_token(std::string_view token);

std::string format_recording(const Recording& recording);
// A recording, or what is wrong with the text and on which line.
std::variant<Recording, std::string> parse_recording(std::string_view text);
// The file read and parsed; the message names the file.
std::variant<Recording, std::string> read_recording(const std::filesystem::path& path);

}  // namespace zipfoot
