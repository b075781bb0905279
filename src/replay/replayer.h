// Playing a recording into a game, and the digest a recording ends with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/game.h"
#include "input/key_input.h"
#include "replay/recording.h"

namespace zipfoot {

// The game a recording starts from: its seed, settings and high scores.
// Nothing is written and there are no custom levels, so a replay never
// touches the player's own files.
GameConfig replay_config(const Recording& recording);

// Feeds a recording's key events into the keyboard state, tick by tick.
class Replayer {
  public:
    explicit Replayer(const Recording& recording) : recording_(recording) {}

    // Applies the events up to the next tick; false when no tick is left
    // (the events after the last tick are applied too).
    bool next_tick(KeyInput& keys);
    bool finished() const { return step_ >= recording_.steps.size() && ticks_left_ == 0; }

  private:
    const Recording& recording_;
    std::size_t step_ = 0;
    std::uint32_t ticks_left_ = 0;
};

// The game's state and the frame it draws (with the game's own font),
// folded into 64 bits.
std::uint64_t game_digest(const Game& game);

// Plays the whole recording into a fresh game and returns its digest.
std::uint64_t replay_digest(const Recording& recording);

}  // namespace zipfoot
