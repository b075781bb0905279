// The sprite slots, filled at the end of a step: the hero's, the darts', and
// each family's through the family table.
#include "play/slots.h"

#include <variant>

#include "art/sprite_art.h"
#include "play/families.h"
#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

// Slot 0 holds the hero at offset 20, 52, the same point the sparks aim at. It is enabled only
// when his pose code has a hero picture; frame 0 stands when there is no code.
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
    // Dart i goes to slot i + 1, and darts that would reach slot SPRITE_SLOTS get no slot. Each
    // slot is enabled unless its dart is Idle.
    for (std::size_t i = 0; i < darts.size() && i + 1 < SPRITE_SLOTS; ++i) {
        const DartLook look = dart_look(darts[i], blocks);
        state.slots[i + 1] = {look.x + SPRITE_DX, look.y + SPRITE_DY, look.picture,
                              darts[i].state != DartState::Idle};
    }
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

}  // namespace

void fill_points_slot(PlayState& state) {
    const PointsDisplay& popup = state.popup;
    if (!has_pointed_bombs(state.level.def)) return;
    // Never a dart's slot, whatever the level's settings say.
    if (popup.slot <= state.darts.darts.size() || popup.slot >= SPRITE_SLOTS) return;
    state.slots[popup.slot] = {popup.x + SPRITE_DX, popup.y + SPRITE_DY, sprite::PointsSign,
                               popup.countdown > 0};
}

void rebuild_slots(PlayState& state) {
    // Slot 0 is skipped here because fill_hero_slot sets its x, y, frame and enabled itself.
    for (std::size_t k = 1; k < SPRITE_SLOTS; ++k) state.slots[k] = SpriteSlot{};
    fill_hero_slot(state);
    fill_dart_slots(state);
    fill_family_slots(state);
}

}  // namespace zipfoot
