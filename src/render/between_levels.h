// The screens around each level: get ready, level cleared, tower cleared,
// player out, game over and mission completed.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "render/play_screen.h"
#include "vic/vic.h"

namespace zipfoot {

// The border of the level screens: the current level's third colour with
// the BORDER COLOR option on, light blue without a current level, black
// with the option off.
std::uint8_t level_border_colour(const Game& game);

// A speed in tenths: "5" for 50, "4.5" for 45.
std::string speed_text(std::uint8_t tenths);

// The status rows' values for the current player.
StatusValues status_values(const Game& game);

void draw_playing(Vic& vic, const Game& game);
void draw_get_ready(Vic& vic, const Game& game);
void draw_level_complete(Vic& vic, const Game& game);
void draw_tower_cleared(Vic& vic, const Game& game);
void draw_player_out(Vic& vic, const Game& game);
void draw_game_over(Vic& vic, const Game& game);
void draw_mission_completed(Vic& vic, const Game& game);

}  // namespace zipfoot
