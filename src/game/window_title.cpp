// The window's title: the game's name, and the level's name while one is played.
#include "game/window_title.h"

namespace zipfoot {

std::string window_title(const Game& game) {
    std::string title = "Zipfoot";
    if (game.screen == Screen::Playing && game.play && !game.play->level.name.empty()) {
        title += " - " + game.play->level.name;
    }
    return title;
}

}  // namespace zipfoot
