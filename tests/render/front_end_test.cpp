#include "render/front_end.h"

#include <gtest/gtest.h>

#include "render/draw_game.h"
#include "support/picture.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

Game new_game() {
    GameConfig config;
    config.high_scores.entries = {{"FUS", 10000}, {"RUN", 9000}, {"A..", 5}};
    return Game(std::move(config));
}

std::vector<std::uint32_t> frame_of(const Game& game, const Font& font) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    draw_game(game, font, frame);
    return frame;
}

TEST(FrontEnd, LookAtTheMenuScreens) {
    const Font font;
    Game game = new_game();
    testing::save_picture("title_page", frame_of(game, font));
    game.screen_ticks = 420;
    testing::save_picture("title_scores", frame_of(game, font));
    game.go_to(Screen::Options);
    testing::save_picture("options", frame_of(game, font));
    game.go_to(Screen::Keys);
    game.key_setup.cursor = 2;
    testing::save_picture("keys", frame_of(game, font));
    game.key_setup.awaiting_key = true;
    game.key_setup.key_refused = true;
    testing::save_picture("keys_waiting", frame_of(game, font));
    game.go_to(Screen::Title);
    game.confirm_quit = true;
    testing::save_picture("quit_confirmation", frame_of(game, font));
}

}  // namespace
}  // namespace zipfoot
