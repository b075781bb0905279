// The window's title: the game's name, and the level's name while one is played.
#pragma once

#include <string>

#include "game/game.h"

namespace zipfoot {

// "Zipfoot - FIRST SHIFT" while that level is played (paused too), plain
// "Zipfoot" on every other screen.
std::string window_title(const Game& game);

}  // namespace zipfoot
