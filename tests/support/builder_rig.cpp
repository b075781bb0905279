// A builder on a new level, its keys and what it asks of the game.
#include "support/builder_rig.h"

namespace zipfoot::testing {

BuilderRig::BuilderRig(bool with_folders)
    : temp(with_folders ? std::make_unique<TempLevelFolders>("builder") : nullptr),
      places(temp ? temp->places() : LevelPlaces()),
      b(open_builder(new_level("0000aaaa", "AB"))) {}

BuilderOutcome BuilderRig::tick() {
    BuilderOutcome outcome = update_builder(b, keys, context);
    keys.clear_tick();
    return outcome;
}

void BuilderRig::release_all() {
    const std::vector<KeyCode> held = keys.held;
    for (const KeyCode key : held) release(key);
}

BuilderOutcome BuilderRig::tap(KeyCode key) {
    hold(key);
    release(key);
    return tick();
}

}  // namespace zipfoot::testing
