// The bomb sprites of a level that has them: pairs of upright bars whose rows
// play sets and clears (a door that closes while the hero stands before it, a
// swinging bar, rows that change after certain defusals), and the hero
// hidden while he is inside one of them.
#pragma once

#include <cstddef>

#include "level/level_def.h"
#include "vic/sprite_image.h"

namespace zipfoot {

struct PlayState;

inline constexpr std::uint8_t BAR_ROWS = 21;

// A bomb sprite's picture: 21 rows of two 8-pixel bars 32 pixels apart, each
// row of a bar drawn when its mask bit is set, expanded to 48 by 42.
SpriteImage bar_picture(const BarMasks& masks);
// The same, drawn into an existing picture.
void draw_bar_picture(const BarMasks& masks, SpriteImage& image);

// The masks and pictures of the level's settings, with the row changes of
// bombs already defused done.
void setup_bomb_bars(PlayState& state);

// One frame: on ticks the door, the swing and the row changes move a row
// each; changed pictures are rebuilt; the hero is hidden inside a sprite.
void update_bomb_bars(PlayState& state, bool tick);

// A defusal starts the row changes that name the bomb.
void start_bar_changes(PlayState& state, std::size_t bomb);

}  // namespace zipfoot
