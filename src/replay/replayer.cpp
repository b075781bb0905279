// Playing a recording into a game, and the digest a recording ends with.
#include "replay/replayer.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "render/draw_game.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

// Each added value is folded in as eight bytes, lowest first, so every field counts the same
// whatever its type.
class Fold {
  public:
    void add(std::uint64_t value) {
        for (int shift = 0; shift < 64; shift += 8) {
            hash_ ^= (value >> shift) & 0xFF;
            hash_ *= 1099511628211ull;  // FNV-1a
        }
    }
    std::uint64_t value() const { return hash_; }

  private:
    // This is the FNV-1a 64-bit offset basis.
    std::uint64_t hash_ = 1469598103934665603ull;
};

// The digest is printed as 16 zero-padded lowercase hex digits, the same form the recording file
// uses.
std::string hex_digest(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, digest);
    return text;
}

}  // namespace

GameConfig replay_config(const Recording& recording, LevelPlaces places) {
    GameConfig config;
    config.seed = recording.seed;
    config.settings = recording.settings;
    config.high_scores = recording.high_scores;
    config.places = std::move(places);
    return config;
}

// Event steps are applied until a Ticks step loads its count, then one tick is taken. For example,
// with steps [press a, tick 2, release a], the first call applies press and returns true with 1
// tick left. The second returns true with 0 left. The third applies release, finds no steps, and
// returns false.
bool Replayer::next_tick(KeyInput& keys) {
    while (ticks_left_ == 0 && step_ < recording_.steps.size()) {
        const RecordedStep& step = recording_.steps[step_++];
        switch (step.kind) {
            case RecordedKind::Press: keys.key_event(step.key, true, false); break;
            case RecordedKind::Repeat: keys.key_event(step.key, true, true); break;
            case RecordedKind::Release: keys.key_event(step.key, false, false); break;
            case RecordedKind::FocusLost: keys.focus_lost(); break;
            case RecordedKind::Ticks: ticks_left_ = step.ticks; break;
        }
    }
    if (ticks_left_ == 0) return false;
    --ticks_left_;
    return true;
}

// Key events after the last Ticks step do not count as remaining ticks.
bool Replayer::ticks_remain() const {
    if (ticks_left_ > 0) return true;
    for (std::size_t i = step_; i < recording_.steps.size(); ++i) {
        if (recording_.steps[i].kind == RecordedKind::Ticks) return true;
    }
    return false;
}

// The fields are folded in a fixed order. Adding, removing or reordering any of them changes every
// digest, so recorded digests stop matching.
std::uint64_t game_digest(const Game& game) {
    Fold fold;
    fold.add(static_cast<std::uint64_t>(game.screen));
    fold.add(game.tick_count);
    fold.add(game.screen_ticks);
    fold.add(game.rng_state);
    // The three flags are packed into one value as bits 0 to 2.
    fold.add(static_cast<std::uint64_t>(game.paused) | game.quit_question_showing() << 1 |
             game.god_mode << 2);
    // The player count is folded before the players, so games with different numbers of players do
    // not run together.
    fold.add(game.players.size());
    for (const Player& player : game.players) {
        fold.add(player.score);
        fold.add(player.lives);
        fold.add(player.entry);
        fold.add(player.climb_position);
    }
    for (const HighScore& entry : game.high_scores.entries) {
        for (const char c : entry.initials) fold.add(static_cast<std::uint8_t>(c));
        fold.add(entry.score);
    }
    const Font font;
    // The frame is drawn into a fresh FRAME_PIXELS buffer, and every pixel is folded in.
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    draw_game(game, font, frame);
    for (const std::uint32_t pixel : frame) fold.add(pixel);
    return fold.value();
}

std::uint64_t replay_digest(const Recording& recording, LevelPlaces places) {
    Game game(replay_config(recording, std::move(places)));
    KeyInput keys;
    Replayer replayer(recording);
    // Events after the last tick are applied to keys, but no update follows them, so they do not
    // change the game or its digest.
    while (replayer.next_tick(keys)) {
        game.update(keys);
        keys.clear_tick();
    }
    return game_digest(game);
}

ReplayEnd judge_replay(const Recording& recording, std::uint64_t digest, ReplayEnding ending) {
    const std::string at = " (digest " + hex_digest(digest);
    // Stopped and GameQuitEarly are judged without looking at any digest. Only the other two
    // endings compare digests.
    switch (ending) {
        case ReplayEnding::Stopped:
            return {ReplayVerdict::Stopped, REPLAY_STOPPED_STATUS,
                    "replay: stopped before the recording's end"};
        case ReplayEnding::GameQuitEarly:
            return {ReplayVerdict::AnotherWay, REPLAY_ANOTHER_WAY_STATUS,
                    "replay: the game went another way than recorded: it quit before the "
                    "recording's end"};
        case ReplayEnding::RecordingDone:
        case ReplayEnding::GameQuit: break;
    }
    if (!recording.digest) {
        return {ReplayVerdict::NoDigest, REPLAY_NO_DIGEST_STATUS,
                "replay: the recording ends here, with no digest" + at + ")"};
    }
    if (*recording.digest == digest) {
        return {ReplayVerdict::AsRecorded, REPLAY_AS_RECORDED_STATUS,
                "replay: the game ended as recorded" + at + ")"};
    }
    return {ReplayVerdict::AnotherWay, REPLAY_ANOTHER_WAY_STATUS,
            "replay: the game went another way than recorded" + at + ", recorded " +
                hex_digest(*recording.digest) + ")"};
}

}  // namespace zipfoot
