// The settings record: reading every line rule, the written text, key swaps,
// option steps and the file on disk.
#include "records/settings.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>

#include "records/record_file.h"
#include "support/picture.h"

namespace zipfoot {

// Failures show the record as its file text.
void PrintTo(const Settings& settings, std::ostream* out) {
    *out << format_settings(settings);
}

namespace {

using K = KeyCode;
namespace fs = std::filesystem;

// This is exactly what format_settings writes for a default Settings. It has a header comment and
// then one line per field in fixed order, with no window or author line because the defaults have
// neither.
constexpr std::string_view DEFAULT_FILE =
    "# Zipfoot settings\n"
    "video = pal\n"
    "fullscreen = false\n"
    "live_speed = true\n"
    "speed = 3\n"
    "volume = 7\n"
    "pixels = tv\n"
    "border = half\n"
    "border_color = on\n"
    "key_up = up arrow\n"
    "key_down = down arrow\n"
    "key_left = left arrow\n"
    "key_right = right arrow\n"
    "key_jump = space\n";

// Empty text gives the defaults, and the expectations here spell out those default values for the
// rest of the file.
TEST(SettingsDefaults, NothingUsableGivesTheDefaults) {
    const Settings s = parse_settings("");
    EXPECT_EQ(s.video, Video::Pal);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.live_speed);
    EXPECT_EQ(s.pixels, Pixels::C64Tv);
    EXPECT_TRUE(s.border_color);
    EXPECT_EQ(s.border, Border::Half);
    EXPECT_EQ(s.keys, (GameKeys{K::Up, K::Down, K::Left, K::Right, K::Space}));
    EXPECT_EQ(s.speed, 3);
    EXPECT_EQ(s.volume, 7);
    EXPECT_FALSE(s.window.has_value());
    EXPECT_TRUE(s.author.empty());
    // None of these texts has a line with a known key and a usable value: a comment, blank lines,
    // no '=', empty keys, bare CRLFs. Each must compare equal to Settings{}.
    for (const std::string_view junk :
         {"# Zipfoot settings\n", "\n\n\n", "just words", "=", " = \n = = \n", "\r\n\r\n"}) {
        EXPECT_EQ(parse_settings(junk), Settings{}) << junk;
    }
}

// A case states only how its expected record differs from the defaults.
struct LineCase {
    std::string text;
    std::function<void(Settings&)> expect;  // applied to the defaults
};

// The whole record is compared, so a line that wrongly touches another field also fails the case.
void check_cases(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        Settings expected;
        c.expect(expected);
        EXPECT_EQ(parse_settings(c.text), expected) << "file text: " << c.text;
    }
}

// UNCHANGED cases end at the defaults. This happens either because the line is ignored or because
// a later line puts the default back.
const auto UNCHANGED = [](Settings&) {};

// Video names match without regard to case, and the last valid line wins. A word such as "secam"
// or an empty value leaves the value an earlier line set. "video = ntsc\nvideo = PAL" ends at Pal,
// the default.
TEST(SettingsReader, Video) {
    check_cases({
        {"video = ntsc", [](Settings& s) { s.video = Video::Ntsc; }},
        {"video = NtSc", [](Settings& s) { s.video = Video::Ntsc; }},
        {"video = ntsc\nvideo = PAL", UNCHANGED},
        {"video = ntsc\nvideo = secam", [](Settings& s) { s.video = Video::Ntsc; }},
        {"video = ntsc\nvideo =", [](Settings& s) { s.video = Video::Ntsc; }},
    });
}

// Only lower-case "true" and "false" are read. Any other word sets the flag back to its default
// instead of keeping the earlier line's value: "fullscreen = true\nfullscreen = yes" ends false.
TEST(SettingsReader, FlagsTakeOnlyTheirExactWord) {
    check_cases({
        {"fullscreen = true", [](Settings& s) { s.fullscreen = true; }},
        {"fullscreen = TRUE", UNCHANGED},
        {"fullscreen = true\nfullscreen = yes", UNCHANGED},
        {"fullscreen = 1", UNCHANGED},
        {"live_speed = false", [](Settings& s) { s.live_speed = false; }},
        {"live_speed = False", UNCHANGED},
        {"live_speed = false\nlive_speed = off", UNCHANGED},
    });
}

// The value is read as an eight-bit number and then clamped into 1 to 8. Anything parse_u8 refuses
// falls back to 3, including 256, signs other than one leading '+', decimals and hex. For example,
// "12" gives 8, "0" gives 1 and "256" gives 3.
TEST(SettingsReader, SpeedIsClampedOrFallsBackToThree) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 1},  {"1", 1},   {"5", 5},   {"8", 8},   {"12", 8},   {"255", 8},
        {"+5", 5}, {"007", 7}, {"256", 3}, {"300", 3}, {"fast", 3}, {"", 3},
        {"-1", 3}, {"+", 3},   {"++5", 3}, {"5.0", 3}, {"5 6", 3},  {"0x5", 3},
    };
    for (const auto& [value, speed] : cases) {
        // Start from 6 so that a fallback is seen as a change.
        const Settings s = parse_settings("speed = 6\nspeed = " + value);
        EXPECT_EQ(s.speed, speed) << "speed = " << value;
    }
}

// Values 0 to 255 are capped at 9, and refused ones give 7. "4 " reads as 4 because the value is
// trimmed before parsing, although parse_u8 itself refuses trailing space.
TEST(SettingsReader, VolumeIsCappedOrFallsBackToSeven) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"0", 0},  {"9", 9}, {"15", 9},  {"255", 9},  {"+4", 4},
        {"-1", 7}, {"", 7},  {"256", 7}, {"loud", 7}, {"4 ", 4},
    };
    for (const auto& [value, volume] : cases) {
        const Settings s = parse_settings("volume = 2\nvolume = " + value);
        EXPECT_EQ(s.volume, volume) << "volume = " << value;
    }
}

// Both read without regard to case. An unknown pixels word brings back the default tv, as "square"
// then "wide" shows. An unknown border word such as "wide" keeps the Full an earlier line set.
TEST(SettingsReader, PixelsAndBorder) {
    check_cases({
        {"pixels = square", [](Settings& s) { s.pixels = Pixels::Square; }},
        {"pixels = SQUARE", [](Settings& s) { s.pixels = Pixels::Square; }},
        {"pixels = square\npixels = wide", UNCHANGED},
        {"pixels = square\npixels = tv", UNCHANGED},
        {"border = full", [](Settings& s) { s.border = Border::Full; }},
        {"border = OFF", [](Settings& s) { s.border = Border::Off; }},
        {"border = full\nborder = Thin", UNCHANGED},
        {"border = off\nborder = HALF", UNCHANGED},
        {"border = full\nborder = wide", [](Settings& s) { s.border = Border::Full; }},
    });
}

// Both spellings of the key set one field. Off, no, 0 and false, and on, yes, 1 and true, are read
// in any case. An unknown or empty word keeps the earlier value.
TEST(SettingsReader, BorderColourAcceptsBothSpellingsAndManyWords) {
    check_cases({
        {"border_color = off", [](Settings& s) { s.border_color = false; }},
        {"border_color = NO", [](Settings& s) { s.border_color = false; }},
        {"border_color = 0", [](Settings& s) { s.border_color = false; }},
        {"border_colour = False", [](Settings& s) { s.border_color = false; }},
        {"border_color = off\nborder_color = Yes", UNCHANGED},
        {"border_color = off\nborder_colour = 1", UNCHANGED},
        {"border_color = off\nborder_color = TRUE", UNCHANGED},
        {"border_color = off\nborder_color = on", UNCHANGED},
        {"border_color = off\nborder_color = maybe", [](Settings& s) { s.border_color = false; }},
        {"border_color = off\nborder_color =", [](Settings& s) { s.border_color = false; }},
    });
}

// The window needs four comma-separated numbers: signed 32-bit x and y, then non-zero unsigned
// 32-bit width and height, with white space allowed around each. Every broken line here ends
// UNCHANGED, which means the earlier 1, 2, 3, 4 is dropped and the window goes back to none.
TEST(SettingsReader, Window) {
    // This builds the mutation that sets one placement, so each case reads as its four numbers.
    const auto placed = [](std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
        return [=](Settings& s) { s.window = WindowPlacement{x, y, w, h}; };
    };
    check_cases({
        {"window = 10, -20, 800, 600", placed(10, -20, 800, 600)},
        {"window=10,-20,800,600", placed(10, -20, 800, 600)},
        {"window = +5 , -0 ,+1,1", placed(5, 0, 1, 1)},
        {"window = -2147483648, 2147483647, 4294967295, 4294967295",
         placed(INT32_MIN, INT32_MAX, UINT32_MAX, UINT32_MAX)},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, 0, 4", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, 3, 0", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, 3", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, 3, 4, 5", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, 3, 4,", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, -3, 4", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 2147483648, 2, 3, 4", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, 2, 4294967296, 4", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, , 3, 4", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 1, +-2, 3, 4", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow =", UNCHANGED},
        {"window = 1, 2, 3, 4\nwindow = 5 6 7 8", UNCHANGED},
    });
}

// The author takes one to three characters from upper-case letters, digits, space, '!', '-' and
// '.'. Lower-case letters, four characters, '_', ',' or non-ASCII keep the earlier name, while an
// empty or blank value clears it.
TEST(SettingsReader, AuthorTakesWhatTheBuilderLetsPlayersType) {
    check_cases({
        {"author = A1", [](Settings& s) { s.author = "A1"; }},
        {"author = ZZ9", [](Settings& s) { s.author = "ZZ9"; }},
        {"author = XYZ\nauthor = ab", [](Settings& s) { s.author = "XYZ"; }},
        {"author = XYZ\nauthor = ABCD", [](Settings& s) { s.author = "XYZ"; }},
        {"author = XYZ\nauthor = A.B", [](Settings& s) { s.author = "A.B"; }},
        {"author = XYZ\nauthor = A B", [](Settings& s) { s.author = "A B"; }},
        {"author = XYZ\nauthor = !-.", [](Settings& s) { s.author = "!-."; }},
        {"author = XYZ\nauthor = A_B", [](Settings& s) { s.author = "XYZ"; }},
        {"author = XYZ\nauthor = A,B", [](Settings& s) { s.author = "XYZ"; }},
        {"author = XYZ\nauthor = \xC3\x84", [](Settings& s) { s.author = "XYZ"; }},
        {"author = XYZ\nauthor =", UNCHANGED},
        {"author = XYZ\nauthor =   ", UNCHANGED},
    });
}

// The "key_" prefix must be lower case, but the action after it and the key name match in any
// case. A key already bound to another action swaps, so "key_jump = up arrow" hands the space bar
// to UP.
TEST(SettingsReader, KeysBindByNameAndSwap) {
    const auto keys = [](GameKeys k) { return [=](Settings& s) { s.keys = k; }; };
    check_cases({
        {"key_up = w", keys({K::W, K::Down, K::Left, K::Right, K::Space})},
        {"key_JUMP = Left Ctrl", keys({K::Up, K::Down, K::Left, K::Right, K::LeftCtrl})},
        {"key_Right = keypad *", keys({K::Up, K::Down, K::Left, K::KeypadMultiply, K::Space})},
        {"key_jump = up arrow", keys({K::Space, K::Down, K::Left, K::Right, K::Up})},
        // Two lines naming one key: the second swaps.
        {"key_up = w\nkey_down = w", keys({K::Down, K::W, K::Left, K::Right, K::Space})},
        {"key_up = q\nkey_down = a\nkey_left = z\nkey_right = x\nkey_jump = m",
         keys({K::Q, K::A, K::Z, K::X, K::M})},
        // Not bindable, unknown or misspelt: no change.
        {"key_up = o", UNCHANGED},
        {"key_up = p", UNCHANGED},
        {"key_up = 1", UNCHANGED},
        {"key_up = f11", UNCHANGED},
        {"key_up = enter", UNCHANGED},
        {"key_up =", UNCHANGED},
        {"key_up = upp arrow", UNCHANGED},
        {"key_fire = w", UNCHANGED},
        {"key_ = w", UNCHANGED},
        {"KEY_up = w", UNCHANGED},
        {"Key_up = w", UNCHANGED},
    });
}

// A line that fails parsing is skipped alone, and the lines after it are still read. No comment is
// allowed after a value, so "true # comment" is not the exact word and leaves the default.
TEST(SettingsReader, LineShape) {
    check_cases({
        // Keys are exact and lower case; white space around key and value goes.
        {"Video = ntsc", UNCHANGED},
        {"VIDEO = ntsc", UNCHANGED},
        {"  video\t=\tntsc  ", [](Settings& s) { s.video = Video::Ntsc; }},
        {"video=ntsc", [](Settings& s) { s.video = Video::Ntsc; }},
        {"video = ntsc\r\nspeed = 5\r\n", [](Settings& s) { s.video = Video::Ntsc, s.speed = 5; }},
        // A lone carriage return does not end a line.
        {"video = ntsc\rspeed = 5", UNCHANGED},
        {"video ntsc\nspeed = 5", [](Settings& s) { s.speed = 5; }},
        {"video = = ntsc", UNCHANGED},
        {"vid eo = ntsc", UNCHANGED},
        {"speed = 5\nspeed = 6", [](Settings& s) { s.speed = 6; }},
        {"speed = 5", [](Settings& s) { s.speed = 5; }},  // no final line feed
        // Non-ASCII white space, as editors leave it, is white space too.
        {"video =\xC2\xA0ntsc\xE3\x80\x80", [](Settings& s) { s.video = Video::Ntsc; }},
        // A byte-order mark in front of the first line.
        {"\xEF\xBB\xBFvideo = ntsc", [](Settings& s) { s.video = Video::Ntsc; }},
        {"fullscreen = true # comment", UNCHANGED},
    });
}

// One bad sequence anywhere throws away the whole text, including valid lines before it.
TEST(SettingsReader, TextThatIsNotUtf8GivesTheDefaults) {
    for (const std::string_view bad :
         {"video = ntsc\nspeed = 5\n\xFF\n", "video = ntsc\nauthor = \xC3\n",
          "\xED\xA0\x80\nvideo = ntsc",  // a surrogate
          "video = ntsc\n\xC0\xAF"}) {   // an overlong form
        EXPECT_EQ(parse_settings(bad), Settings{}) << bad;
    }
    // A well-formed replacement character is fine.
    EXPECT_EQ(parse_settings("\xEF\xBF\xBD\nvideo = ntsc").video, Video::Ntsc);
}

// A default record must write out as the fixed default file text.
TEST(SettingsWriter, DefaultsGiveTheFixedLines) {
    EXPECT_EQ(format_settings(Settings{}), DEFAULT_FILE);
}

// This sets every field away from its default, then clears the optional fields. Once window and
// author are cleared, their lines vanish and key_jump becomes the last line.
TEST(SettingsWriter, EveryFieldAndTheOptionalLines) {
    Settings s;
    s.video = Video::Ntsc;
    s.fullscreen = true;
    s.live_speed = false;
    s.speed = 8;
    s.volume = 0;
    s.pixels = Pixels::Square;
    s.border = Border::Off;
    s.border_color = false;
    s.keys = {K::KeypadPeriod, K::PageDown, K::LeftBracket, K::F12, K::RightCtrl};
    s.window = WindowPlacement{-1920, 0, 1152, 816};
    s.author = "TOV";
    EXPECT_EQ(format_settings(s),
              "# Zipfoot settings\n"
              "video = ntsc\n"
              "fullscreen = true\n"
              "live_speed = false\n"
              "speed = 8\n"
              "volume = 0\n"
              "pixels = square\n"
              "border = off\n"
              "border_color = off\n"
              "key_up = keypad .\n"
              "key_down = page down\n"
              "key_left = left bracket\n"
              "key_right = f12\n"
              "key_jump = right ctrl\n"
              "window = -1920, 0, 1152, 816\n"
              "author = TOV\n");
    s.border = Border::Full;
    s.window.reset();
    s.author.clear();
    const std::string text = format_settings(s);
    EXPECT_NE(text.find("border = full\n"), std::string::npos);
    EXPECT_EQ(text.find("window"), std::string::npos);
    EXPECT_EQ(text.find("author"), std::string::npos);
    EXPECT_TRUE(text.ends_with("key_jump = right ctrl\n"));
}

// Enter has no name (bind_key refuses it below), so its line gets an empty value. Reading that
// line back leaves the default jump key.
TEST(SettingsWriter, AKeyWithoutANameIsWrittenEmpty) {
    Settings s;
    s.keys[4] = K::Enter;
    EXPECT_NE(format_settings(s).find("\nkey_jump = \n"), std::string::npos);
}

// A default record, the 32-bit extremes of the window and the edges of speed and volume must each
// survive a write and read back unchanged.
TEST(SettingsWriter, WhatIsWrittenReadsBackTheSame) {
    std::vector<Settings> records(4);
    records[1].video = Video::Ntsc;
    records[1].window = WindowPlacement{INT32_MIN, INT32_MAX, 1, UINT32_MAX};
    records[1].author = "A";
    records[2].fullscreen = true;
    records[2].live_speed = false;
    records[2].pixels = Pixels::Square;
    records[2].border = Border::Full;
    records[2].border_color = false;
    records[2].speed = 1;
    records[2].volume = 9;
    records[2].author = "9Z9";
    records[3].author = "J.-";
    records[3].keys = {K::Tab, K::Quote, K::Semicolon, K::Slash, K::Backslash};
    records[3].border = Border::Off;
    for (const Settings& s : records) EXPECT_EQ(parse_settings(format_settings(s)), s);
}

// bind_key returns true when it binds, and swaps the key away from any other action that held it.
TEST(KeyBinding, SwapsKeepFiveDifferentKeys) {
    GameKeys keys = DEFAULT_GAME_KEYS;
    // Binding JUMP to the up arrow gives UP the space bar.
    EXPECT_TRUE(bind_key(keys, GameAction::Jump, K::Up));
    EXPECT_EQ(keys, (GameKeys{K::Space, K::Down, K::Left, K::Right, K::Up}));
    EXPECT_TRUE(bind_key(keys, GameAction::Left, K::A));
    EXPECT_EQ(keys, (GameKeys{K::Space, K::Down, K::A, K::Right, K::Up}));
    // The key an action already has: nothing moves.
    EXPECT_TRUE(bind_key(keys, GameAction::Left, K::A));
    EXPECT_EQ(keys, (GameKeys{K::Space, K::Down, K::A, K::Right, K::Up}));
    // Any set other than the defaults is described as "YOUR OWN".
    EXPECT_FALSE(keys_are_default(keys));
    EXPECT_EQ(keys_text(keys), "YOUR OWN");
    EXPECT_TRUE(reset_keys(keys));
    EXPECT_EQ(keys, DEFAULT_GAME_KEYS);
    // reset_keys reports whether anything changed, so a second reset returns false.
    EXPECT_FALSE(reset_keys(keys));
    EXPECT_EQ(keys_text(keys), "ARROWS, SPACE");
}

// Each of these has no entry in the name table, so binding it returns false and leaves all five
// keys as they were.
TEST(KeyBinding, KeysWithoutANameAreRefused) {
    for (const KeyCode key :
         {K::O, K::P, K::Digit1, K::Keypad5, K::Enter, K::KeypadEnter, K::Escape, K::Backspace,
          K::LeftShift, K::Minus, K::Equals, K::KeypadPlus, K::F11}) {
        GameKeys keys = DEFAULT_GAME_KEYS;
        EXPECT_FALSE(bind_key(keys, GameAction::Up, key)) << static_cast<int>(key);
        EXPECT_EQ(keys, DEFAULT_GAME_KEYS);
    }
}

// Every named key is bound to each action in turn, starting from the state the previous bind left.
// After each bind, the action must hold the key and all five keys must still differ, which proves
// the swap never duplicates a key.
TEST(KeyBinding, EveryNamedKeyOnEveryActionKeepsTheKeysDifferent) {
    GameKeys keys = DEFAULT_GAME_KEYS;
    for (int action = 0; action < 5; ++action) {
        for (const NamedKey& named : KEY_NAMES) {
            ASSERT_TRUE(bind_key(keys, static_cast<GameAction>(action), named.key));
            EXPECT_EQ(keys[static_cast<std::size_t>(action)], named.key);
            for (std::size_t i = 0; i < keys.size(); ++i) {
                for (std::size_t j = i + 1; j < keys.size(); ++j) ASSERT_NE(keys[i], keys[j]);
            }
        }
    }
}

// Speed runs 1 to 8 and wraps from 8 back to 1, while volume runs 0 to 9 and wraps to 0. Border
// steps Full, Half, Off and back to Full, and video and pixels each alternate between their two
// values.
TEST(OptionSteps, CyclesComeBackWhereTheyStarted) {
    std::uint8_t speed = 3;
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) seen.push_back(speed = next_speed(speed));
    EXPECT_EQ(seen, (std::vector<int>{4, 5, 6, 7, 8, 1, 2, 3}));
    std::uint8_t volume = 8;
    seen.clear();
    for (int i = 0; i < 10; ++i) seen.push_back(volume = next_volume(volume));
    EXPECT_EQ(seen, (std::vector<int>{9, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(next_border(Border::Full), Border::Half);
    EXPECT_EQ(next_border(Border::Half), Border::Off);
    EXPECT_EQ(next_border(Border::Off), Border::Full);
    EXPECT_EQ(next_video(next_video(Video::Pal)), Video::Pal);
    EXPECT_EQ(next_video(Video::Pal), Video::Ntsc);
    EXPECT_EQ(next_pixels(Pixels::C64Tv), Pixels::Square);
    EXPECT_EQ(next_pixels(Pixels::Square), Pixels::C64Tv);
}

TEST(OptionTexts, AsTheOptionsScreenShowsThem) {
    EXPECT_EQ(video_text(Video::Pal), "PAL  50HZ");
    EXPECT_EQ(video_text(Video::Ntsc), "NTSC 60HZ");
    EXPECT_EQ(live_speed_text(true), "ON");
    EXPECT_EQ(live_speed_text(false), "OFF (NEXT LIFE)");
    EXPECT_EQ(display_text(true), "FULLSCREEN");
    EXPECT_EQ(display_text(false), "WINDOW");
    EXPECT_EQ(pixels_text(Pixels::C64Tv), "C64 TV");
    EXPECT_EQ(pixels_text(Pixels::Square), "SQUARE");
    EXPECT_EQ(border_text(Border::Full), "FULL");
    EXPECT_EQ(border_text(Border::Half), "HALF");
    EXPECT_EQ(border_text(Border::Off), "OFF");
    EXPECT_EQ(border_color_text(true), "ON");
    EXPECT_EQ(border_color_text(false), "OFF (BLACK)");
    EXPECT_EQ(action_name(GameAction::Up), "UP");
    EXPECT_EQ(action_name(GameAction::Jump), "JUMP");
    // These pin the numeric values of the border enum, not only its texts.
    EXPECT_EQ(static_cast<int>(Border::Full), 0);
    EXPECT_EQ(static_cast<int>(Border::Off), 2);
}

// Each test gets a fresh folder. TearDown gives the owner full permissions first, so that a file
// made unreadable can still be deleted, and it ignores every error.
class SettingsFile : public ::testing::Test {
  protected:
    fs::path folder = testing::fresh_temp_folder("settings");
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder / SETTINGS_FILE_NAME, fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }
    void write(std::string_view text) {
        ASSERT_TRUE(write_whole_file(folder / SETTINGS_FILE_NAME, text));
    }
};

// Comparing sizes checks that the file holds exactly the formatted text.
TEST_F(SettingsFile, SavedSettingsLoadBack) {
    Settings s;
    s.video = Video::Ntsc;
    s.speed = 6;
    s.keys[0] = K::Q;
    s.window = WindowPlacement{3, 4, 640, 480};
    s.author = "JB";
    ASSERT_TRUE(save_settings_to(folder, s));
    EXPECT_EQ(testing::read_file(folder / SETTINGS_FILE_NAME).size(), format_settings(s).size());
    EXPECT_EQ(load_settings_from(folder), s);
    // A second save replaces the whole file.
    s.window.reset();
    s.author.clear();
    ASSERT_TRUE(save_settings_to(folder, s));
    EXPECT_EQ(load_settings_from(folder), s);
}

// This file has CRLF endings, an upper-case value, a speed clamped from 12 to 8, and a line with
// no '=' that is skipped.
TEST_F(SettingsFile, AHandEditedFileIsRead) {
    write("# mine\r\nvideo = NTSC\r\nspeed = 12\r\nkey_jump = left ctrl\r\nnonsense\r\n");
    Settings expected;
    expected.video = Video::Ntsc;
    expected.speed = 8;
    expected.keys[4] = K::LeftCtrl;
    EXPECT_EQ(load_settings_from(folder), expected);
}

// A missing folder value, a folder with no file, a folder that does not exist and a file with
// invalid UTF-8 all give the defaults.
TEST_F(SettingsFile, NoFolderNoFileOrABrokenFileGiveTheDefaults) {
    EXPECT_EQ(load_settings_from(std::nullopt), Settings{});
    EXPECT_EQ(load_settings_from(folder), Settings{});
    EXPECT_EQ(load_settings_from(folder / "missing"), Settings{});
    write("video = ntsc\n\xFE\xFF");
    EXPECT_EQ(load_settings_from(folder), Settings{});
}

// Padding with line feeds keeps the text valid. A file of RECORD_FILE_LIMIT bytes is still read,
// and one more byte makes it refused as a whole.
TEST_F(SettingsFile, AFileTooLargeToBeOursGivesTheDefaults) {
    std::string text = "video = ntsc\n";
    text.resize(RECORD_FILE_LIMIT + 1, '\n');
    write(text);
    EXPECT_EQ(load_settings_from(folder), Settings{});
    text.resize(RECORD_FILE_LIMIT);
    write(text);
    EXPECT_EQ(load_settings_from(folder).video, Video::Ntsc);
}

// Both load and save fail without harm: the directory survives and the record passed in keeps its
// volume.
TEST_F(SettingsFile, AFolderWhereTheFileShouldBe) {
    fs::create_directory(folder / SETTINGS_FILE_NAME);
    EXPECT_EQ(load_settings_from(folder), Settings{});
    Settings s;
    s.volume = 1;
    EXPECT_FALSE(save_settings_to(folder, s));
    EXPECT_TRUE(fs::is_directory(folder / SETTINGS_FILE_NAME));
    EXPECT_EQ(s.volume, 1);
}

#ifdef __linux__
// Loading must return at once instead of blocking on a FIFO that has no writer. Otherwise this
// test would hang.
TEST_F(SettingsFile, APipeWhereTheFileShouldBeIsNotWaitedFor) {
    ASSERT_EQ(mkfifo((folder / SETTINGS_FILE_NAME).c_str(), 0600), 0);
    EXPECT_EQ(load_settings_from(folder), Settings{});
}
#endif

// A save into a missing folder never creates that folder.
TEST_F(SettingsFile, WritingIntoAMissingFolderFailsQuietly) {
    EXPECT_FALSE(save_settings_to(folder / "gone", Settings{}));
    EXPECT_FALSE(save_settings_to(std::nullopt, Settings{}));
    EXPECT_FALSE(fs::exists(folder / "gone"));
}

TEST_F(SettingsFile, AnUnreadableFileGivesTheDefaults) {
    write("video = ntsc\n");
    fs::permissions(folder / SETTINGS_FILE_NAME, fs::perms::none);
    // If the file can still be read after its permissions are removed, as for root, the test
    // skips, because nothing could be checked.
    if (read_small_file(folder / SETTINGS_FILE_NAME)) {
        GTEST_SKIP() << "permissions do not bind this user (root)";
    }
    EXPECT_EQ(load_settings_from(folder), Settings{});
}

}  // namespace
}  // namespace zipfoot
