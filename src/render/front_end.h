// The look of the menu screens: title, options, key setup and the quit
// confirmation that can lie over any screen.
#pragma once

#include "game/game.h"
#include "vic/vic.h"

namespace zipfoot {

// Border light blue, everything else blue, the status rows too.
void blue_screen(Vic& vic);

void draw_title(Vic& vic, const Game& game);
void draw_options(Vic& vic, const Game& game);
void draw_keys(Vic& vic, const Game& game);
void draw_quit_confirmation(Vic& vic, bool test_play);
void draw_level_menu(Vic& vic, const Game& game);
void draw_climb_select(Vic& vic, const Game& game);
void draw_include_custom(Vic& vic, const Game& game);
void draw_players(Vic& vic, const Game& game);
void draw_new_high_score(Vic& vic, const Game& game);

// The text of a climb on the climb selection.
std::string climb_text(Climb climb, std::size_t stage_count);

}  // namespace zipfoot
