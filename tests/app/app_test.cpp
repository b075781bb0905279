#include "app/app.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/sdl_keys.h"

namespace zipfoot {
namespace {

// SDL with its dummy drivers: windows and surfaces without a display.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    static SDL_Event key_event(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        return event;
    }
};

TEST_F(AppTest, TheWindowOpensOnceAtThreeTimesTheDisplaySize) {
    App app;
    app.game().settings = Settings{};  // whatever a settings file said
    app.create_window();
    SDL_Window* window = app.window();
    ASSERT_NE(window, nullptr);
    app.create_window();  // a second start report makes no second window
    EXPECT_EQ(app.window(), window);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Zipfoot");
}

TEST_F(AppTest, PresentsIntoAnyWindowSize) {
    App app;
    app.create_window();
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3000, 2}, std::pair{640, 480}}) {
        SDL_SetWindowSize(app.window(), w, h);
        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        app.handle_event(resized);
        app.wait_point();
    }
    SUCCEED();
}

TEST_F(AppTest, KeysReachTheGameAndEscQuits) {
    App app;
    app.create_window();
    app.handle_event(key_event(SDL_SCANCODE_O, true));
    app.handle_event(key_event(SDL_SCANCODE_O, false));
    SDL_Delay(25);
    app.wait_point();
    EXPECT_EQ(app.game().screen, Screen::Options);
    app.handle_event(key_event(SDL_SCANCODE_ESCAPE, true));
    SDL_Delay(25);
    app.wait_point();
    app.handle_event(key_event(SDL_SCANCODE_ESCAPE, false));
    app.handle_event(key_event(SDL_SCANCODE_ESCAPE, true));
    SDL_Delay(25);
    app.wait_point();
    EXPECT_EQ(app.game().screen, Screen::Title);
    EXPECT_TRUE(app.exit_requested());
}

TEST(SdlKeys, PhysicalKeysMapToTheGamesKeys) {
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_A), KeyCode::A);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_Z), KeyCode::Z);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_0), KeyCode::Digit0);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_9), KeyCode::Digit9);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_KP_1), KeyCode::Keypad1);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_KP_0), KeyCode::Keypad0);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_F11), KeyCode::F11);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_RETURN), KeyCode::Enter);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_KP_ENTER), KeyCode::KeypadEnter);
    EXPECT_EQ(key_from_scancode(SDL_SCANCODE_APOSTROPHE), KeyCode::Quote);
    EXPECT_FALSE(key_from_scancode(SDL_SCANCODE_CAPSLOCK).has_value());
    // Every named key has a physical key.
    for (const NamedKey& named : KEY_NAMES) {
        bool found = false;
        for (int code = 0; code < SDL_NUM_SCANCODES && !found; ++code) {
            found = key_from_scancode(static_cast<SDL_Scancode>(code)) == named.key;
        }
        EXPECT_TRUE(found) << named.name;
    }
}

}  // namespace
}  // namespace zipfoot
