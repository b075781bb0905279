// Each family's test level played through the real game from a fixed seed
// along a fixed route: the frames it draws must stay exactly as they were, so
// that any change to a hazard's timing, path or picture shows up here.
#include <gtest/gtest.h>

#include <vector>

#include "level/level_table.h"
#include "render/draw_game.h"
#include "support/levels.h"
#include "support/route_bot.h"
#include "vic/frame.h"

namespace zipfoot {
namespace {

using K = KeyCode;
using testing::ClimbTo;
using testing::FamilyLevel;
using testing::GameDriver;
using testing::Hold;
using testing::RouteBot;
using testing::Walk;
using testing::Waypoint;

struct Replay {
    const char* name;
    FamilyLevel family;
    std::vector<Waypoint> route;
    int ticks;
    std::uint64_t digest;  // of every fourth frame drawn, and the scores
};

struct Outcome {
    std::uint64_t digest = 1469598103934665603ull;
    std::uint32_t score = 0;
    std::uint32_t lives = 0;
    std::size_t reached = 0;
};

void fold(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
}

// A one-player game whose only level is the family's, played along the route.
Outcome play(const Replay& replay) {
    GameDriver driver;
    Game& game = driver.game;
    game.levels = {testing::family_entry(replay.family)};
    game.stages = stages(game.levels);
    game.start_game(1);

    const Font font;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    Outcome outcome;
    int tick = 0;
    RouteBot bot(driver);
    outcome.reached = bot.play(replay.route, replay.ticks, [&](const Game& g) {
        if (++tick % 4 != 0) return;
        draw_game(g, font, frame);
        fold(outcome.digest, testing::frame_digest(frame));
    });
    outcome.score = game.player().score;
    outcome.lives = game.player().lives;
    fold(outcome.digest, outcome.score);
    fold(outcome.digest, outcome.lives);
    return outcome;
}

const std::vector<Replay>& replays() {
    static const std::vector<Replay> all = {
        {"falling bombs",
         FamilyLevel::FallingBombs,
         {Walk{40}, Walk{264}, Walk{156}, Hold{{K::Space}, 1}, Walk{60}},
         1500,
         0x1d35a09ca3252c25},
        {"hail", FamilyLevel::Hail, {Walk{40}, Walk{264}, Walk{120}}, 1200, 0x8c1b7a9c4bed0a1f},
        {"bats", FamilyLevel::Bats, {Walk{12}, Walk{292}, Walk{156}}, 1500, 0x9f0354b3d8905d77},
        {"birds",
         FamilyLevel::Birds,
         {Walk{204}, ClimbTo{108}, Walk{100}, Walk{220}},
         1200,
         0x79e2d51b0e5e657f},
        {"burning floors",
         FamilyLevel::BurningFloors,
         {Hold{{K::Right, K::Space}, 2}, Walk{240}, Hold{{K::Space}, 2}, Walk{100},
          Hold{{K::Left, K::Space}, 2}, Walk{40}},
         1200,
         0x66b2275c0e885634},
        {"dropped pieces",
         FamilyLevel::DroppedPieces,
         {Walk{204}, ClimbTo{108}, Walk{172}, ClimbTo{52}, Walk{124}},
         1200,
         0x30962ab093946f5c},
    };
    return all;
}

TEST(HazardReplay, EachFamilysLevelDrawsTheSameFramesAsBefore) {
    for (const Replay& replay : replays()) {
        const Outcome outcome = play(replay);
        EXPECT_EQ(outcome.digest, replay.digest)
            << replay.name << ": 0x" << std::hex << outcome.digest << std::dec << " score "
            << outcome.score << " lives " << outcome.lives << " waypoints " << outcome.reached;
    }
}

}  // namespace
}  // namespace zipfoot
