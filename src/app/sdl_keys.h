// Maps SDL's physical key codes onto the game's own keys.
#pragma once

#include <SDL.h>

#include <optional>

#include "input/key_code.h"

namespace zipfoot {

// The game's key at a physical position; nothing for keys the game does not know.
std::optional<KeyCode> key_from_scancode(SDL_Scancode scancode);

}  // namespace zipfoot
