// The screens around each level: get ready, level cleared, tower cleared,
// player out, game over and mission completed.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "render/play_screen.h"
#include "vic/vic.h"

namespace zipfoot {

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
