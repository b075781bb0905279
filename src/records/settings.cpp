// The player's settings: the record, its file text, and the option steps and
// texts that the options and key screens use.
#include "records/settings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "base/check.h"
#include "base/text_lines.h"
#include "records/data_folders.h"
#include "records/record_file.h"
#include "records/record_text.h"

namespace zipfoot {
namespace {

// Indexed by the GameAction value cast to a number, here and in action_of_word, and in the same
// order as GameKeys, so the order must stay UP, DOWN, LEFT, RIGHT, JUMP. ACTION_NAMES is for the
// screens; ACTION_WORDS gives the file keys, such as "key_jump".
constexpr std::array<std::string_view, 5> ACTION_NAMES = {"UP", "DOWN", "LEFT", "RIGHT", "JUMP"};
constexpr std::array<std::string_view, 5> ACTION_WORDS = {"up", "down", "left", "right", "jump"};

// What the builder lets players type: capitals, digits, space, "-", "."
// and "!" (the reader has trimmed the spaces at the ends).
bool is_initials(std::string_view text) {
    // An empty text passes, since all_of holds on nothing. Lower-case letters are refused, and
    // inner spaces are allowed, as in "A B".
    return text.size() <= 3 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
                      c == '.' || c == '!';
           });
}

// The value is already trimmed, and case is ignored, so "Yes" and "ON" give true. Any other word
// gives nothing, so the caller keeps the old value and the line does not count as clean.
std::optional<bool> parse_switch(std::string_view value) {
    for (const std::string_view on : {"1", "on", "yes", "true"}) {
        if (equals_ignoring_ascii_case(value, on)) return true;
    }
    for (const std::string_view off : {"0", "off", "no", "false"}) {
        if (equals_ignoring_ascii_case(value, off)) return false;
    }
    return std::nullopt;
}

// Exactly four comma-separated parts: "-8, 20, 640, 400" gives x -8, y 20, width 640, height 400.
// "1,2,3" stops with three parts, and "1,2,3,4," yields an empty fifth part; both give nothing. A
// zero width or height is refused.
std::optional<WindowPlacement> parse_window(std::string_view value) {
    std::array<std::string_view, 4> parts;
    std::size_t count = 0;
    for (;;) {
        const std::size_t comma = value.find(',');
        // The count is checked before storing, so a fifth part returns here instead of writing
        // past the array.
        if (count == parts.size()) return std::nullopt;  // a fifth part
        parts[count++] = trim_white_space(value.substr(0, comma));
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (count != parts.size()) return std::nullopt;
    const auto x = parse_i32(parts[0]);
    const auto y = parse_i32(parts[1]);
    const auto width = parse_u32(parts[2]);
    const auto height = parse_u32(parts[3]);
    if (!x || !y || !width || !height || *width == 0 || *height == 0) return std::nullopt;
    return WindowPlacement{*x, *y, *width, *height};
}

// Case is ignored, so the file key "key_Jump" still finds JUMP.
std::optional<GameAction> action_of_word(std::string_view word) {
    for (std::size_t i = 0; i < ACTION_WORDS.size(); ++i) {
        if (equals_ignoring_ascii_case(word, ACTION_WORDS[i])) return static_cast<GameAction>(i);
    }
    return std::nullopt;
}

// Applies one line; true when the key is known and its value is one the
// reader takes as written, so the line says what the player meant.
bool apply_line(Settings& settings, std::string_view key, std::string_view value) {
    const auto any_of_words = [&](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [&](std::string_view word) {
            return equals_ignoring_ascii_case(value, word);
        });
    };
    // Keys are compared exactly but most values ignoring ASCII case. Lines apply in file order, so
    // a later line for the same key wins. Where an unknown word sets nothing (video, border,
    // border_color, author), the earlier value stays.
    if (key == "video") {
        if (equals_ignoring_ascii_case(value, "pal")) settings.video = Video::Pal;
        if (equals_ignoring_ascii_case(value, "ntsc")) settings.video = Video::Ntsc;
        return any_of_words({"pal", "ntsc"});
    }
    if (key == "fullscreen") {
        // Only the exact "true" turns this on: "TRUE" turns it off and does not count as clean.
        settings.fullscreen = value == "true";
        return value == "true" || value == "false";
    }
    if (key == "live_speed") {
        // Any value but the exact "false" turns this on, but only "true" and "false" count as
        // clean.
        settings.live_speed = value != "false";
        return value == "true" || value == "false";
    }
    if (key == "speed") {
        const auto speed = parse_u8(value);
        // "0" is clamped to 1 and "12" to 8, and both count as clean. "300" overflows parse_u8, so
        // the default 3 is set and the line is not clean.
        settings.speed = !speed ? DEFAULT_SPEED : std::clamp<std::uint8_t>(*speed, 1, MAX_SPEED);
        return speed.has_value();
    }
    if (key == "volume") {
        const auto volume = parse_u8(value);
        // "12" becomes 9. "-1" is refused by parse_u8, so the default 7 is set.
        settings.volume = !volume ? DEFAULT_VOLUME : std::min(*volume, MAX_VOLUME);
        return volume.has_value();
    }
    if (key == "pixels") {
        settings.pixels =
            equals_ignoring_ascii_case(value, "square") ? Pixels::Square : Pixels::C64Tv;
        return any_of_words({"square", "tv"});
    }
    if (key == "border") {
        if (equals_ignoring_ascii_case(value, "full")) settings.border = Border::Full;
        if (any_of_words({"half", "thin"})) settings.border = Border::Half;
        if (equals_ignoring_ascii_case(value, "off")) settings.border = Border::Off;
        return any_of_words({"full", "half", "thin", "off"});
    }
    if (key == "border_color" || key == "border_colour") {
        const auto on = parse_switch(value);
        if (on) settings.border_color = *on;
        return on.has_value();
    }
    if (key == "window") {
        // A bad value clears a window set by an earlier line.
        settings.window = parse_window(value);
        return settings.window.has_value();
    }
    if (key == "author") {
        if (!is_initials(value)) return false;
        settings.author = std::string(value);
        return true;
    }
    if (key.starts_with("key_")) {
        const auto action = action_of_word(key.substr(4));
        const auto code = key_by_name_ignoring_case(value);
        // bind_key runs only when both the action and the key name were found. Because it
        // exchanges keys, a line that names a key held by another action moves that action's key
        // too.
        return action && code && bind_key(settings.keys, *action, *code);
    }
    // Unknown keys are skipped by parse_settings but make the text not clean.
    return false;
}

// A line's key and value, trimmed; nothing for a line without "=".
using KeyValue = std::optional<std::pair<std::string_view, std::string_view>>;

// Every line of the file with what it sets.
template <typename Line>
void for_each_line(std::string_view text, Line line) {
    for (const std::string_view whole : split_lines(without_byte_order_mark(text))) {
        // The first "=" splits the line, so the value may itself hold "=".
        const std::size_t equals = whole.find('=');
        if (equals == std::string_view::npos) {
            // A line without "=" is still passed on, so that the clean check can require it to be
            // blank or a comment.
            line(whole, KeyValue());
            continue;
        }
        line(whole, KeyValue(std::pair(trim_white_space(whole.substr(0, equals)),
                                       trim_white_space(whole.substr(equals + 1)))));
    }
}

// Only ASCII letters change. Used for the border word and the key names, which the reader takes
// ignoring case.
std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return lower;
}

}  // namespace

// A trace with the keys UP, DOWN, LEFT, RIGHT, JUMP: binding JUMP to the LEFT key sets the LEFT
// slot to JUMP's old key, then JUMP to LEFT's key, so the two swap. Binding an action to the key
// it already holds changes nothing.
bool bind_key(GameKeys& keys, GameAction action, KeyCode key) {
    if (!key_name(key)) return false;
    const std::size_t index = static_cast<std::size_t>(action);
    for (KeyCode& other : keys) {
        if (other == key) other = keys[index];
    }
    keys[index] = key;
    return true;
}

bool reset_keys(GameKeys& keys) {
    // Returns false when the keys are already the defaults, so callers can tell that nothing
    // changed.
    if (keys_are_default(keys)) return false;
    keys = DEFAULT_GAME_KEYS;
    return true;
}

bool keys_are_default(const GameKeys& keys) {
    return keys == DEFAULT_GAME_KEYS;
}

std::string_view action_name(GameAction action) {
    const auto index = static_cast<std::size_t>(action);
    check(index < ACTION_NAMES.size(), "action_name: no such action");
    return ACTION_NAMES[index];
}

Video next_video(Video video) {
    return video == Video::Pal ? Video::Ntsc : Video::Pal;
}

Pixels next_pixels(Pixels pixels) {
    return pixels == Pixels::C64Tv ? Pixels::Square : Pixels::C64Tv;
}

// Off, and any value outside the enum, falls through to Full.
Border next_border(Border border) {
    switch (border) {
        case Border::Full: return Border::Half;
        case Border::Half: return Border::Off;
        case Border::Off: break;
    }
    return Border::Full;
}

std::uint8_t next_speed(std::uint8_t speed) {
    // 8 & 7 is 0, so 8 steps back to 1; 3 steps to 4. A value outside 1-8 such as 9 gives 2.
    return static_cast<std::uint8_t>((speed & 7) + 1);
}

std::uint8_t next_volume(std::uint8_t volume) {
    // 9 + 1 wraps to 0.
    return static_cast<std::uint8_t>((volume + 1) % (MAX_VOLUME + 1));
}

std::string_view video_text(Video video) {
    // "PAL" takes two spaces so both texts are nine characters wide.
    return video == Video::Pal ? "PAL  50HZ" : "NTSC 60HZ";
}

std::string_view live_speed_text(bool live_speed) {
    return live_speed ? "ON" : "OFF (NEXT LIFE)";
}

std::string_view display_text(bool fullscreen) {
    return fullscreen ? "FULLSCREEN" : "WINDOW";
}

std::string_view pixels_text(Pixels pixels) {
    return pixels == Pixels::C64Tv ? "C64 TV" : "SQUARE";
}

std::string_view border_text(Border border) {
    switch (border) {
        case Border::Full: return "FULL";
        case Border::Half: return "HALF";
        case Border::Off: break;
    }
    return "OFF";
}

std::string_view border_color_text(bool on) {
    return on ? "ON" : "OFF (BLACK)";
}

std::string_view keys_text(const GameKeys& keys) {
    return keys_are_default(keys) ? "ARROWS, SPACE" : "YOUR OWN";
}

Settings parse_settings(std::string_view text) {
    Settings settings;
    // trim_white_space expects valid UTF-8, so text that is not gives the defaults without reading
    // a line.
    if (!is_valid_utf8(text)) return settings;
    // What apply_line returns is ignored here: lines that are not understood are skipped.
    for_each_line(text, [&](std::string_view, const KeyValue& setting) {
        if (setting) apply_line(settings, setting->first, setting->second);
    });
    return settings;
}

// It applies the lines with the same apply_line as parse_settings, so the check and the reader
// agree. The scratch copy is thrown away. After the first line that is not clean, the && skips
// later apply_line calls.
bool settings_text_is_clean(std::string_view text) {
    if (!is_record_text(text)) return false;
    Settings scratch;
    bool clean = true;
    for_each_line(text, [&](std::string_view line, const KeyValue& setting) {
        if (setting) {
            clean = clean && apply_line(scratch, setting->first, setting->second);
            return;
        }
        const std::string_view rest = trim_white_space(line);
        clean = clean && (rest.empty() || rest.front() == '#');
    });
    return clean;
}

Settings with_changes(Settings on_disk, const Settings& before, const Settings& now) {
    // One entry a field; the five keys are one, so they stay five different keys.
    const auto take = [&](auto field) {
        // A field that did not change between before and now keeps its value from disk. For
        // example, if this copy changed volume from 7 to 5 while another copy saved speed 6, the
        // result has speed 6 and volume 5. Every Settings field is listed below; one that is left
        // out would have its changes dropped by save_settings_changes.
        if (now.*field != before.*field) on_disk.*field = now.*field;
    };
    take(&Settings::author);
    take(&Settings::window);
    take(&Settings::video);
    take(&Settings::fullscreen);
    take(&Settings::live_speed);
    take(&Settings::pixels);
    take(&Settings::border_color);
    take(&Settings::border);
    take(&Settings::keys);
    take(&Settings::speed);
    take(&Settings::volume);
    return on_disk;
}

// Each line is written in a form that apply_line takes as clean: lower-case words, and the exact
// "true" or "false" that fullscreen and live_speed need. A file written here therefore passes
// settings_text_is_clean on the next save.
std::string format_settings(const Settings& settings) {
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    std::string text = "# Zipfoot settings\n";
    text += "video = ";
    text += settings.video == Video::Pal ? "pal" : "ntsc";
    text += "\nfullscreen = ";
    text += flag(settings.fullscreen);
    text += "\nlive_speed = ";
    text += flag(settings.live_speed);
    // std::to_string promotes the uint8_t to an integer, so speed 3 is written as "3", not as a
    // character.
    text += "\nspeed = " + std::to_string(settings.speed);
    text += "\nvolume = " + std::to_string(settings.volume);
    text += "\npixels = ";
    text += settings.pixels == Pixels::C64Tv ? "tv" : "square";
    text += "\nborder = " + lower_case(border_text(settings.border));
    text += "\nborder_color = ";
    text += settings.border_color ? "on" : "off";
    text += '\n';
    for (std::size_t i = 0; i < settings.keys.size(); ++i) {
        text += "key_";
        text += ACTION_WORDS[i];
        text += " = " + lower_case(key_name(settings.keys[i]).value_or("")) + '\n';
    }
    // The window line is written only when a placement is known, and the author line only when
    // there is an author, so the reader keeps its defaults for them.
    if (const auto& window = settings.window) {
        text += "window = " + std::to_string(window->x) + ", " + std::to_string(window->y) + ", " +
                std::to_string(window->width) + ", " + std::to_string(window->height) + '\n';
    }
    if (!settings.author.empty()) text += "author = " + settings.author + '\n';
    return text;
}

Settings load_settings_from(const DataFolders& data) {
    const auto stored = read_record(data, SETTINGS_FILE_NAME);
    if (!stored) return Settings{};
    return parse_settings(stored->text);
}

bool save_settings_to(const DataFolders& data, const Settings& settings) {
    // settings_text_is_clean lets write_record keep a file aside that this reader did not
    // understand whole, before writing over it.
    return write_record(data, SETTINGS_FILE_NAME, format_settings(settings),
                        settings_text_is_clean);
}

bool save_settings_changes(const DataFolders& data, const Settings& before, const Settings& now) {
    // The file is read again just before writing, so settings that another copy saved after
    // `before` survive. A file that was only partly understood still gives its understood values
    // here.
    const auto stored = read_record(data, SETTINGS_FILE_NAME);
    const Settings merged = stored ? with_changes(parse_settings(stored->text), before, now) : now;
    return save_settings_to(data, merged);
}

}  // namespace zipfoot
