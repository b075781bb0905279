// Drives the real game update tick by tick with keys held and tapped, as a
// player at the keyboard would.
#include "support/game_driver.h"

#include <algorithm>

#include "replay/replayer.h"

namespace zipfoot::testing {

void GameDriver::release_all() {
    const std::vector<KeyCode> held = keys_.held;
    for (const KeyCode key : held) release(key);
}

void GameDriver::tick(int count) {
    for (int i = 0; i < count; ++i) {
        record_.push_back(keys_);
        game.update(keys_);
        keys_.clear_tick();
    }
}

bool GameDriver::tick_until(const std::function<bool(const Game&)>& done, int max_ticks) {
    for (int i = 0; i < max_ticks; ++i) {
        if (done(game)) return true;
        tick();
    }
    return done(game);
}

void GameDriver::replay(const std::vector<KeyInput>& record) {
    for (const KeyInput& keys : record) {
        keys_ = keys;
        tick();
    }
}

Recording GameDriver::recording() const {
    Recording recording = start_;
    std::vector<KeyCode> held;
    const auto contains = [](const std::vector<KeyCode>& keys, KeyCode key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (const KeyInput& keys : record_) {
        // Let go first, then the presses in their order; a key pressed and
        // let go before the tick (a tap) goes down and up at once.
        for (const KeyCode key : held) {
            if (!contains(keys.held, key)) recording.add_key(RecordedKind::Release, key);
        }
        for (const KeyCode key : keys.pressed) {
            recording.add_key(RecordedKind::Press, key);
            if (!contains(keys.held, key)) recording.add_key(RecordedKind::Release, key);
        }
        held = keys.held;
        recording.add_tick();
    }
    recording.digest = game_digest(game);
    return recording;
}

ShellRequests tick(Game& game, std::initializer_list<KeyCode> taps) {
    KeyInput keys;
    for (const KeyCode key : taps) {
        keys.key_event(key, true, false);
        keys.key_event(key, false, false);
    }
    return game.update(keys);
}

std::uint64_t frame_digest(const std::vector<std::uint32_t>& frame) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const std::uint32_t pixel : frame) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace zipfoot::testing
