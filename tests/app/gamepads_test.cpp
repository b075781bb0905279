// Gamepads through SDL's game controller API, with SDL's virtual joysticks
// standing in for pads, under the dummy video driver.
#include "app/gamepads.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/app.h"
#include "support/picture.h"
#include "support/route_bot.h"

namespace zipfoot {
namespace {

using K = KeyCode;

// A virtual pad with every standard button and axis, plugged in.
class VirtualPad {
  public:
    VirtualPad() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        if (index >= 0) joystick_ = SDL_JoystickOpen(index);
        if (joystick_ != nullptr) index_ = index;
    }
    ~VirtualPad() { unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, value);
    }
    void unplug() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    int index_ = -1;
};

class GamepadTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The dummy driver's window never has the keyboard focus, and SDL
        // keeps a pad's input from windows without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_TRUE(Gamepads::start()) << SDL_GetError();
        app.emplace([f = folder] { return std::optional(f); }, [this] { return clock_ns; });
        app->create_window();
    }
    void TearDown() override {
        app.reset();
        SDL_Quit();
    }

    // SDL reads the pads and its events go to the game, as the loop does.
    void deliver() {
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) app->handle_event(event);
    }
    // The next tick's deadline passes and the wake runs it.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            deliver();
            clock_ns += PAL_TICK_NS;
            app->wait_point();
        }
    }
    const Game& game() { return app->game(); }

    std::filesystem::path folder = testing::fresh_temp_folder("gamepads");
    std::int64_t clock_ns = 1'000'000'000;
    std::optional<App> app;
};

TEST(Gamepads, ButtonsTheGameUses) {
    struct Case {
        SDL_GameControllerButton sdl;
        std::optional<PadButton> pad;
    };
    for (const Case c : {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
                         Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
                         Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
                         Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
                         Case{SDL_CONTROLLER_BUTTON_A, PadButton::South},
                         Case{SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                         Case{SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
                         Case{SDL_CONTROLLER_BUTTON_B, std::nullopt},
                         Case{SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
                         Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, std::nullopt}}) {
        EXPECT_EQ(pad_button(c.sdl), c.pad) << static_cast<int>(c.sdl);
    }
}

// Plugged in while the game runs, a pad's Start and Back work the menus;
// unplugged, it lets go of what it held.
TEST_F(GamepadTest, APadPluggedInWhilePlayingWorksAndLetsGoWhenUnplugged) {
    tick();
    EXPECT_EQ(app->gamepads_open(), 0u);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    tick();
    EXPECT_EQ(app->gamepads_open(), 1u);
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    tick();
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    tick();
    EXPECT_EQ(game().screen, Screen::ClimbSelect);
    pad.button(SDL_CONTROLLER_BUTTON_BACK, true);
    tick();
    pad.button(SDL_CONTROLLER_BUTTON_BACK, false);
    tick();
    EXPECT_EQ(game().screen, Screen::Title);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    tick();
    EXPECT_EQ(app->keys().held, (std::vector<KeyCode>{K::Left, K::Space}));
    pad.unplug();
    tick();
    EXPECT_EQ(app->gamepads_open(), 0u);
    EXPECT_TRUE(app->keys().held.empty());
}

// A recorded game keeps what a pad pressed, as the keys it stood for, so
// the recording replays without the pad.
TEST_F(GamepadTest, ARecordingKeepsThePadsKeys) {
    ASSERT_EQ(app->start_recording(folder / "game.txt"), std::nullopt);
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    tick();
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    tick();
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    tick();
    ASSERT_TRUE(app->recording().has_value());
    std::vector<RecordedStep> keys;
    for (const RecordedStep& step : app->recording()->steps) {
        if (step.kind != RecordedKind::Ticks) keys.push_back(step);
    }
    EXPECT_EQ(keys, (std::vector<RecordedStep>{{RecordedKind::Press, K::Enter, 0},
                                               {RecordedKind::Release, K::Enter, 0}}));
}

// Two pads at once: each one drives the game, and a key two pads hold
// stays held until both let go.
TEST_F(GamepadTest, TwoPadsBothDriveTheGame) {
    VirtualPad first;
    VirtualPad second;
    ASSERT_TRUE(first.plugged() && second.plugged()) << SDL_GetError();
    tick();
    EXPECT_EQ(app->gamepads_open(), 2u);
    second.button(SDL_CONTROLLER_BUTTON_START, true);
    tick();
    EXPECT_EQ(game().screen, Screen::ClimbSelect);
    first.button(SDL_CONTROLLER_BUTTON_BACK, true);
    tick();
    EXPECT_EQ(game().screen, Screen::Title);
    first.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    tick();
    first.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    tick();
    EXPECT_TRUE(app->keys().is_held(K::Right));
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    tick();
    EXPECT_FALSE(app->keys().is_held(K::Right));
}

// The bot's keys as a pad's: the d-pad climbs, the stick walks, the south
// button jumps and Start is Enter.
class PadHands : public testing::BotHands {
  public:
    PadHands(GamepadTest& test, VirtualPad& pad) : test_(test), pad_(pad) {}
    const Game& game() const override { return test_.app->game(); }
    void hold(KeyCode key) override { set(key, true); }
    void tap(KeyCode key) override {
        // Down and up between two ticks, as a quick thumb does.
        set(key, true);
        test_.deliver();
        set(key, false);
    }
    void release_all() override {
        for (const KeyCode key : {K::Up, K::Down, K::Left, K::Right, K::Space, K::Enter}) {
            set(key, false);
        }
    }
    void tick() override { test_.tick(); }

  private:
    void set(KeyCode key, bool down) {
        switch (key) {
            case K::Up: pad_.button(SDL_CONTROLLER_BUTTON_DPAD_UP, down); break;
            case K::Down: pad_.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, down); break;
            case K::Left: stick_x(down ? -32768 : (stick_ < 0 ? 0 : stick_)); break;
            case K::Right: stick_x(down ? 32767 : (stick_ > 0 ? 0 : stick_)); break;
            case K::Space: pad_.button(SDL_CONTROLLER_BUTTON_A, down); break;
            case K::Enter: pad_.button(SDL_CONTROLLER_BUTTON_START, down); break;
            default: FAIL() << "no pad button for key " << static_cast<int>(key);
        }
    }
    void stick_x(Sint16 value) {
        stick_ = value;
        pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, value);
    }

    GamepadTest& test_;
    VirtualPad& pad_;
    Sint16 stick_ = 0;
};

// Start, then the climb, the players and GOD MODE by the keyboard (the
// route walks off edges to get back to the start), then the pad plays FIRST
// SHIFT to its end.
TEST_F(GamepadTest, APadPlaysFirstShiftToTheEnd) {
    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    PadHands hands(*this, pad);
    SDL_HideWindow(app->window());  // nobody looks: no drawing
    tick();                         // the game opens the pad
    const auto key = [this](SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        app->handle_event(event);
    };
    hands.tap(K::Enter);
    tick(2);
    for (const SDL_Scancode digit : {SDL_SCANCODE_1, SDL_SCANCODE_1}) {
        key(digit, true);
        key(digit, false);
        tick(2);
    }
    ASSERT_EQ(game().screen, Screen::GetReady);
    hands.tap(K::Enter);
    tick();
    ASSERT_EQ(game().screen, Screen::Playing);
    key(SDL_SCANCODE_LSHIFT, true);
    key(SDL_SCANCODE_G, true);
    key(SDL_SCANCODE_G, false);
    key(SDL_SCANCODE_LSHIFT, false);
    tick();
    ASSERT_TRUE(game().god_mode);
    testing::RouteBot bot(hands);
    EXPECT_EQ(bot.play(testing::FIRST_SHIFT_ROUTE, 6000), testing::FIRST_SHIFT_ROUTE.size() - 1);
    EXPECT_EQ(game().screen, Screen::LevelComplete);
    EXPECT_EQ(game().player().score, 1200u);  // twelve bombs
    EXPECT_EQ(game().player().lives, 5u);
}

}  // namespace
}  // namespace zipfoot
