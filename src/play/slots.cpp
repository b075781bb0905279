// Each family's sprite slots, filled from its records at the end of a step.
#include "play/slots.h"

#include <variant>

#include "art/sprite_art.h"
#include "play/bonus_round.h"
#include "play/clones.h"
#include "play/foes.h"
#include "play/movers.h"
#include "play/play_state.h"
#include "play/robots.h"
#include "play/running_bombs.h"
#include "play/saucers.h"
#include "play/sparks.h"
#include "play/sprite_point.h"
#include "play/weapons.h"

namespace zipfoot {
namespace {

void fill_hero_slot(PlayState& state) {
    SpriteSlot& slot = state.slots[0];
    const std::optional<std::uint8_t> code = shown_pose_code(state.hero);
    slot.x = state.hero.x + 20;
    slot.y = state.hero.y + 52;
    slot.frame = code.value_or(0);
    slot.enabled = code && hero_picture(*code).has_value();
}

void fill_dart_slots(PlayState& state) {
    const std::vector<Dart>& darts = state.darts.darts;
    const bool blocks = state.level.blocks != 0;
    for (std::size_t i = 0; i < darts.size() && i + 1 < SPRITE_SLOTS; ++i) {
        const DartLook look = dart_look(darts[i], blocks);
        state.slots[i + 1] = {look.x + SPRITE_DX, look.y + SPRITE_DY, look.picture,
                              darts[i].state != DartState::Idle};
    }
}

// Hailstones keep sprite positions; the dispatcher draws each as a dot.
void fill_hail_slots(PlayState& state) {
    const std::vector<Hailstone>& hail = state.hazards.hail.list;
    const std::size_t first = state.darts.darts.size() + 1;
    for (std::size_t i = 0; i < hail.size() && first + i < SPRITE_SLOTS; ++i) {
        state.slots[first + i] = {hail[i].x, hail[i].y, sprite::Dot, hail[i].active};
    }
}

void fill_flame_slot(PlayState& state) {
    if (!state.level.def.burning) return;
    const Flame& flame = state.hazards.flame;
    state.slots[7] = {flame.x + SPRITE_DX, flame.y + SPRITE_DY,
                      static_cast<std::uint8_t>(sprite::Flame + flame.picture), flame.active};
}

bool has_pointed_bombs(const LevelDef& def) {
    for (const BombDef& bomb : def.bombs) {
        if (std::holds_alternative<bomb::Bonus>(bomb.kind) ||
            std::holds_alternative<bomb::Prize>(bomb.kind)) {
            return true;
        }
    }
    return false;
}

void fill_points_slot(PlayState& state) {
    const PointsDisplay& popup = state.popup;
    if (!has_pointed_bombs(state.level.def)) return;
    // Never a dart's slot, whatever the level's settings say.
    if (popup.slot <= state.darts.darts.size() || popup.slot >= SPRITE_SLOTS) return;
    state.slots[popup.slot] = {popup.x + SPRITE_DX, popup.y + SPRITE_DY, sprite::PointsSign,
                               popup.countdown > 0};
}

}  // namespace

void rebuild_slots(PlayState& state) {
    for (std::size_t k = 1; k < SPRITE_SLOTS; ++k) state.slots[k] = SpriteSlot{};
    fill_hero_slot(state);
    fill_dart_slots(state);
    fill_hail_slots(state);
    fill_flame_slot(state);
    fill_clone_slots(state);
    fill_mover_slots(state);
    fill_weapon_slots(state);
    fill_foe_slots(state);
    fill_robot_slots(state);
    fill_spark_slots(state);
    fill_saucer_slots(state);
    fill_running_bomb_slots(state);
    fill_bonus_box_slot(state);
    fill_points_slot(state);
}

}  // namespace zipfoot
