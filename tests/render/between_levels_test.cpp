/*
 * These tests check the screens drawn between levels. They cover the border colour rule, the pause
 * notice, where the game-over lines sit for each player count, tower windows and the capped final
 * score. The get-ready and level-cleared panels are compared pixel by pixel with a copy drawn by
 * hand. The fixture starts a one-player game, and drawn hands a fresh Vic on the fixture's font to
 * any draw function, so each check starts from a blank screen. The last test only saves pictures
 * of each screen for a person to look at.
 */
#include "render/between_levels.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "level/level_table.h"
#include "render/draw_game.h"
#include "render/front_end.h"
#include "render/text.h"
#include "support/picture.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

class BetweenLevelsTest : public ::testing::Test {
  protected:
    Font font;
    Game game{GameConfig{}};
    void SetUp() override { game.start_game(1); }
    Vic drawn(void (*draw)(Vic&, const Game&)) {
        Vic vic(font);
        draw(vic, game);
        return vic;
    }
};

// With the option on, only the low four bits of the tower colour count: 0x36 gives 6. With no
// tower the border is light blue, and with the option off it is always black.
TEST(LevelBorderColour, TowerColourLightBlueOrBlack) {
    EXPECT_EQ(level_border_colour(9, true), 9);
    EXPECT_EQ(level_border_colour(0x36, true), 6);  // only the low four bits
    EXPECT_EQ(level_border_colour(std::nullopt, true), colour::LightBlue);
    EXPECT_EQ(level_border_colour(9, false), colour::Black);
    EXPECT_EQ(level_border_colour(std::nullopt, false), colour::Black);
}

// The bonus round replaces the play, so its name is shown no matter which entry the player has.
TEST_F(BetweenLevelsTest, ThePauseNoticeNamesTheBonusRoundInIt) {
    // The level in play is a bonus round, whatever the player's entry is.
    std::uint64_t rng = 3;
    game.play = start_play(std::get<CompiledLevel>(compile(bonus_round_entry())), {}, nullptr, rng);
    game.paused = true;
    const Vic paused = drawn(draw_playing);

    const std::string name = "TOPPING OUT (BONUS ROUND)";
    Vic expected(font);
    expected.bitmap = paused.bitmap;
    // Centring at 8 pixels a character gives x = 160 − 4 × 25 = 60 for this 25-character name.
    draw_text(expected, 160 - 4 * static_cast<int>(name.size()), 80, name, colour::White);
    EXPECT_EQ(expected.bitmap, paused.bitmap);  // already there
}

// After end_game there is no tower, so the option's light blue is shown.
TEST_F(BetweenLevelsTest, BorderFollowsTheOption) {
    for (auto draw : {draw_get_ready, draw_tower_cleared, draw_player_out, draw_game_over}) {
        EXPECT_EQ(drawn(draw).border_colour, 9);  // FIRST SHIFT: the copper tower
    }
    game.settings.border_color = false;
    for (auto draw : {draw_get_ready, draw_tower_cleared, draw_player_out, draw_game_over}) {
        EXPECT_EQ(drawn(draw).border_colour, colour::Black);
    }
    game.settings.border_color = true;
    game.end_game();
    EXPECT_EQ(drawn(draw_tower_cleared).border_colour, colour::LightBlue);
}

// With four players the title rises from 80 to 68. The player lines always start 32 pixels below
// the title, 8 pixels apart.
TEST_F(BetweenLevelsTest, GameOverLinesMoveWithThePlayerCount) {
    struct Case {
        int players;
        int title_y;
        int first_line_y;
    };
    for (const Case c : {Case{1, 80, 112}, Case{4, 68, 100}}) {
        game.start_game(c.players);
        const Vic vic = drawn(draw_game_over);
        // "GAME OVER" at scale 2: its first row of ink is the title's y.
        EXPECT_GT(testing::count_colour(vic, 89, c.title_y, 89 + 144, c.title_y + 2, colour::Red),
                  0)
            << c.players;
        // No red in the two rows just above proves the title starts exactly at title_y.
        EXPECT_EQ(testing::count_colour(vic, 0, c.title_y - 2, 320, c.title_y, colour::Red), 0)
            << c.players;
        for (int i = 0; i < c.players; ++i) {
            const int y = c.first_line_y + 8 * i;
            EXPECT_GT(testing::count_colour(vic, 0, y, 320, y + 8, colour::White), 0)
                << c.players << " line " << i;
        }
    }
}

// The panels over the level before and after it is played: where each
// panel lies, and every line of text in it, pixel for pixel.
struct OverlayLine {
    int x;  // -1: centred
    int y;
    std::string text;
    std::uint8_t colour;
};

// speed is in tenths, as the cases show: 30 gives "SPEED 3", 45 gives "4.5" and 80 gives "8".
struct OverlayCase {
    const char* name;
    bool cleared;  // the level-cleared panel, else the get-ready one
    std::string level_name;
    std::size_t player;
    std::uint8_t speed;
    std::uint32_t lives;
    PanelRect panel;
    std::vector<OverlayLine> lines;
};

// "LEVEL 01  " plus a 16-character name is 26 characters, which fits the 224-pixel panel. One more
// character widens it to 256 pixels, from 32 to 288.
TEST_F(BetweenLevelsTest, GetReadyAndLevelClearedOverlays) {
    using C = OverlayCase;
    const OverlayCase cases[] = {
        C{"get ready",
          false,
          "FIRST SHIFT",
          0,
          30,
          5,
          {48, 56, 272, 136},
          {{-1, 72, "PLAYER 1  GET READY", colour::Yellow},
           {-1, 88, "LEVEL 01  FIRST SHIFT", colour::White},
           {-1, 104, "SPEED 3   (KEYS 1-8)", colour::LightGreen},
           {-1, 120, "LIVES 5", colour::LightGray}}},
        // A title of 26 characters still fits the narrow panel; 27 widen it.
        C{"26 characters",
          false,
          "SIXTEEN LETTERS.",
          1,
          45,
          3,
          {48, 56, 272, 136},
          {{-1, 72, "PLAYER 2  GET READY", colour::Yellow},
           {-1, 88, "LEVEL 01  SIXTEEN LETTERS.", colour::White},
           {-1, 104, "SPEED 4.5   (KEYS 1-8)", colour::LightGreen},
           {-1, 120, "LIVES 3", colour::LightGray}}},
        C{"27 characters",
          false,
          "SEVENTEEN LETTERS",
          0,
          80,
          12,
          {32, 56, 288, 136},
          {{-1, 72, "PLAYER 1  GET READY", colour::Yellow},
           {-1, 88, "LEVEL 01  SEVENTEEN LETTERS", colour::White},
           {-1, 104, "SPEED 8   (KEYS 1-8)", colour::LightGreen},
           {-1, 120, "LIVES 12", colour::LightGray}}},
        C{"level cleared",
          true,
          "FIRST SHIFT",
          0,
          30,
          5,
          {48, 64, 272, 120},
          {{104, 80, "LEVEL CLEARED!", colour::Yellow},
           {-1, 96, "BONUS   800", colour::White},
           {-1, 104, "SCORE 0001200", colour::White}}},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        game.start_game(static_cast<int>(c.player) + 1);
        game.current_player = c.player;
        game.levels[game.player().entry].name = c.level_name;
        game.player().speed = c.speed;
        game.player().lives = c.lives;
        Vic vic(font);
        // Enter leaves the get-ready screen and starts play. The score and bonus are set
        // afterwards so they are not changed by that step.
        if (c.cleared) {
            KeyInput enter;
            enter.key_event(KeyCode::Enter, true, false);
            game.update(enter);
            ASSERT_TRUE(game.play.has_value());
            game.player().score = 1200;
            game.bonus_to_count = 800;
            draw_level_complete(vic, game);
        } else {
            draw_get_ready(vic, game);
        }
        ASSERT_FALSE(vic.panels.empty());
        const PanelRect& panel = vic.panels.back();
        EXPECT_EQ((std::array{panel.x0, panel.y0, panel.x1, panel.y1}),
                  (std::array{c.panel.x0, c.panel.y0, c.panel.x1, c.panel.y1}));
        // The panel as it should be, drawn by hand, beside the real one.
        Vic by_hand(font);
        // Pixels become 8-pixel cells. For {48, 56, 272, 136} that gives columns 6 and 34, first
        // row 56 / 8 + 1 = 8 and (136 − 56) / 8 − 2 = 8 rows.
        draw_panel(by_hand, c.panel.x0 / 8, c.panel.x1 / 8, c.panel.y0 / 8 + 1,
                   (c.panel.y1 - c.panel.y0) / 8 - 2);
        for (const OverlayLine& line : c.lines) {
            if (line.x < 0) {
                draw_centred(by_hand, line.y, line.text, line.colour);
            } else {
                draw_text(by_hand, line.x, line.y, line.text, line.colour);
            }
        }
        // Only pixels inside the panel are compared, so the level drawn behind it does not matter.
        int differing = 0;
        for (int y = c.panel.y0; y < c.panel.y1; ++y) {
            for (int x = c.panel.x0; x < c.panel.x1; ++x)
                differing += vic.pixel(x, y) != by_hand.pixel(x, y);
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(BetweenLevelsTest, TowerWindowsWander) {
    game.bonus_to_count = 800;
    const auto lit = [&](std::uint64_t ticks) {
        game.tick_count = ticks;
        const Vic vic = drawn(draw_tower_cleared);
        return testing::count_colour(vic, 64, 100, 104, 160, colour::Yellow);
    };
    // Tower 0 has 15 windows of 16 pixels; those on (ticks / 8 + x + y) mod 5 = 0 are dark.
    const int first = lit(0);
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 15 * 16);
    // A multiple of 16 means only whole windows are lit.
    EXPECT_EQ(first % 16, 0);
    const Vic vic = drawn(draw_tower_cleared);
    EXPECT_EQ(testing::count_colour(vic, 136, 84, 176, 160, colour::Yellow),
              0);  // the other towers stay dark
    // Two gray rows 320 pixels wide make 640, so the ground line spans the whole screen.
    EXPECT_EQ(testing::count_colour(vic, 0, 160, 320, 162, colour::Gray), 640);
}

TEST_F(BetweenLevelsTest, MissionCompletedLimitsTheScore) {
    game.player().score = 12345678;
    game.per_life_bonus = 750;
    game.lives_to_count = 3;
    game.bonus_to_count = 2250;
    const Vic vic = drawn(draw_mission_completed);
    EXPECT_EQ(vic.border_colour, colour::Black);
    // "FINAL SCORE 999999": 18 characters centred at y = 192.
    EXPECT_GT(testing::count_colour(vic, 88, 192, 232, 200, colour::Yellow), 0);
    EXPECT_EQ(testing::count_colour(vic, 0, 192, 88, 200, colour::Yellow), 0);
}

// Pictures of the screens, to be looked at.
class BetweenLevelsPictures : public BetweenLevelsTest {};

TEST_F(BetweenLevelsPictures, TheScreens) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    const auto shoot = [&](Screen screen, const std::string& name) {
        game.screen = screen;
        draw_game(game, font, frame);
        testing::save_picture(name, frame);
    };
    game.player().score = 12340;
    game.bonus_to_count = 800;
    shoot(Screen::TowerCleared, "tower_cleared");
    shoot(Screen::PlayerOut, "player_out");
    game.start_game(3);
    shoot(Screen::GameOver, "game_over_3");
    game.per_life_bonus = 750;
    game.lives_to_count = 4;
    game.bonus_to_count = 3000;
    shoot(Screen::MissionCompleted, "mission_completed");
    game.high_score_queue = {1};
    game.initials = "AB";
    shoot(Screen::NewHighScore, "new_high_score");
    shoot(Screen::ClimbSelect, "climb_select");
    shoot(Screen::Players, "players");
    shoot(Screen::LevelMenu, "level_menu");
}

}  // namespace
}  // namespace zipfoot
