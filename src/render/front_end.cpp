// The look of the menu screens: title, options, key setup and the quit
// confirmation that can lie over any screen.
#include "render/front_end.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "art/sprite_art.h"
#include "base/utf8.h"
#include "render/text.h"
#include "vic/palette.h"

namespace zipfoot {

namespace {

// The adjacent literal joins with ZIPFOOT_VERSION, so that macro must expand to a string literal.
constexpr std::string_view VERSION_TEXT = "V" ZIPFOOT_VERSION;
constexpr std::string_view CREDIT = "BUILT BY THE ZIPFOOT CREW";

int length(std::string_view text) {
    // Width in characters, counted as code points since each one takes one 8-pixel column.
    return static_cast<int>(code_point_count(text));
}

// A key-help line: pairs of a yellow key word and its light gray action,
// two spaces apart, centred as a whole.
void draw_key_help(Vic& vic, int y,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
    // Total width in characters: each pair is key, a space and action, with two spaces between
    // pairs. The title's first line gives 11 + 10 + 7 plus 4 for two gaps, which makes 32.
    int total = 0;
    for (const auto& [key, action] : pairs) total += length(key) + 1 + length(action);
    total += 2 * (static_cast<int>(pairs.size()) - 1);
    int x = centre_x(total);
    bool first = true;
    for (const auto& [key, action] : pairs) {
        // draw_text's return times 8 moves x past what it drew, so each piece starts where the
        // last one ended.
        if (!first) x += 8 * draw_text(vic, x, y, "  ", colour::LightGray);
        first = false;
        x += 8 * draw_text(vic, x, y, key, colour::Yellow);
        x += 8 * draw_text(vic, x, y, " ", colour::LightGray);
        x += 8 * draw_text(vic, x, y, action, colour::LightGray);
    }
}

void draw_title_page(Vic& vic, std::uint32_t screen_ticks) {
    draw_text(vic, 77, 24, "ZIPFOOT", colour::Yellow, 3);
    // The credit line: a white letter runs along it every third tick.
    const int n = length(CREDIT);
    // Each letter is drawn alone so that one can be white. With the credit's 25 letters, the light
    // runs across once every 75 ticks.
    const int lit = static_cast<int>((screen_ticks / 3) % n);
    const int x0 = centre_x(n);
    for (int k = 0; k < n; ++k) {
        draw_text(vic, x0 + 8 * k, 64, CREDIT.substr(k, 1),
                  k == lit ? colour::White : colour::Yellow);
    }
    fill_box(vic, 0, 126, BITMAP_WIDTH, 128, colour::Orange);
    // The hero runs along the band, off the left edge and back every 680 ticks.
    const int frame = (screen_ticks / 8) % 2 == 0 ? 7 : 8;
    // Moves one pixel every 2 ticks over 340 positions, from x = -14 at tick 0 to 325, then starts
    // again.
    const int x = static_cast<int>((screen_ticks / 2) % 340) - 14;
    vic.add_sprite(sprite_catalogue()[frame], x, 116).colour = colour::Red;
    draw_text(vic, 40, 96, "DEFUSE EVERY BOMB IN THE TOWER", colour::White);
    draw_key_help(vic, 133, {{"ARROWS", "MOVE"}, {"SPACE", "JUMP"}, {"P", "PAUSE"}});
    draw_key_help(vic, 145, {{"1-8", "SPEED (1 FAST)"}});
    draw_key_help(vic, 157, {{"F11", "FULLSCREEN"}});
}

void draw_score_page(Vic& vic, const HighScoreTable& scores) {
    draw_text(vic, 116, 16, "TOP LEAPERS", colour::Yellow);
    int i = 0;
    for (const HighScore& entry : scores.entries) {
        const std::string line =
            pad_number(i + 1, 2, ' ') + ". " + entry.initials + "  " + score_digits(entry.score);
        // Rows stand 14 pixels apart from y=32.
        draw_centred(vic, 32 + 14 * i, line, colour::White);
        ++i;
    }
}

std::string_view key_text(KeyCode key) {
    // A key with no name shows as empty text.
    return key_name(key).value_or("");
}

}  // namespace

void blue_screen(Vic& vic) {
    // Fills the whole bitmap and sets the border, background and both priority colours, so any
    // screen drawn after it starts from plain blue.
    vic.border_colour = colour::LightBlue;
    vic.background_colour = colour::Blue;
    vic.priority_colours = {colour::Blue, colour::Blue};
    std::fill(vic.bitmap.begin(), vic.bitmap.end(), colour::Blue);
}

void draw_title(Vic& vic, std::uint32_t screen_ticks, const HighScoreTable& scores) {
    blue_screen(vic);
    // The pages take turns every 420 ticks: ticks 0 to 419 show the title, 420 to 839 the scores,
    // and so on.
    if ((screen_ticks / 420) % 2 == 1) {
        draw_score_page(vic, scores);
    } else {
        draw_title_page(vic, screen_ticks);
    }
    draw_centred(vic, 176, "ENTER START   O OPTIONS   ESC QUIT", colour::White);
    draw_text(vic, 80, 190, "B BUILDER   I IMPORT", colour::White);
}

void draw_options(Vic& vic, const Settings& s, bool over_play) {
    blue_screen(vic);
    draw_text(vic, 132, 16, "OPTIONS", colour::Yellow);
    // Every label is padded to the same width, so the values line up in one column.
    const std::array<std::pair<std::string_view, std::string>, 9> lines = {{
        {"1  VIDEO          ", std::string(video_text(s.video))},
        {"2  LIVE SPEED     ", std::string(live_speed_text(s.live_speed))},
        {"3  DISPLAY        ", std::string(display_text(s.fullscreen))},
        {"4  START SPEED    ", std::to_string(s.speed)},
        {"5  VOLUME         ", std::to_string(s.volume)},
        {"6  PIXELS         ", std::string(pixels_text(s.pixels))},
        {"7  BORDER         ", std::string(border_text(s.border))},
        {"8  BORDER COLOR   ", std::string(border_color_text(s.border_color))},
        {"9  KEYS           ", std::string(keys_text(s.keys))},
    }};
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        draw_text(vic, 40, 32 + 14 * i, std::string(lines[i].first) + lines[i].second,
                  colour::White);
    }
    int y0 = 168;
    // With the ROM font, an extra gray line at y=160 pushes the help text down by 8.
    if (vic.font->is_rom()) {
        draw_text(vic, 40, 160, "   FONT           C64 ROM", colour::Gray);
        y0 = 176;
    }
    draw_text(vic, 84, y0, "PRESS 1-9 TO CHANGE", colour::LightGreen);
    draw_centred(vic, y0 + 12, over_play ? "ESC TO RETURN" : "ENTER OR ESC TO RETURN",
                 colour::Gray);
    // Right-aligned so it ends at the bitmap's right edge.
    draw_text(vic, BITMAP_WIDTH - 8 * length(VERSION_TEXT), 192, VERSION_TEXT, colour::Gray);
}

void draw_keys(Vic& vic, const KeySetup& setup, const GameKeys& keys, std::uint64_t tick_count) {
    blue_screen(vic);
    draw_text(vic, 144, 16, "KEYS", colour::Yellow);
    // Rows 0 to 4 are the actions in GameAction order, and row 5 resets them.
    for (int i = 0; i < 5; ++i) {
        std::string_view value = key_text(keys[i]);
        // The row awaiting a key blinks "PRESS A KEY", on for 15 ticks and off for 15.
        if (setup.awaiting_key && setup.cursor == i)
            value = (tick_count / 15) % 2 == 0 ? "PRESS A KEY" : "";
        // The action rows sit at positions 4, 6, 8, 10 and 12, and the reset row at 15.
        draw_menu_row(setup.cursor, vic, i, 4 + 2 * i, action_name(static_cast<GameAction>(i)),
                      value);
    }
    draw_menu_row(setup.cursor, vic, 5, 15, "RESET TO DEFAULTS", "");
    // A refused key replaces the swap hint.
    if (setup.key_refused) {
        draw_text(vic, 72, 144, "THE GAME USES THAT KEY", colour::LightRed);
    } else {
        draw_text(vic, 60, 144, "A KEY IN USE SWAPS PLACES", colour::Gray);
    }
    if (setup.awaiting_key) {
        draw_centred(vic, 168,
                     "PRESS THE NEW KEY FOR " +
                         std::string(action_name(static_cast<GameAction>(setup.cursor))),
                     colour::LightGreen);
        draw_text(vic, 108, 180, "ESC TO CANCEL", colour::Gray);
    } else {
        draw_text(vic, 56, 168, "ARROWS MOVE  ENTER CHANGES", colour::LightGreen);
        draw_text(vic, 108, 180, "ESC TO RETURN", colour::Gray);
    }
}

void draw_quit_confirmation(Vic& vic, bool test_play) {
    // Drawn over whichever screen is up.
    draw_panel(vic, 6, 34, 10, 2);
    draw_centred(vic, 80, test_play ? "EXIT TEST PLAY?" : "QUIT THIS GAME?", colour::White);
    draw_text(vic, 108, 88, "Y YES    N NO", colour::Yellow);
}

}  // namespace zipfoot

namespace zipfoot {

std::string climb_text(Climb climb, std::size_t stage_count) {
    switch (climb) {
        case Climb::Copper: return "COPPER TOWER   (EASY)";
        case Climb::Steel: return "STEEL TOWER    (MEDIUM)";
        case Climb::Glass: return "GLASS TOWER    (HARD)";
        case Climb::Custom: return "CUSTOM LEVELS";
        case Climb::Full: return "FULL CLIMB     (ALL " + std::to_string(stage_count) + ")";
        case Climb::Shuffle: return "SHUFFLE        (RANDOM)";
    }
    // Reached only for a value outside the listed climbs.
    return "";
}

void draw_level_menu(Vic& vic, const LevelMenu& menu,
                     const std::array<const std::vector<LevelEntry>*, 2>& lists) {
    blue_screen(vic);
    draw_text(vic, 104, 8, "CHOOSE A LEVEL", colour::Yellow);
    // Two columns of 160 pixels each. An empty list leaves its column blank.
    for (std::uint8_t column = 0; column < 2; ++column) {
        const std::vector<LevelEntry>& entries = *lists[column];
        if (entries.empty()) continue;
        const int x = 160 * column + 8;
        // Only the first column has a heading.
        draw_text(vic, x, 24, column == 0 ? "ZIPFOOT" : "", colour::LightGreen);
        const std::size_t first = menu.first_row[column];
        // MORE shows above when rows are scrolled off the top, and below when more than 16 entries
        // remain from the first shown row.
        if (first > 0) draw_text(vic, x, 32, "MORE", colour::Gray);
        if (first + 16 < entries.size()) draw_text(vic, x, 168, "MORE", colour::Gray);
        const std::vector<StageRange> stages = zipfoot::stages(entries);
        for (std::size_t k = 0; k < 16 && first + k < entries.size(); ++k) {
            const std::size_t index = first + k;
            // Stage numbers are shown from 1 with two digits, and an entry in no stage shows as
            // 01.
            const std::size_t stage = stage_of_entry(stages, index).value_or(0);
            const std::string label =
                pad_number(stage + 1, 2, '0') + " " + entries[index].name.substr(0, 18);
            // Rows are 8 pixels apart, with the first at y=40.
            const int y = 8 * static_cast<int>(k + 5);
            std::uint8_t ink = colour::White;
            // Only the active column shows its cursor, as blue text on a white bar the column's
            // width.
            if (column == menu.list && index == menu.cursor) {
                fill_box(vic, 160 * column, y, 160 * column + 160, y + 8, colour::White);
                ink = colour::Blue;
            }
            draw_text(vic, x, y, label, ink);
        }
    }
    draw_centred(vic, 184, "ARROWS MOVE  ENTER PLAY  ESC BACK", colour::Gray);
}

void draw_climb_select(Vic& vic, const std::vector<Climb>& climbs, std::size_t stage_count) {
    blue_screen(vic);
    draw_text(vic, 92, 24, "CHOOSE YOUR CLIMB", colour::Yellow);
    for (std::size_t i = 0; i < climbs.size(); ++i) {
        // Climbs are numbered from 1, to match the "PRESS 1-n" prompt below.
        const std::string line = std::to_string(i + 1) + "  " + climb_text(climbs[i], stage_count);
        draw_text(vic, 48, 64 + 16 * static_cast<int>(i), line, colour::White);
    }
    draw_centred(vic, 168, "PRESS 1-" + std::to_string(climbs.size()), colour::LightGreen);
}

void draw_include_custom(Vic& vic) {
    blue_screen(vic);
    draw_text(vic, 72, 80, "INCLUDE CUSTOM LEVELS?", colour::Yellow);
    draw_text(vic, 108, 104, "Y YES    N NO", colour::White);
    draw_centred(vic, 128, "WITH THEM IT KEEPS NO HIGH SCORE", colour::LightGray);
}

void draw_players(Vic& vic) {
    blue_screen(vic);
    draw_text(vic, 88, 80, "NUMBER OF PLAYERS?", colour::Yellow);
    draw_text(vic, 124, 104, "PRESS 1-4", colour::White);
}

void draw_new_high_score(Vic& vic, const InitialsView& view) {
    blue_screen(vic);
    draw_text(vic, 100, 48, "NEW HIGH SCORE!", colour::Yellow);
    // The player is shown numbered from 1.
    if (view.player) {
        draw_centred(vic, 72,
                     "PLAYER " + std::to_string(*view.player + 1) + "  " + score_digits(view.score),
                     colour::White);
    }
    draw_text(vic, 88, 104, "TYPE YOUR INITIALS", colour::LightGreen);
    std::string typed(view.initials);
    // Missing initials show as dashes that blink every 15 ticks, and the text always fills three
    // places.
    const char fill = (view.tick_count / 15) % 2 == 0 ? '-' : ' ';
    while (typed.size() < 3) typed += fill;
    draw_text(vic, 136, 128, typed, colour::White, 2);
    draw_text(vic, 96, 168, "ENTER TO CONFIRM", colour::Gray);
}

}  // namespace zipfoot
