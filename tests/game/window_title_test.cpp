#include "game/window_title.h"

#include <gtest/gtest.h>

#include "support/game_driver.h"

namespace zipfoot {
namespace {

using K = KeyCode;

// From the title into FIRST SHIFT and out again by the keys: the level's
// name is in the title only while it is played.
TEST(WindowTitle, NamesTheLevelOnlyWhileItIsPlayed) {
    testing::GameDriver driver;
    const Game& game = driver.game;
    EXPECT_EQ(window_title(game), "Zipfoot");
    for (const K key : {K::Enter, K::Digit1, K::Digit1}) {
        driver.tap(key);
        driver.tick(2);
    }
    ASSERT_EQ(game.screen, Screen::GetReady);
    EXPECT_EQ(window_title(game), "Zipfoot");
    driver.tap(K::Enter);
    driver.tick();
    ASSERT_EQ(game.screen, Screen::Playing);
    EXPECT_EQ(window_title(game), "Zipfoot - FIRST SHIFT");
    driver.tap(K::P);
    driver.tick();
    ASSERT_TRUE(game.paused);
    EXPECT_EQ(window_title(game), "Zipfoot - FIRST SHIFT");
    driver.tap(K::O);  // the options over the level
    driver.tick();
    ASSERT_EQ(game.screen, Screen::Options);
    EXPECT_EQ(window_title(game), "Zipfoot");
}

}  // namespace
}  // namespace zipfoot
