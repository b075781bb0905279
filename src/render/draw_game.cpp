// The drawing pass: the current screen painted into a fresh video model and
// composed into the frame.
#include "render/draw_game.h"

#include "render/between_levels.h"
#include "render/builder_screen.h"
#include "render/custom_screens.h"
#include "render/front_end.h"

namespace zipfoot {

namespace {

InitialsView initials_view(const Game& game) {
    // The player first in the high score queue names the view. An index past the players gives
    // score 0, and an empty queue leaves no player and score 0.
    InitialsView view{std::nullopt, 0, game.initials, game.tick_count};
    if (!game.high_score_queue.empty()) {
        const std::size_t index = game.high_score_queue.front();
        view.player = index;
        view.score = index < game.players.size() ? game.players[index].score : 0;
    }
    return view;
}

template <typename T>
const T* shown(const std::optional<T>& screen) {
    // An open screen as a pointer, or nullptr when closed. The draw functions turn nullptr into a
    // blank screen or into nothing.
    return screen ? &*screen : nullptr;
}

}  // namespace

void draw_game(const Game& game, const Font& font, std::span<std::uint32_t> frame) {
    // A new Vic is made for each call, so nothing drawn lasts from one frame to the next.
    Vic vic(font);
    const Settings& settings = game.settings;
    // One screen is drawn for each listed value.
    switch (game.screen) {
        case Screen::Title: draw_title(vic, game.screen_ticks, game.high_scores); break;
        case Screen::Options: draw_options(vic, settings, game.options_over_play()); break;
        case Screen::Keys: draw_keys(vic, game.key_setup, settings.keys, game.tick_count); break;
        case Screen::LevelMenu:
            draw_level_menu(vic, game.level_menu,
                            {&game.level_menu_list(0), &game.level_menu_list(1)});
            break;
        case Screen::ClimbSelect:
            draw_climb_select(vic, game.offered_climbs(), game.stages.size());
            break;
        case Screen::IncludeCustom: draw_include_custom(vic); break;
        case Screen::Players: draw_players(vic); break;
        case Screen::NewHighScore: draw_new_high_score(vic, initials_view(game)); break;
        case Screen::GetReady: draw_get_ready(vic, game); break;
        case Screen::Playing: draw_playing(vic, game); break;
        case Screen::LevelComplete: draw_level_complete(vic, game); break;
        case Screen::TowerCleared: draw_tower_cleared(vic, game); break;
        case Screen::PlayerOut: draw_player_out(vic, game); break;
        case Screen::GameOver: draw_game_over(vic, game); break;
        case Screen::MissionCompleted: draw_mission_completed(vic, game); break;
        case Screen::CustomList: draw_custom_list(vic, shown(game.custom_list)); break;
        case Screen::Import:
            draw_import(vic, shown(game.import_screen), settings.border_color);
            break;
        case Screen::Builder: draw_builder(vic, shown(game.builder), settings); break;
    }
    // The quit question is drawn after the screen, so it lies over whichever one is up. In builder
    // test play it asks about leaving the test instead.
    if (game.quit_question_showing()) draw_quit_confirmation(vic, game.session.builder_test());
    // These settings are handed over after drawing and before compose, which writes the finished
    // picture into frame.
    vic.god_mode = game.god_mode;
    vic.border_setting = static_cast<std::uint8_t>(game.settings.border);
    vic.compose(frame);
}

}  // namespace zipfoot
