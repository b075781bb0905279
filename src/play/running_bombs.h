// Running bombs: a number of the level's bomb places hold bombs; a few bombs
// at a time leave their places, run about the field and settle on free
// places again. The hero catches them on the run or where they sit.
#pragma once

#include <cstddef>
#include <optional>

#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// At level start the places are chosen and shown; after a lost life the log
// holds them, and bombs that were running then are put on free places again
// so that none is lost.
void setup_running_bombs(PlayState& state);

// Chooses the places afresh from the level's generator as it stands now.
void choose_running_places(PlayState& state);

// One tick: a catch (the last running bomb the hero touched), bombs settling,
// bombs leaving, the runners moving, and one queued place change drawn.
void move_running_bombs(PlayState& state, std::optional<std::size_t> touched, PlayEvents& events);

// A bomb sits at the place, drawn, and may be defused there.
bool running_bomb_at(const PlayState& state, std::size_t place);

// The bomb at the place was defused where it sat: the place is free.
void running_bomb_defused(PlayState& state, std::size_t place);

// Running bomb i of n in slot 8 − n + i while it runs.
void fill_running_bomb_slots(PlayState& state);

}  // namespace zipfoot
