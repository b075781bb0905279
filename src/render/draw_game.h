// The drawing pass: the current screen painted into a fresh video model and
// composed into the frame.
#pragma once

#include <cstdint>
#include <span>

#include "game/game.h"
#include "vic/font.h"

namespace zipfoot {

void draw_game(const Game& game, const Font& font, std::span<std::uint32_t> frame);

}  // namespace zipfoot
