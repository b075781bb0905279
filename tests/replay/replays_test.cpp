// Every recorded game under tests/replays plays to the digest it ends with:
// a change to the simulation or the drawing shows up as a failed replay.
// When a change is meant, re-record the digests (see the README).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <variant>
#include <vector>

#include "replay/recording.h"
#include "replay/replayer.h"
#include "support/game_driver.h"

namespace zipfoot {
namespace {

std::vector<std::filesystem::path> recordings() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(ZIPFOOT_REPLAY_DIR)) {
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Replays, EveryRecordingEndsOnItsDigest) {
    const auto files = recordings();
    ASSERT_GE(files.size(), 3u) << "recordings missing from " << ZIPFOOT_REPLAY_DIR;
    for (const auto& file : files) {
        const auto read = read_recording(file);
        ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<std::string>(read);
        const Recording& recording = std::get<Recording>(read);
        ASSERT_TRUE(recording.digest.has_value()) << file;
        EXPECT_EQ(replay_digest(recording), *recording.digest)
            << file.filename() << " no longer plays as recorded";
    }
}

// A game driven by keys, written as the shell records it, plays back to the
// very state the driven game reached: presses, taps, holds and chords.
TEST(Replays, ADrivenGameRecordsAndReplaysToTheSameState) {
    using K = KeyCode;
    GameConfig config;
    config.seed = 1234;
    config.high_scores = default_high_scores();
    testing::GameDriver driver(config);
    driver.tap(K::Enter);
    driver.tick(2);
    driver.tap(K::Digit1);
    driver.tick(2);
    driver.tap(K::Digit1);
    driver.tick(2);
    driver.tap(K::Enter);
    driver.tick(80);
    driver.hold(K::LeftShift);
    driver.tap(K::G);
    driver.tick();
    driver.release(K::LeftShift);
    driver.hold(K::Right);
    driver.tick(40);
    driver.tap(K::Space);
    driver.tick(30);
    driver.release(K::Right);
    driver.tap(K::P);
    driver.tick(5);
    ASSERT_TRUE(driver.game.god_mode);
    ASSERT_TRUE(driver.game.paused);

    const Recording recording = driver.recording();
    const auto again = parse_recording(format_recording(recording));
    ASSERT_TRUE(std::holds_alternative<Recording>(again));
    EXPECT_EQ(replay_digest(std::get<Recording>(again)), *recording.digest);
    EXPECT_EQ(recording.tick_count(), driver.record().size());
}

}  // namespace
}  // namespace zipfoot
