#include "render/between_levels.h"

#include <gtest/gtest.h>

#include "render/draw_game.h"
#include "render/front_end.h"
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

TEST(LevelBorderColour, TowerColourLightBlueOrBlack) {
    EXPECT_EQ(level_border_colour(9, true), 9);
    EXPECT_EQ(level_border_colour(0x36, true), 6);  // only the low four bits
    EXPECT_EQ(level_border_colour(std::nullopt, true), colour::LightBlue);
    EXPECT_EQ(level_border_colour(9, false), colour::Black);
    EXPECT_EQ(level_border_colour(std::nullopt, false), colour::Black);
}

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
        EXPECT_EQ(testing::count_colour(vic, 0, c.title_y - 2, 320, c.title_y, colour::Red), 0)
            << c.players;
        for (int i = 0; i < c.players; ++i) {
            const int y = c.first_line_y + 8 * i;
            EXPECT_GT(testing::count_colour(vic, 0, y, 320, y + 8, colour::White), 0)
                << c.players << " line " << i;
        }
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
    EXPECT_EQ(first % 16, 0);
    const Vic vic = drawn(draw_tower_cleared);
    EXPECT_EQ(testing::count_colour(vic, 136, 84, 176, 160, colour::Yellow),
              0);  // the other towers stay dark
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

TEST_F(BetweenLevelsTest, LookAtTheScreens) {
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
