// The screens around each level: get ready, level cleared, tower cleared,
// player out, game over and mission completed.
#include "render/between_levels.h"

#include <algorithm>
#include <array>
#include <optional>
#include <variant>

#include "base/utf8.h"
#include "level/level_table.h"
#include "render/front_end.h"
#include "render/text.h"
#include "vic/palette.h"

namespace zipfoot {

namespace {

// Clears the screen to black, with the given colour as the border.
void black_screen(Vic& vic, std::uint8_t border) {
    vic.clear(border, colour::Black);
}

// The level border of the current player's level, if there is one.
std::uint8_t border_of(const Game& game) {
    std::optional<std::uint8_t> tower_colour;
    // A tower colour is taken only inside a game whose player entry indexes the level table.
    // Otherwise nothing is passed, together with the player's border_color setting.
    if (game.in_game() && game.player().entry < game.levels.size()) {
        tower_colour = game.levels[game.player().entry].colors[2];
    }
    return level_border_colour(tower_colour, game.settings.border_color);
}

}  // namespace

StatusValues status_values(const Game& game) {
    const Player& who = game.player();
    // stage_of is zero-based and the player index too; both are shown from 1. An entry without a
    // stage shows stage 1.
    return {who.lives,
            static_cast<std::uint32_t>(game.stage_of(who.entry).value_or(0) + 1),
            who.speed,
            who.score,
            static_cast<std::uint32_t>(game.current_player + 1),
            who.bonus};
}

void draw_playing(Vic& vic, const Game& game) {
    // The play screen needs both a running level and a game. Either one missing gives the black
    // field.
    if (!game.play || !game.in_game()) {
        // No level running: a black field in the level's border.
        black_screen(vic, border_of(game));
        return;
    }
    draw_play_screen(vic, *game.play,
                     {game.settings.border_color, status_values(game), game.paused});
}

void draw_get_ready(Vic& vic, const Game& game) {
    if (!game.in_game()) {
        black_screen(vic, border_of(game));
        return;
    }
    const Player& who = game.player();
    const LevelEntry& entry = game.levels[who.entry];
    // The level is compiled only to draw it under the panel. If compiling gives anything but a
    // CompiledLevel, the field is black. The status rows are drawn only when draw_saved_level
    // returned true.
    const auto compiled = compile(entry);
    bool status_rows = false;
    if (const auto* level = std::get_if<CompiledLevel>(&compiled)) {
        status_rows = draw_saved_level(vic, *level, who.level_state ? &*who.level_state : nullptr,
                                       who.progress, border_of(game));
    } else {
        black_screen(vic, border_of(game));
    }
    const std::size_t stage = game.stage_of(who.entry).value_or(0) + 1;
    const std::string title = "LEVEL " + pad_number(stage, 2, '0') + "  " + entry.name;
    // Counted in code points, not bytes, since level names may be UTF-8. "LEVEL 07  " takes 10, so
    // a name of 17 or more gets the wider panel.
    if (code_point_count(title) >= 27) {
        draw_panel(vic, 4, 36, 8, 8);
    } else {
        draw_panel(vic, 6, 34, 8, 8);
    }
    draw_centred(vic, 72, "PLAYER " + std::to_string(game.current_player + 1) + "  GET READY",
                 colour::Yellow);
    draw_centred(vic, 88, title, colour::White);
    draw_centred(vic, 104, "SPEED " + speed_text(who.speed) + "   (KEYS 1-8)", colour::LightGreen);
    draw_centred(vic, 120, "LIVES " + std::to_string(who.lives), colour::LightGray);
    if (status_rows) draw_status_rows(vic, status_values(game));
}

void draw_level_complete(Vic& vic, const Game& game) {
    // The cleared panel is drawn over the frozen play screen.
    draw_playing(vic, game);
    if (!game.in_game()) return;
    draw_panel(vic, 6, 34, 9, 5);
    draw_text(vic, 104, 80, "LEVEL CLEARED!", colour::Yellow);
    draw_centred(vic, 96, "BONUS " + pad_number(game.bonus_to_count, 5, ' '), colour::White);
    draw_centred(vic, 104, "SCORE " + score_digits(game.player().score), colour::White);
}

void draw_tower_cleared(Vic& vic, const Game& game) {
    black_screen(vic, border_of(game));
    draw_text(vic, 49, 16, "TOWER CLEARED!", colour::Yellow, 2);
    // The tower just cleared: the table index of the last level played, read
    // against the towers' first stages.
    std::size_t cleared = 0;
    // Stays tower 0 outside a game and in custom mode.
    if (game.in_game() && !game.session.custom_mode()) {
        cleared = static_cast<std::size_t>(tower_of_stage(game.player().entry));
    }
    // Three towers, each 16 pixels taller than the one before; the rows of windows start 16 pixels
    // higher with each tower.
    for (int t = 0; t < 3; ++t) {
        const int left = 64 + 72 * t;
        fill_box(vic, left, 100 - 16 * t, left + 40, 160, colour::DarkGray);
        for (int y = 106 - 16 * t; y <= 146; y += 10) {
            for (const int x : {72 * t + 70, 72 * t + 82, 72 * t + 94}) {
                std::uint8_t window = colour::Black;
                // Only the cleared tower's windows light up. Those where tick_count / 8 + x + y is
                // a multiple of 5 stay dark, and the pattern shifts every 8 ticks.
                if (t == static_cast<int>(cleared) && ((game.tick_count / 8) + x + y) % 5 != 0) {
                    window = colour::Yellow;
                }
                fill_box(vic, x, y, x + 4, y + 4, window);
            }
        }
    }
    fill_box(vic, 0, 160, BITMAP_WIDTH, 162, colour::Gray);
    draw_centred(vic, 168, "LIFE BONUS " + pad_number(game.bonus_to_count, 5, ' '), colour::White);
    const std::uint32_t score = game.in_game() ? game.player().score : 0;
    draw_centred(vic, 176, "SCORE " + score_digits(score), colour::White);
}

void draw_player_out(Vic& vic, const Game& game) {
    black_screen(vic, border_of(game));
    if (!game.in_game()) return;
    draw_centred(vic, 88, "PLAYER " + std::to_string(game.current_player + 1) + " IS OUT",
                 colour::LightRed);
    draw_centred(vic, 104, "SCORE " + score_digits(game.player().score), colour::White);
}

void draw_game_over(Vic& vic, const Game& game) {
    black_screen(vic, border_of(game));
    const int p = static_cast<int>(game.players.size());
    // The block is centred on the player count: each player moves it up 4 pixels. With two players
    // the title sits at 76 and the score lines at 108 and 116.
    draw_text(vic, 89, 84 - 4 * p, "GAME OVER", colour::Red, 2);
    for (int i = 0; i < p; ++i) {
        const std::string line =
            "PLAYER " + std::to_string(i + 1) + "  " + score_digits(game.players[i].score);
        draw_centred(vic, 116 + 8 * i - 4 * p, line, colour::White);
    }
}

void draw_mission_completed(Vic& vic, const Game& game) {
    black_screen(vic, colour::Black);
    static constexpr std::array<std::array<int, 2>, 10> STARS = {
        {{3, 2}, {11, 5}, {17, 1}, {24, 4}, {33, 2}, {6, 9}, {14, 12}, {21, 8}, {29, 11}, {36, 7}}};
    for (const auto& [column, row] : STARS) {
        // tick_count / 16 steps through four phases, so each star dims for one phase in four.
        const bool dim = (column + row + game.tick_count / 16) % 4 == 0;
        draw_text(vic, 8 * column, 8 * row, ".", dim ? colour::Gray : colour::White);
    }
    draw_text(vic, 272, 32, "O", colour::Green);
    draw_centred(vic, 120, "EACH ZIPFOOT X " + pad_number(game.per_life_bonus, 3, ' '),
                 colour::White);
    const std::string lives = "ZIPFEET " + pad_number(game.lives_to_count, 2, ' ') + "  BONUS " +
                              pad_number(game.bonus_to_count, 5, ' ');
    draw_centred(vic, 136, lives, colour::White);
    fill_box(vic, 0, 180, BITMAP_WIDTH, 184, colour::Gray);
    draw_text(vic, 88, 184, "MISSION COMPLETED!", colour::Yellow);
    const std::uint32_t score =
        game.in_game() ? std::min<std::uint32_t>(game.player().score, 999999) : 0;
    draw_centred(vic, 192, "FINAL SCORE " + pad_number(score, 6, '0'), colour::Yellow);
}

}  // namespace zipfoot
