// Playing a recording into a game, and the digest a recording ends with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "input/key_input.h"
#include "replay/recording.h"

namespace zipfoot {

// The game a recording starts from: its seed, settings and high scores,
// and the places of the custom levels it plays with. Settings and scores
// are never written, so a replay never touches the player's own.
GameConfig replay_config(const Recording& recording, LevelPlaces places = {});

// Feeds a recording's key events into the keyboard state, tick by tick.
class Replayer {
  public:
    explicit Replayer(const Recording& recording) : recording_(recording) {}

    // Applies the events up to the next tick; false when no tick is left
    // (the events after the last tick are applied too).
    bool next_tick(KeyInput& keys);
    bool finished() const { return step_ >= recording_.steps.size() && ticks_left_ == 0; }
    // Ticks of the recording still to play.
    bool ticks_remain() const;

  private:
    const Recording& recording_;
    std::size_t step_ = 0;
    std::uint32_t ticks_left_ = 0;
};

// The game's state and the frame it draws (with the game's own font),
// folded into 64 bits.
std::uint64_t game_digest(const Game& game);

// Plays the whole recording into a fresh game and returns its digest.
std::uint64_t replay_digest(const Recording& recording, LevelPlaces places = {});

// Where a replay stopped.
enum class ReplayEnding : std::uint8_t {
    RecordingDone,  // every tick of the recording was played
    GameQuit,       // the game quit on the recording's last tick
    GameQuitEarly,  // the game quit with ticks of the recording left
    Stopped,        // the window was closed with ticks of the recording left
};

enum class ReplayVerdict : std::uint8_t { AsRecorded, AnotherWay, NoDigest, Stopped };

// What a replay says at its end on standard error, and the exit status a
// script tells the verdicts apart by.
struct ReplayEnd {
    ReplayVerdict verdict = ReplayVerdict::NoDigest;
    int exit_status = 0;
    std::string message;
};

inline constexpr int REPLAY_AS_RECORDED_STATUS = 0;
inline constexpr int REPLAY_ANOTHER_WAY_STATUS = 2;
inline constexpr int REPLAY_NO_DIGEST_STATUS = 3;
inline constexpr int REPLAY_STOPPED_STATUS = 4;

// The verdict on a replay that ended so, with the digest of the game there.
ReplayEnd judge_replay(const Recording& recording, std::uint64_t digest, ReplayEnding ending);

}  // namespace zipfoot
