// The drawing pass: the current screen painted into a fresh video model and
// composed into the frame.
#include "render/draw_game.h"

#include "render/front_end.h"

namespace zipfoot {

void draw_game(const Game& game, const Font& font, std::span<std::uint32_t> frame) {
    Vic vic(font);
    switch (game.screen) {
        case Screen::Title:
            draw_title(vic, game);
            break;
        case Screen::Options:
            draw_options(vic, game);
            break;
        case Screen::Keys:
            draw_keys(vic, game);
            break;
        default:
            blue_screen(vic);
            break;
    }
    if (game.confirm_quit) draw_quit_confirmation(vic, false);
    vic.god_mode = game.god_mode;
    vic.border_setting = static_cast<std::uint8_t>(game.settings.border);
    vic.compose(frame);
}

}  // namespace zipfoot
