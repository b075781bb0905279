// zipfoot_make_replays FOLDER: plays the recorded games of tests/replays afresh
// (keys from the route bot, from fixed seeds) and writes them as recordings.
// Only needed when the games themselves must change; a change to the game
// that keeps the games re-records the digests with zipfoot_rerecord.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/record_file.h"
#include "replay/recording.h"
#include "support/game_driver.h"
#include "support/route_bot.h"

namespace {

using namespace zipfoot;
using namespace zipfoot::testing;
using ClimbTo = zipfoot::testing::ClimbTo;
using K = KeyCode;

// A short table: any score enters it.
HighScoreTable low_scores() {
    return HighScoreTable{{{"LOW", 300}, {"LOW", 200}, {"LOW", 100}}};
}

GameConfig config_for(std::uint64_t seed) {
    GameConfig config;
    config.seed = seed;
    config.high_scores = low_scores();
    return config;
}

void tap(GameDriver& driver, KeyCode key, int ticks) {
    driver.tap(key);
    driver.tick(ticks);
}

// From the title into a one-player game of the first climb, playing.
void start_game(GameDriver& driver) {
    driver.tick(20);
    tap(driver, K::Enter, 10);
    tap(driver, K::Digit1, 10);
    tap(driver, K::Digit1, 30);
    tap(driver, K::Enter, 2);
}

void chord(GameDriver& driver, KeyCode key) {
    driver.hold(K::LeftShift);
    driver.tap(key);
    driver.tick();
    driver.release(K::LeftShift);
    driver.tick();
}

void type_initials(GameDriver& driver, const std::string& letters) {
    for (const char letter : letters) tap(driver, *key_of_letter(letter), 6);
    tap(driver, K::Enter, 100);
}

// GOD MODE and the whole of FIRST SHIFT, ending as the level is counted off.
void level_won(GameDriver& driver) {
    start_game(driver);
    chord(driver, K::G);
    RouteBot bot(driver);
    bot.play(FIRST_SHIFT_ROUTE, 6000);
    driver.tick(40);
}

// Along FIRST SHIFT's route until a few bombs are defused.
void defuse_some(GameDriver& driver, std::uint32_t points) {
    RouteBot bot(driver);
    bot.stop_when = [points](const Game& game) {
        return game.in_game() && game.player().score >= points;
    };
    bot.play(FIRST_SHIFT_ROUTE, 4000);
}

// A few bombs, then every life lost off a high walkway, and the initials.
void lives_lost(GameDriver& driver) {
    start_game(driver);
    defuse_some(driver, 200);
    const std::vector<Waypoint> up_and_off = {Walk{52}, ClimbTo{132}, Walk{164}, Walk{32},
                                              Walk{20}, ClimbTo{84},  Walk{48},  WalkOff{K::Right}};
    std::vector<Waypoint> route;
    for (int life = 0; life < 5; ++life)
        route.insert(route.end(), up_and_off.begin(), up_and_off.end());
    RouteBot bot(driver);
    bot.stop_when = [](const Game& game) { return game.screen == Screen::NewHighScore; };
    bot.play(route, 12000);
    type_initials(driver, "ZIP");
}

// Bombs defused, a pause, the options over the level, the quit confirmation
// turned down and then taken: back to the title.
void quit_game(GameDriver& driver) {
    start_game(driver);
    defuse_some(driver, 300);
    tap(driver, K::P, 60);
    tap(driver, K::P, 10);
    tap(driver, K::O, 30);
    tap(driver, K::Digit4, 10);
    tap(driver, K::Escape, 30);
    tap(driver, K::Escape, 30);
    tap(driver, K::N, 30);
    tap(driver, K::Escape, 30);
    tap(driver, K::Y, 100);
}

struct Game_ {
    const char* file;
    std::uint64_t seed;
    std::function<void(GameDriver&)> play;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zipfoot_make_replays FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const Game_ games[] = {
        {"level_won.txt", 11, level_won},
        {"lives_lost.txt", 23, lives_lost},
        {"quit_game.txt", 77, quit_game},
    };
    for (const Game_& game : games) {
        GameDriver driver(config_for(game.seed));
        game.play(driver);
        std::printf("%s: screen %d, ticks %zu, scores:", game.file,
                    static_cast<int>(driver.game.screen), driver.record().size());
        for (const HighScore& entry : driver.game.high_scores.entries) {
            std::printf(" %s %u", entry.initials.c_str(), entry.score);
        }
        std::printf("\n");
        if (!write_whole_file(folder / game.file, format_recording(driver.recording()))) {
            std::fprintf(stderr, "%s: can't write\n", game.file);
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
