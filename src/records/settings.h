// The player's settings: the record, its file text, and the option steps and
// texts that the options and key screens use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "input/key_code.h"
#include "records/data_folders.h"

namespace zipfoot {

enum class Video : std::uint8_t { Pal, Ntsc };
enum class Pixels : std::uint8_t { C64Tv, Square };
// The values are the border step of the visible rectangle: 0 full, 1 half, 2 off.
enum class Border : std::uint8_t { Full, Half, Off };

// Outer position and client size of the window as last seen.
struct WindowPlacement {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    bool operator==(const WindowPlacement&) const = default;
};

inline constexpr std::uint8_t DEFAULT_SPEED = 3;
inline constexpr std::uint8_t DEFAULT_VOLUME = 7;
inline constexpr std::uint8_t MAX_SPEED = 8;
inline constexpr std::uint8_t MAX_VOLUME = 9;

struct Settings {
    // 0-3 characters from A-Z, 0-9, space, "-", "." and "!", no space at
    // either end.
    std::string author;
    std::optional<WindowPlacement> window;
    Video video = Video::Pal;
    bool fullscreen = false;
    bool live_speed = true;
    Pixels pixels = Pixels::C64Tv;
    bool border_color = true;
    Border border = Border::Half;
    GameKeys keys = DEFAULT_GAME_KEYS;   // UP, DOWN, LEFT, RIGHT, JUMP; always five different keys
    std::uint8_t speed = DEFAULT_SPEED;  // 1-8
    std::uint8_t volume = DEFAULT_VOLUME;  // 0-9

    bool operator==(const Settings&) const = default;
};

// ---- Keys

// Binds a named key to the action. An action that held the key before takes
// over the action's old key, so the five keys stay different. A key without
// a name is refused: false, and nothing changes.
bool bind_key(GameKeys& keys, GameAction action, KeyCode key);
// Back to the arrows and space; true when that changed anything.
bool reset_keys(GameKeys& keys);
bool keys_are_default(const GameKeys& keys);
// "UP", "DOWN", "LEFT", "RIGHT", "JUMP".
std::string_view action_name(GameAction action);

// ---- Option steps, as the digits of the options screen make them

Video next_video(Video video);
Pixels next_pixels(Pixels pixels);
Border next_border(Border border);              // FULL, HALF, OFF, FULL
std::uint8_t next_speed(std::uint8_t speed);    // 1 ... 8, 1
std::uint8_t next_volume(std::uint8_t volume);  // 0 ... 9, 0

// ---- Option values as the options screen shows them

std::string_view video_text(Video video);           // "PAL  50HZ", "NTSC 60HZ"
std::string_view live_speed_text(bool live_speed);  // "ON", "OFF (NEXT LIFE)"
std::string_view display_text(bool fullscreen);     // "FULLSCREEN", "WINDOW"
std::string_view pixels_text(Pixels pixels);        // "C64 TV", "SQUARE"
std::string_view border_text(Border border);        // "FULL", "HALF", "OFF"
std::string_view border_color_text(bool on);        // "ON", "OFF (BLACK)"
std::string_view keys_text(const GameKeys& keys);   // "ARROWS, SPACE", "YOUR OWN"

// ---- The file

inline constexpr std::string_view SETTINGS_FILE_NAME = "settings.txt";

// Applies the lines of a settings file to the defaults. Lines it does not
// know are skipped and bad values fall back; text that is not UTF-8 gives the
// defaults.
Settings parse_settings(std::string_view text);
// The whole file for the record.
std::string format_settings(const Settings& settings);

// Whether the reader takes the whole text: UTF-8 without NUL bytes, every
// line blank, a "#" comment, or a known key with a value it accepts as
// written. A file that is not is kept aside before it is written over.
bool settings_text_is_clean(std::string_view text);

// The settings on disk with what this copy of the game changed, from
// `before` (what it read or last wrote) to `now`, put over them: another
// copy's changes to the other settings stay.
Settings with_changes(Settings on_disk, const Settings& before, const Settings& now);

// Reads settings.txt from the data folders (where its latest save lies);
// the defaults when there is none or no readable file.
Settings load_settings_from(const DataFolders& data);
// Writes settings.txt, the whole record, into the first data folder that
// takes it; false when there is none or the write failed, which callers may
// ignore.
bool save_settings_to(const DataFolders& data, const Settings& settings);
// Writes what changed from `before` to `now` over the settings on disk (the
// whole of `now` when there is no readable file); false as above.
bool save_settings_changes(const DataFolders& data, const Settings& before, const Settings& now);

}  // namespace zipfoot
