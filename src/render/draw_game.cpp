// The drawing pass: the current screen painted into a fresh video model and
// composed into the frame.
#include "render/draw_game.h"

#include "render/between_levels.h"
#include "render/builder_screen.h"
#include "render/custom_screens.h"
#include "render/front_end.h"

namespace zipfoot {

void draw_game(const Game& game, const Font& font, std::span<std::uint32_t> frame) {
    Vic vic(font);
    switch (game.screen) {
        case Screen::Title: draw_title(vic, game); break;
        case Screen::Options: draw_options(vic, game); break;
        case Screen::Keys: draw_keys(vic, game); break;
        case Screen::LevelMenu: draw_level_menu(vic, game); break;
        case Screen::ClimbSelect: draw_climb_select(vic, game); break;
        case Screen::IncludeCustom: draw_include_custom(vic, game); break;
        case Screen::Players: draw_players(vic, game); break;
        case Screen::NewHighScore: draw_new_high_score(vic, game); break;
        case Screen::GetReady: draw_get_ready(vic, game); break;
        case Screen::Playing: draw_playing(vic, game); break;
        case Screen::LevelComplete: draw_level_complete(vic, game); break;
        case Screen::TowerCleared: draw_tower_cleared(vic, game); break;
        case Screen::PlayerOut: draw_player_out(vic, game); break;
        case Screen::GameOver: draw_game_over(vic, game); break;
        case Screen::MissionCompleted: draw_mission_completed(vic, game); break;
        case Screen::CustomList: draw_custom_list(vic, game); break;
        case Screen::Import: draw_import(vic, game); break;
        case Screen::Builder: draw_builder(vic, game); break;
    }
    if (game.quit_question_showing()) draw_quit_confirmation(vic, game.session.builder_test());
    vic.god_mode = game.god_mode;
    vic.border_setting = static_cast<std::uint8_t>(game.settings.border);
    vic.compose(frame);
}

}  // namespace zipfoot
