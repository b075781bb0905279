// A recorded game and its text form.
#include "replay/recording.h"

#include <array>
#include <charconv>

#include "os/os.h"
#include "records/record_file.h"
#include "records/record_text.h"

namespace zipfoot {
namespace {

// In the order of KeyCode.
constexpr std::array<std::string_view, KEY_CODE_COUNT> KEY_TOKENS = {
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    "kp-0",
    "kp-1",
    "kp-2",
    "kp-3",
    "kp-4",
    "kp-5",
    "kp-6",
    "kp-7",
    "kp-8",
    "kp-9",
    "kp-minus",
    "kp-plus",
    "kp-enter",
    "kp-period",
    "kp-multiply",
    "kp-divide",
    "up",
    "down",
    "left",
    "right",
    "space",
    "left-ctrl",
    "right-ctrl",
    "tab",
    "comma",
    "period",
    "slash",
    "semicolon",
    "quote",
    "left-bracket",
    "right-bracket",
    "backslash",
    "insert",
    "delete",
    "home",
    "end",
    "page-up",
    "page-down",
    "f1",
    "f2",
    "f3",
    "f4",
    "f5",
    "f6",
    "f7",
    "f8",
    "f9",
    "f10",
    "f11",
    "f12",
    "enter",
    "escape",
    "backspace",
    "left-shift",
    "right-shift",
    "minus",
    "equals",
};
// Array entries past the initializer list would be empty, so a table shorter than KEY_CODE_COUNT
// fails this check, and a longer one fails to compile. Together they keep one token per KeyCode
// value in enum order.
static_assert(KEY_TOKENS.back() == "equals");

// parse_recording compares the first line that is neither blank nor a `#` comment with this text
// exactly, after only a trailing `\r` is cut. Leading or trailing spaces on that line make the
// file fail.
constexpr std::string_view HEADER = "zipfoot recording 1";

struct StepWord {
    std::string_view word;
    RecordedKind kind;
};
// format_recording reads this table through step_word. parse_recording matches "tick" and
// "focus-lost" in their own branches, so its fallback search only ever finds press, repeat or
// release here.
constexpr std::array<StepWord, 5> STEP_WORDS = {{
    {"press", RecordedKind::Press},
    {"repeat", RecordedKind::Repeat},
    {"release", RecordedKind::Release},
    {"focus-lost", RecordedKind::FocusLost},
    {"tick", RecordedKind::Ticks},
}};

std::string_view step_word(RecordedKind kind) {
    for (const StepWord& step : STEP_WORDS) {
        if (step.kind == kind) return step.word;
    }
    // This is reached only for a kind value that is not in STEP_WORDS.
    return "tick";
}

// The whole text must be digits of `base`. For example, "12x" stops before the end and gives
// nothing, and a value past 64 bits reports out of range and gives nothing. An empty text or a
// leading sign is refused before from_chars runs.
std::optional<std::uint64_t> parse_number(std::string_view text, int base) {
    std::uint64_t value = 0;
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value is written as exactly 16 lowercase hex digits, filled from the right one nibble at a
// time, with leading zeros kept. For example, 0xab becomes "00000000000000ab". The width matters
// because parse_recording accepts a digest only when it is exactly 16 characters long.
std::string hex16(std::uint64_t value) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = DIGITS[value & 15];
    return text;
}

// The first word of a line and the rest, without the blanks between.
std::pair<std::string_view, std::string_view> split_word(std::string_view line) {
    // Only the first space splits the line. For example, "press  enter" gives {"press", "enter"}.
    // Blanks at the end of rest stay, so the caller trims the line first. A line with no space is
    // all word, with an empty rest.
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    std::string_view rest = line.substr(space + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return {line.substr(0, space), rest};
}

}  // namespace

void Recording::add_key(RecordedKind kind, KeyCode key) {
    // A focus-lost step always stores Space. This keeps the defaulted == and a format/parse round
    // trip in agreement, since parse_recording also adds focus-lost with Space. Key steps carry 0
    // ticks, so they add nothing to tick_count.
    steps.push_back({kind, kind == RecordedKind::FocusLost ? KeyCode::Space : key, 0});
}

void Recording::add_tick() {
    // Each new tick extends the last step while it is a Ticks run below UINT32_MAX. After that a
    // fresh run starts at 1, which keeps the "at least 1" rule of RecordedStep.
    if (!steps.empty() && steps.back().kind == RecordedKind::Ticks &&
        steps.back().ticks < UINT32_MAX) {
        ++steps.back().ticks;
        return;
    }
    steps.push_back({RecordedKind::Ticks, KeyCode::Space, 1});
}

std::uint64_t Recording::tick_count() const {
    std::uint64_t count = 0;
    // The sum is kept in 64 bits, so many runs near UINT32_MAX do not wrap.
    for (const RecordedStep& step : steps) count += step.ticks;
    return count;
}

std::string_view key_token(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // An out-of-range key is written as "?". key_of_token accepts no such token, so a file holding
    // it fails to parse.
    return index < KEY_TOKENS.size() ? KEY_TOKENS[index] : std::string_view("?");
}

std::optional<KeyCode> key_of_token(std::string_view token) {
    for (std::size_t i = 0; i < KEY_TOKENS.size(); ++i) {
        // The match is exact and case-sensitive: "Enter" is not "enter".
        if (KEY_TOKENS[i] == token) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

// The lines go out in this order: header, seed, settings, scores, steps, and the digest last.
// parse_recording rejects any content after a digest.
std::string format_recording(const Recording& recording) {
    std::string text(HEADER);
    text += "\nseed " + std::to_string(recording.seed) + "\n";
    Settings settings = recording.settings;
    // The window placement is dropped before writing, and parse_recording drops it again, so a
    // placement is never written or read back.
    settings.window.reset();
    const std::string settings_text = format_settings(settings);
    // Each line of the settings text gets its own "setting " prefix. A final newline leaves rest
    // empty and so adds no empty line. For example, "a=1\nb=2\n" becomes "setting a=1\nsetting
    // b=2\n".
    for (std::string_view rest = settings_text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        text += "setting ";
        text += rest.substr(0, end);
        text += '\n';
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    for (const HighScore& entry : recording.high_scores.entries) {
        text += "score " + entry.initials + " " + std::to_string(entry.score) + "\n";
    }
    for (const RecordedStep& step : recording.steps) {
        text += step_word(step.kind);
        if (step.kind == RecordedKind::Ticks) {
            text += " " + std::to_string(step.ticks);
        } else if (step.kind != RecordedKind::FocusLost) {
            text += " ";
            text += key_token(step.key);
        }
        text += '\n';
    }
    if (recording.digest) text += "digest " + hex16(*recording.digest) + "\n";
    return text;
}

std::variant<Recording, std::string> parse_recording(std::string_view text) {
    // The UTF-8 check runs over the whole text before any line is read.
    if (!is_valid_utf8(text)) return std::string("not a text file");
    Recording recording;
    std::string settings_text;
    std::string scores_text;
    bool header = false;
    bool seeded = false;
    std::uint64_t ticks = 0;
    // Every line counts, including blank and comment lines, so a fault names the line as an editor
    // numbers it from 1.
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline: its whole remainder is consumed.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        const auto fault = [number](std::string_view what) {
            return "line " + std::to_string(number) + ": " + std::string(what);
        };
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines and `#` lines are skipped anywhere, even before the header or after the
        // digest.
        if (line.empty() || line.front() == '#') continue;
        if (!header) {
            if (line != HEADER)
                return fault("not a Zipfoot recording (it must start with \"" +
                             std::string(HEADER) + "\")");
            header = true;
            continue;
        }
        // Once a digest is read, any further content line is a fault.
        if (recording.digest) return fault("nothing may follow the digest");
        const auto [word, rest] = split_word(trim_white_space(line));
        if (word == "seed") {
            const auto seed = parse_number(rest, 10);
            // A seed of 0 is refused. When seed appears more than once, the last line wins.
            if (!seed || *seed == 0) return fault("the seed must be a whole number above 0");
            recording.seed = *seed;
            seeded = true;
        } else if (word == "setting") {
            // Setting and score lines are gathered and parsed once after the loop, so they may sit
            // anywhere before the digest, even between steps.
            settings_text += std::string(rest) + "\n";
        } else if (word == "score") {
            scores_text += std::string(rest) + "\n";
        } else if (word == "digest") {
            // Sixteen hex digits always fit in 64 bits. from_chars accepts upper- or lowercase
            // digits here.
            const auto digest = rest.size() == 16 ? parse_number(rest, 16) : std::nullopt;
            if (!digest) return fault("the digest must be 16 hexadecimal digits");
            recording.digest = digest;
        } else if (word == "tick") {
            const auto count = parse_number(rest, 10);
            // The test is written as count > limit − ticks, so it never adds and cannot overflow,
            // and ticks never exceeds the limit. For example, with ticks at 12,959,990, a count of
            // 11 exceeds the remaining 10 and fails. Because a count is at most the limit, the
            // cast to uint32 below loses nothing.
            if (!count || *count == 0 || *count > RECORDING_TICK_LIMIT - ticks) {
                return fault("too many ticks, or not a count of ticks");
            }
            ticks += *count;
            // Each tick line is pushed as its own step, without merging. So "tick 3" followed by
            // "tick 4" stays two steps, as formatting wrote them.
            recording.steps.push_back(
                {RecordedKind::Ticks, KeyCode::Space, static_cast<std::uint32_t>(*count)});
        } else if (word == "focus-lost") {
            if (!rest.empty()) return fault("focus-lost takes no key");
            recording.add_key(RecordedKind::FocusLost, KeyCode::Space);
        } else {
            const StepWord* step = nullptr;
            for (const StepWord& candidate : STEP_WORDS) {
                if (candidate.word == word) step = &candidate;
            }
            // The file is outside input: only printable text of it, cut short.
            if (step == nullptr) return fault("unknown word \"" + printable_excerpt(word) + "\"");
            // The rest must be a single token. For example, "press a b" looks up "a b" and fails.
            const auto key = key_of_token(rest);
            if (!key) return fault("unknown key \"" + printable_excerpt(rest) + "\"");
            recording.add_key(step->kind, *key);
        }
    }
    // Without a header, the text held no content line at all.
    if (!header) return std::string("empty: not a Zipfoot recording");
    if (!seeded) return std::string("no seed line");
    recording.settings = parse_settings(settings_text);
    recording.settings.window.reset();
    // Without score lines, the table keeps Recording's default.
    if (!scores_text.empty()) recording.high_scores = parse_high_scores(scores_text);
    return recording;
}

std::variant<Recording, std::string> read_recording(const std::filesystem::path& path) {
    // The name is made printable and cut to 200 characters before it begins any message.
    const std::string name = printable_excerpt(os::path_text(path), 200);
    const auto text = read_small_file(path, RECORDING_FILE_LIMIT);
    if (!text) return name + ": can't be read (missing, not a plain file, or too big)";
    auto parsed = parse_recording(*text);
    if (auto* message = std::get_if<std::string>(&parsed)) return name + ": " + *message;
    return parsed;
}

}  // namespace zipfoot
