// The hero's weapons, fired with the jump key: the gun with its shots in
// eight directions, and the spear thrown along an arc.
#pragma once

#include <cstdint>
#include <optional>

#include "play/controls.h"
#include "play/hazards.h"
#include "play/play_event.h"
#include "vic/sprite_image.h"

namespace zipfoot {

struct PlayState;

// The held directions as a weapon's aim: h −1 left, +1 right; v −1 up, +1
// down. Up with down, or left with right, or nothing held, is no aim.
struct Aim {
    std::int32_t h = 0;
    std::int32_t v = 0;
    friend bool operator==(const Aim&, const Aim&) = default;
};
std::optional<Aim> weapon_aim(Controls controls);

// The level's shots, or its spear, all at rest.
void setup_weapon(PlayState& state);

// One frame of the weapon: the gun's cooldown and a shot fired, or on a tick
// the spear thrown; on ticks the shots and the spear fly on.
void update_weapon(PlayState& state, Controls controls, bool tick, PlayEvents& events);

// One tick of a shot's flight: x wraps in 9 bits; the shot ends when it
// leaves the screen. True when it was fresh, fired since its last move.
bool move_shot(Shot& shot);

// A shot is drawn as a dot, and hit, at this place of the bitmap.
inline std::int32_t shot_drawn_x(const Shot& shot) {
    return shot.x - 18;
}
inline std::int32_t shot_drawn_y(const Shot& shot) {
    return shot.y - 46;
}

// The spear's picture, at its sprite position less (24, 50).
const SpriteImage& spear_image(const Spear& spear);

// Whether a shot's dot touches a picture drawn at (x, y) of the bitmap.
bool shot_touches(const Shot& shot, const SpriteImage& image, std::int32_t x, std::int32_t y);

// The sprite slots of the hero's shots (slots 1 on) and of the spear (the
// slot below the dragons').
void fill_weapon_slots(PlayState& state);

}  // namespace zipfoot
