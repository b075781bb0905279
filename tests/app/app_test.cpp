#include "app/app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "app/sdl_keys.h"
#include "render/draw_game.h"
#include "sound/synth.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

// SDL with its dummy drivers: windows and surfaces without a display. Each
// app keeps its settings in a fresh folder of its own.
class AppTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }

    std::filesystem::path folder = testing::fresh_temp_folder("app");
    DataFolderFinder finder() const {
        return [f = folder] { return std::optional(f); };
    }

    static SDL_Event key_event(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        return event;
    }
    static SDL_Event window_event(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    // A tick is due, then the wake runs it.
    static void next_wake(App& app) {
        SDL_Delay(25);
        app.wait_point();
    }
    // The window surface's pixel at (x, y).
    static std::uint32_t shown(SDL_Window* window, int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] &
               0xFFFFFF;
    }
};

TEST_F(AppTest, TheWindowOpensOnceAtThreeTimesTheDisplaySize) {
    App app(finder());
    app.create_window();
    SDL_Window* window = app.window();
    ASSERT_NE(window, nullptr);
    app.create_window();  // a second start report makes no second window
    EXPECT_EQ(app.window(), window);
    // HALF border and PAL TV pixels: 329.648 by 236, three times over.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 989);
    EXPECT_EQ(h, 708);
    SDL_GetWindowMinimumSize(window, &w, &h);
    EXPECT_EQ(w, 330);
    EXPECT_EQ(h, 236);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Zipfoot");
}

// The picture at the largest size with the pixel shape kept, centred on
// black: the bars are black, the picture's corner is the border's colour.
TEST_F(AppTest, PresentsIntoAnyWindowSize) {
    App app(finder());
    app.create_window();
    SDL_SetWindowMinimumSize(app.window(), 1, 1);
    const Font font;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    struct Case {
        int width, height;
        int corner_x, corner_y;  // the picture's top-left in the client area
    };
    // HALF border, PAL TV: the picture is 329.648 by 236 in shape.
    for (const Case c : {Case{1, 1, 0, 0}, Case{3000, 2, 1498, 0}, Case{640, 480, 0, 11},
                         Case{200, 480, 0, 168}}) {
        SDL_SetWindowSize(app.window(), c.width, c.height);
        next_wake(app);
        draw_game(app.game(), font, frame);
        const std::uint32_t border = frame[17 * FRAME_WIDTH + 16];  // the visible top-left
        ASSERT_NE(border, 0u);
        EXPECT_EQ(shown(app.window(), c.corner_x, c.corner_y), border)
            << c.width << "x" << c.height;
        if (c.corner_x > 0) {
            EXPECT_EQ(shown(app.window(), c.corner_x - 1, c.corner_y), 0u);
            EXPECT_EQ(shown(app.window(), c.width - 1, c.height - 1), 0u);
        }
        if (c.corner_y > 0) {
            EXPECT_EQ(shown(app.window(), c.corner_x, c.corner_y - 1), 0u);
            EXPECT_EQ(shown(app.window(), c.width - 1, c.height - 1), 0u);
        }
    }
}

// Whatever a wake asks for (ticks, a new shape, fullscreen), it is drawn once.
TEST_F(AppTest, OneDrawingPassAWake) {
    App app(finder());
    app.create_window();
    next_wake(app);
    const std::uint64_t before = app.redraws();
    app.game().settings.border = Border::Off;  // as the options screen does
    app.handle_event(key_event(SDL_SCANCODE_F11, true));
    app.handle_event(window_event(SDL_WINDOWEVENT_EXPOSED));
    next_wake(app);
    EXPECT_EQ(app.redraws(), before + 1);
}

// The first frame is shown before the sound device is opened.
TEST_F(AppTest, TheFirstFrameComesBeforeTheSound) {
    App app(finder());
    EXPECT_FALSE(app.sound_opened());
    app.create_window();
    EXPECT_TRUE(app.sound_opened());
    EXPECT_EQ(app.redraws(), 1u);
    EXPECT_EQ(app.presents(), 1u);
}

TEST_F(AppTest, AHiddenWindowIsNotDrawnButTheGameGoesOn) {
    App app(finder());
    app.create_window();
    next_wake(app);
    SDL_HideWindow(app.window());
    const std::uint64_t redraws = app.redraws();
    const std::uint64_t ticks = app.game().tick_count;
    for (int i = 0; i < 3; ++i) next_wake(app);
    EXPECT_EQ(app.redraws(), redraws);
    EXPECT_GE(app.game().tick_count, ticks + 3);
    SDL_ShowWindow(app.window());
    app.handle_event(window_event(SDL_WINDOWEVENT_SHOWN));
    app.wait_point();
    EXPECT_EQ(app.redraws(), redraws + 1);
}

// An unchanged picture is drawn but not sent to the window again.
TEST_F(AppTest, AnUnchangedPictureIsNotPresentedAgain) {
    App app(finder());
    app.create_window();
    app.game().go_to(Screen::Options);  // a still screen
    next_wake(app);
    next_wake(app);
    const std::uint64_t presents = app.presents();
    next_wake(app);
    EXPECT_EQ(app.presents(), presents);
    // Exposed, the window gets its picture again.
    app.handle_event(window_event(SDL_WINDOWEVENT_EXPOSED));
    app.wait_point();
    EXPECT_EQ(app.presents(), presents + 1);
}

// The window without a real display (SDL's dummy driver) is nobody's: its
// placement never replaces the stored one.
TEST_F(AppTest, NoPlacementIsStoredFromAWindowNobodySaw) {
    { std::ofstream(folder / "settings.txt", std::ios::binary) << "window = 10, 20, 559, 400\n"; }
    App app(finder());
    app.create_window();
    SDL_SetWindowPosition(app.window(), 300, 300);
    app.handle_event(window_event(SDL_WINDOWEVENT_MOVED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    app.handle_event(quit);
    EXPECT_TRUE(app.exit_requested());
    EXPECT_EQ(testing::read_text(folder / "settings.txt"), "window = 10, 20, 559, 400\n");
}

// A stored window larger than the screen opens as large as the screen's
// usable area lets it, in the display's shape.
TEST_F(AppTest, AStoredWindowTooLargeFitsTheScreen) {
    { std::ofstream(folder / "settings.txt") << "window = 0, 0, 1, 11000\n"; }
    App app(finder());
    app.create_window();
    ASSERT_NE(app.window(), nullptr);
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(app.window(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_TRUE(w == usable.w || h == usable.h) << w << "x" << h;
    EXPECT_NEAR(static_cast<double>(w) / h, 329.648 / 236, 0.01);
}

// A save that a kill cut short left its temporary file: the next start
// removes it, and only what is stale of the game's own names.
TEST_F(AppTest, TheStartRemovesTemporaryFilesOfSavesCutShort) {
    const auto two_minutes_ago =
        std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const char* name : {"settings.tmp", "scores.txt.7-0000abcd.tmp", "notes.tmp"}) {
        std::ofstream(folder / name) << "left";
        std::filesystem::last_write_time(folder / name, two_minutes_ago);
    }
    std::ofstream(folder / "settings.txt.8-0000abcd.tmp") << "a save going on now";
    App app(finder());
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "scores.txt.7-0000abcd.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notes.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.txt.8-0000abcd.tmp"));
}

// Alt+Enter toggles fullscreen as F11 does, and the title screen takes no
// Enter from it.
TEST_F(AppTest, AltEnterTogglesFullscreenAndIsNoEnter) {
    App app(finder());
    app.create_window();
    SDL_Event enter = key_event(SDL_SCANCODE_RETURN, true);
    enter.key.keysym.mod = KMOD_LALT;
    app.handle_event(enter);
    next_wake(app);
    EXPECT_NE(SDL_GetWindowFlags(app.window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(app.game().settings.fullscreen);
    EXPECT_EQ(app.game().screen, Screen::Title);
    enter.key.keysym.mod = KMOD_RALT;
    app.handle_event(enter);
    next_wake(app);
    EXPECT_EQ(SDL_GetWindowFlags(app.window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(app.game().screen, Screen::Title);
}

// The title bar names the level while it is played.
TEST_F(AppTest, TheTitleNamesTheLevelWhilePlaying) {
    App app(finder());
    app.create_window();
    for (const SDL_Scancode key :
         {SDL_SCANCODE_RETURN, SDL_SCANCODE_1, SDL_SCANCODE_1, SDL_SCANCODE_RETURN}) {
        app.handle_event(key_event(key, true));
        app.handle_event(key_event(key, false));
        next_wake(app);
        next_wake(app);
    }
    ASSERT_EQ(app.game().screen, Screen::Playing);
    EXPECT_STREQ(SDL_GetWindowTitle(app.window()), "Zipfoot - FIRST SHIFT");
    app.handle_event(key_event(SDL_SCANCODE_O, true));
    next_wake(app);
    ASSERT_EQ(app.game().screen, Screen::Options);
    EXPECT_STREQ(SDL_GetWindowTitle(app.window()), "Zipfoot");
}

// What shows over a level holds the sound: the shell passes the game's
// holds on to the synthesiser after each tick, and lets them go again.
TEST_F(AppTest, ScreensOverALevelHoldTheSound) {
    App app(finder());
    app.create_window();
    const auto press = [&](SDL_Scancode key) {
        app.handle_event(key_event(key, true));
        app.handle_event(key_event(key, false));
        next_wake(app);
        next_wake(app);
    };
    for (const SDL_Scancode key :
         {SDL_SCANCODE_RETURN, SDL_SCANCODE_1, SDL_SCANCODE_1, SDL_SCANCODE_RETURN}) {
        press(key);
    }
    ASSERT_EQ(app.game().screen, Screen::Playing);
    EXPECT_FALSE(sound_muted());
    press(SDL_SCANCODE_ESCAPE);
    ASSERT_TRUE(app.game().quit_question_showing());
    EXPECT_TRUE(is_muted(MuteReason::QuitConfirmation));
    press(SDL_SCANCODE_N);
    EXPECT_FALSE(sound_muted());
    press(SDL_SCANCODE_O);
    ASSERT_EQ(app.game().screen, Screen::Options);
    EXPECT_TRUE(is_muted(MuteReason::OptionsOverPlay));
    press(SDL_SCANCODE_ESCAPE);
    ASSERT_EQ(app.game().screen, Screen::Playing);
    EXPECT_FALSE(sound_muted());
}

TEST_F(AppTest, KeysReachTheGameAndEscQuits) {
    App app(finder());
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

// A recorded game that ends with Esc on the title, the usual end: the
// replay ends there too, with a verdict on standard error and an exit
// status to match.
Recording quit_on_the_title() {
    Recording recording;
    recording.seed = 77;
    for (int i = 0; i < 3; ++i) recording.add_tick();
    recording.add_key(RecordedKind::Press, KeyCode::Escape);
    recording.add_key(RecordedKind::Release, KeyCode::Escape);
    recording.add_tick();
    return recording;
}

TEST_F(AppTest, AReplayEndingByQuittingGivesItsVerdict) {
    Recording recording = quit_on_the_title();
    const std::uint64_t digest = replay_digest(recording);
    struct Case {
        const char* what;
        std::optional<std::uint64_t> digest;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"as recorded", digest, 0, "replay: the game ended as recorded"},
        {"another way", digest ^ 1, 2, "replay: the game went another way than recorded"},
        {"no digest", std::nullopt, 3, "replay: the recording ends here, with no digest"},
    };
    for (const Case& c : cases) {
        recording.digest = c.digest;
        ::testing::internal::CaptureStderr();
        App app(finder(), recording);
        app.create_window();
        for (int i = 0; i < 20 && !app.exit_requested(); ++i) next_wake(app);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(app.exit_requested()) << c.what;
        EXPECT_EQ(app.exit_status(), c.status) << c.what;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        EXPECT_EQ(said.find("replay:"), said.rfind("replay:")) << "one verdict: " << said;
    }
}

// Closed before the recording's end: that says so, and the status differs
// from every verdict on the game.
TEST_F(AppTest, AReplayStoppedByThePlayerSaysSo) {
    Recording recording = quit_on_the_title();
    recording.steps.insert(recording.steps.begin(), {RecordedKind::Ticks, KeyCode::Space, 500});
    recording.digest = replay_digest(recording);
    ::testing::internal::CaptureStderr();
    App app(finder(), recording);
    app.create_window();
    next_wake(app);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    app.handle_event(quit);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(app.exit_requested());
    EXPECT_EQ(app.exit_status(), 4);
    EXPECT_NE(said.find("replay: stopped before the recording's end"), std::string::npos) << said;
}

// A start-up failure waits for a click only where somebody can give one.
TEST(StartUpFailure, AMessageBoxOnlyWhereSomebodySeesIt) {
    struct Case {
        const char* asked;
        const char* current;
        bool desktop;
        bool box;
    };
    for (const Case c : {
             Case{nullptr, nullptr, true, true},      // SDL could not start video at all
             Case{nullptr, "x11", true, true},        // the window failed on a real display
             Case{"x11", "x11", true, true},          //
             Case{"wayland,x11", "x11", true, true},  //
             Case{nullptr, "x11", false, false},      // no desktop session
             Case{"dummy", "dummy", true, false},     // headless runs and CI
             Case{"DUMMY", nullptr, true, false},     //
             Case{"x11,offscreen", nullptr, true, false},
             Case{nullptr, "offscreen", true, false},  // SDL found no display and fell back
             Case{nullptr, "dummy", true, false},      //
         }) {
        EXPECT_EQ(message_box_wanted(c.asked, c.current, c.desktop), c.box)
            << (c.asked ? c.asked : "(none)") << " / " << (c.current ? c.current : "(none)")
            << " / " << c.desktop;
    }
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
