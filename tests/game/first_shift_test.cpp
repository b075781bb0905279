// Whole games on FIRST SHIFT, driven through the real update with keys.
#include <gtest/gtest.h>

#include <variant>

#include "render/draw_game.h"
#include "support/game_driver.h"
#include "support/picture.h"
#include "support/route_bot.h"

namespace zipfoot {
namespace {

using K = KeyCode;
using testing::Climb;
using testing::GameDriver;
using testing::RouteBot;
using testing::Walk;
using testing::WalkOff;
using testing::Waypoint;

// From the title into a one-player game of the copper tower, on GetReady.
void start_game(GameDriver& driver) {
    driver.tap(K::Enter);
    driver.tick(2);
    driver.tap(K::Digit1);
    driver.tick(2);
    driver.tap(K::Digit1);
    driver.tick(2);
}

void to_playing(GameDriver& driver) {
    ASSERT_EQ(driver.game.screen, Screen::GetReady);
    driver.tap(K::Enter);
    driver.tick();
    ASSERT_EQ(driver.game.screen, Screen::Playing);
}

// The whole level, bomb by bomb: the left side, the right side, the top.
// Walking off an edge is a quick way back to the start while GOD MODE is on.
const std::vector<Waypoint> FIRST_SHIFT_ROUTE = {
    Walk{52},          Climb{132}, Walk{164},  Walk{32},   Walk{20},  Climb{84}, Walk{48},
    WalkOff{K::Right}, Walk{228},  Walk{268},  Climb{124}, Walk{292}, Climb{92}, Walk{248},
    Walk{112},         Walk{140},  Climb{58},  Walk{168},  Walk{36},  Climb{12}, Walk{72},
    WalkOff{K::Left},  Walk{268},  Climb{124}, Walk{292},  Climb{92}, Walk{268}, Climb{4},
    Walk{248},         Walk{268},  Climb{44},  Walk{296},  Walk{268}, Climb{92}, Walk{292},
    Climb{124},        Walk{232}};

// Plays FIRST SHIFT to its end in GOD MODE and returns the bonus left.
std::uint32_t play_first_shift(GameDriver& driver) {
    start_game(driver);
    to_playing(driver);
    driver.hold(K::LeftShift);
    driver.tap(K::G);
    driver.tick();
    driver.release(K::LeftShift);
    EXPECT_TRUE(driver.game.god_mode);
    RouteBot bot(driver);
    // The last bomb clears the level as he reaches it.
    EXPECT_EQ(bot.play(FIRST_SHIFT_ROUTE, 6000), FIRST_SHIFT_ROUTE.size() - 1);
    EXPECT_EQ(driver.game.screen, Screen::LevelComplete);
    return driver.game.player().bonus;
}

TEST(FirstShift, GodModeClearsTheLevelAndTheBonusIsCounted) {
    GameDriver driver;
    const std::uint32_t bonus = play_first_shift(driver);
    const Game& game = driver.game;
    ASSERT_EQ(game.screen, Screen::LevelComplete);
    EXPECT_EQ(game.player().score, 1200u);  // twelve bombs
    EXPECT_EQ(game.bonus_to_count, bonus);
    EXPECT_GT(bonus, 0u);
    EXPECT_LT(bonus, 2000u);             // it counted down while he played
    EXPECT_EQ(game.player().lives, 5u);  // GOD MODE lost none
    // The bonus goes into the score, then the climb of one stage is done.
    ASSERT_TRUE(
        driver.tick_until([](const Game& g) { return g.screen != Screen::LevelComplete; }, 1000));
    EXPECT_EQ(game.player().score, 1200u + bonus);
    if (game.climb_stages(zipfoot::Climb::Copper).size() == 1) {
        EXPECT_EQ(game.screen, Screen::TowerCleared);
        EXPECT_EQ(game.bonus_to_count, 5u * 250u);
    } else {
        // More stages follow in the tower: on to the next.
        EXPECT_EQ(game.screen, Screen::GetReady);
    }
}

TEST(FirstShift, ARecordedGameReplaysFrameForFrame) {
    GameDriver first;
    play_first_shift(first);
    first.tick(100);

    const Font font;
    std::vector<std::uint32_t> frame_a(FRAME_PIXELS);
    std::vector<std::uint32_t> frame_b(FRAME_PIXELS);
    GameDriver replay_a;
    GameDriver replay_b;
    const std::vector<KeyInput>& record = first.record();
    // Two fresh games fed the recorded keys draw the same frames as they go.
    for (std::size_t i = 0; i < record.size(); i += 250) {
        const std::vector<KeyInput> part(record.begin() + i,
                                         record.begin() + std::min(record.size(), i + 250));
        replay_a.replay(part);
        replay_b.replay(part);
        draw_game(replay_a.game, font, frame_a);
        draw_game(replay_b.game, font, frame_b);
        ASSERT_EQ(testing::frame_digest(frame_a), testing::frame_digest(frame_b)) << "tick " << i;
    }
    draw_game(first.game, font, frame_b);
    EXPECT_EQ(testing::frame_digest(frame_a), testing::frame_digest(frame_b));
    EXPECT_EQ(replay_a.game.player().score, first.game.player().score);
    EXPECT_EQ(replay_a.game.rng_state, first.game.rng_state);
    testing::save_picture("first_shift_cleared", frame_a);
}

// A tap of the jump key shorter than a tick, at every tick between two
// movement steps, at the slowest speeds: every one jumps, and only once.
TEST(FirstShift, EveryShortJumpTapJumps) {
    for (const KeyCode speed_key : {K::Digit3, K::Digit8}) {
        const int ticks_per_step = speed_key == K::Digit3 ? 3 : 8;
        for (int phase = 0; phase < ticks_per_step; ++phase) {
            SCOPED_TRACE(::testing::Message() << "speed " << ticks_per_step << " phase " << phase);
            GameDriver driver;
            start_game(driver);
            driver.tap(speed_key);
            driver.tick();
            to_playing(driver);
            driver.hold(K::LeftShift);
            driver.tap(K::G);
            driver.tick();
            driver.release(K::LeftShift);
            const Game& game = driver.game;
            ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.play->intro == 0; }, 500));
            // Wait for a movement step: the hero's step counter moves on.
            const std::uint8_t anim = game.play->hero.anim;
            ASSERT_TRUE(driver.tick_until([&](const Game& g) { return g.play->hero.anim != anim; },
                                          2 * ticks_per_step));
            driver.tick(phase);
            ASSERT_EQ(game.play->hero.state, HeroState::Standing);
            driver.tap(K::Space);
            ASSERT_TRUE(driver.tick_until(
                [](const Game& g) { return g.play->hero.state == HeroState::Jumping; },
                ticks_per_step));
            // Back on the floor he stays there: the tap was used up.
            ASSERT_TRUE(driver.tick_until(
                [](const Game& g) { return g.play->hero.state == HeroState::Standing; },
                30 * ticks_per_step));
            driver.tick(4 * ticks_per_step);
            EXPECT_EQ(game.play->hero.state, HeroState::Standing);
            EXPECT_EQ(game.play->hero.y, 164);
        }
    }
}

// A tap while the game is paused is not kept for later.
TEST(FirstShift, AJumpTapWhilePausedIsForgotten) {
    GameDriver driver;
    start_game(driver);
    to_playing(driver);
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.play->intro == 0; }, 500));
    driver.tap(K::P);
    driver.tick();
    ASSERT_TRUE(driver.game.paused);
    driver.tap(K::Space);
    driver.tick();
    driver.tap(K::P);
    driver.tick(10);
    EXPECT_FALSE(driver.game.paused);
    EXPECT_EQ(driver.game.play->hero.state, HeroState::Standing);
}

// Climb cells of the ladder unit at (48, y): the ladder the third bomb takes away.
int ladder_cells(const PlayState& play, int y) {
    int n = 0;
    for (int row = y; row < y + 8; ++row) {
        for (int x = 48; x < 56; ++x) n += play.terrain.map.cell(x, row) == terrain::Climb;
    }
    return n;
}

// Holds a key until the hero stands at a column (or the tick budget ends).
void walk_to(GameDriver& driver, std::int32_t x) {
    const KeyCode key = driver.game.play->hero.x < x ? K::Right : K::Left;
    driver.hold(key);
    driver.tick_until([&](const Game& g) { return g.play->hero.x == x; }, 400);
    driver.release(key);
    driver.tick();
}

TEST(FirstShift, AGameFromTheTitleToTheHighScores) {
    const auto folder = testing::fresh_temp_folder("first_shift_game");
    GameConfig config;
    config.data_folder = [folder] {
        return std::optional(folder);
    };  // no scores yet: any score enters the table
    GameDriver driver(config);
    const Game& game = driver.game;
    start_game(driver);
    to_playing(driver);
    const Hero* hero = &game.play->hero;
    EXPECT_EQ(hero->x, 20);
    EXPECT_EQ(hero->y, 164);

    // Walking: four pixels a step, a step every third tick at speed 3.
    driver.hold(K::Right);
    driver.tick(30);
    EXPECT_EQ(hero->x, 20 + 4 * 10);
    // A running jump lands 44 pixels further on, on the same floor.
    driver.hold(K::Space);
    ASSERT_TRUE(driver.tick_until(
        [](const Game& g) { return g.play->hero.state == HeroState::Jumping; }, 10));
    const std::int32_t take_off = hero->prev_x;
    driver.release(K::Space);
    driver.release(K::Right);
    ASSERT_TRUE(driver.tick_until(
        [](const Game& g) { return g.play->hero.state == HeroState::Standing; }, 200));
    EXPECT_EQ(hero->x - take_off, 44);
    EXPECT_EQ(hero->y, 164);

    // Up the ladder to the walkway at 144.
    walk_to(driver, 52);
    driver.hold(K::Up);
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.play->hero.y == 132; }, 200));
    driver.release(K::Up);
    driver.tick(3);  // one step at speed 3 and he stands
    EXPECT_EQ(hero->state, HeroState::Standing);

    // The bomb at (32, 138): 100 points, and the ladder it takes away goes
    // unit by unit.
    const std::uint32_t score = game.player().score;
    const int rungs = ladder_cells(*game.play, 152);
    ASSERT_GT(rungs, 0);
    driver.hold(K::Left);
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.play->defused[2] != 0; }, 200));
    driver.release(K::Left);
    EXPECT_EQ(game.player().score, score + 100);
    int first_gone = -1;
    int second_gone = -1;
    for (int t = 0; t < 200 && second_gone < 0; ++t) {
        driver.tick();
        if (first_gone < 0 && ladder_cells(*game.play, 152) == 0) first_gone = t;
        if (second_gone < 0 && ladder_cells(*game.play, 160) == 0) second_gone = t;
    }
    ASSERT_GE(first_gone, 0);
    EXPECT_GT(second_gone, first_gone);

    // Off the walkway's left end: the fall kills.
    driver.hold(K::Left);
    ASSERT_TRUE(driver.tick_until(
        [](const Game& g) { return g.play->hero.state == HeroState::Dying; }, 300));
    driver.release(K::Left);
    EXPECT_TRUE(
        driver.tick_until([](const Game& g) { return g.screen == Screen::GetReady; }, 1000));
    EXPECT_EQ(game.player().lives, 4u);

    // The next life resumes the level: the bomb stays defused, the ladder gone.
    to_playing(driver);
    EXPECT_EQ(game.play->defused[2], 1);
    EXPECT_EQ(ladder_cells(*game.play, 152), 0);
    EXPECT_EQ(game.player().score, score + 100);

    // Four more falls off the floor's left end end the game.
    for (int life = 4; life > 0; --life) {
        if (game.screen == Screen::GetReady) to_playing(driver);
        driver.hold(K::Left);
        ASSERT_TRUE(driver.tick_until(
            [](const Game& g) { return g.play && g.play->hero.state == HeroState::Dying; }, 300));
        driver.release(K::Left);
        ASSERT_TRUE(driver.tick_until(
            [](const Game& g) {
                return g.screen == Screen::GetReady || g.screen == Screen::PlayerOut;
            },
            1000));
    }
    EXPECT_EQ(game.screen, Screen::PlayerOut);
    ASSERT_TRUE(driver.tick_until([](const Game& g) { return g.screen == Screen::GameOver; }, 200));
    ASSERT_TRUE(
        driver.tick_until([](const Game& g) { return g.screen == Screen::NewHighScore; }, 300));

    driver.tap(K::Z);
    driver.tap(K::I);
    driver.tap(K::P);
    driver.tick();
    driver.tap(K::Enter);
    driver.tick();
    EXPECT_EQ(game.screen, Screen::Title);
    const std::string scores = testing::read_text(folder / "scores.txt");
    EXPECT_EQ(scores, "ZIP " + std::to_string(score + 100) + "\n");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zipfoot
