// The player's custom levels as a replay sees them.
#pragma once

#include <filesystem>

#include "custom/level_places.h"

namespace zipfoot {

// Level places for a replay over the player's level folders (found by
// `real`): when the replayed game first asks for them, the levels are
// copied into a folder of the replay's own under `scratch_parent`, so the
// game reads them as the recorded game did, and what it writes (a level
// beaten, saved, imported or deleted) goes into the copy, never among the
// player's files. The copy is removed with the last game that holds the
// places.
LevelPlaces replay_level_places(LevelPlaces::Resolve real,
                                const std::filesystem::path& scratch_parent);

}  // namespace zipfoot
