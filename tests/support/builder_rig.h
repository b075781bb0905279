// A builder on a new level, its keys and what it asks of the game, for tests
// of the builder without the rest of the game.
#pragma once

#include <cstdint>
#include <memory>

#include "builder/builder.h"
#include "support/custom_levels.h"

namespace zipfoot::testing {

struct BuilderRig {
    // Level folders in a fresh temporary folder, or none at all.
    explicit BuilderRig(bool with_folders = true);

    // One update with the keys as they are; the frame's presses are then
    // forgotten.
    BuilderOutcome tick();
    void hold(KeyCode key) { keys.key_event(key, true, false); }
    void release(KeyCode key) { keys.key_event(key, false, false); }
    void release_all();
    // Down and up, then one update.
    BuilderOutcome tap(KeyCode key);

    std::unique_ptr<TempLevelFolders> temp;
    LevelPlaces places;
    std::uint64_t rng_state = 7;
    Settings settings;
    CustomContext context{places, rng_state, settings};
    Builder b;
    KeyInput keys;
};

}  // namespace zipfoot::testing
