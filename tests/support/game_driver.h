// Drives the real game update tick by tick with keys held and tapped, as a
// player at the keyboard would.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/game.h"
#include "replay/recording.h"

namespace zipfoot::testing {

class GameDriver {
  public:
    explicit GameDriver(GameConfig config = {})
        : start_{config.seed, config.settings, config.high_scores, {}, {}},
          game(std::move(config)) {}

    void hold(KeyCode key) { keys_.key_event(key, true, false); }
    void release(KeyCode key) { keys_.key_event(key, false, false); }
    void release_all();
    // Down and up before the next update.
    void tap(KeyCode key) {
        hold(key);
        release(key);
    }
    void tick(int count = 1);
    // Ticks until the condition holds; false when it did not within max ticks.
    bool tick_until(const std::function<bool(const Game&)>& done, int max_ticks);

    // The keyboard as every tick so far saw it, to replay.
    const std::vector<KeyInput>& record() const { return record_; }
    // Plays a record into this game, tick by tick.
    void replay(const std::vector<KeyInput>& record);

    // The game so far as the shell would have recorded it: the start and
    // the key events between the ticks, with the digest of where it is now.
    Recording recording() const;

  private:
    Recording start_;  // the seed, settings and scores the game began with

  public:
    Game game;

  private:
    KeyInput keys_;
    std::vector<KeyInput> record_;
};

// One update of the game with these keys tapped in order, for tests that
// need no record. Gives what the tick asked of the shell.
ShellRequests tick(Game& game, std::initializer_list<KeyCode> taps = {});

// A 64-bit digest of a frame's pixels.
std::uint64_t frame_digest(const std::vector<std::uint32_t>& frame);

}  // namespace zipfoot::testing
