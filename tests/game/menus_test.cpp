/*
 * Drives the title, options and key setup screens one tick at a time through testing::tick, then
 * checks the screen, settings and flags of the Game. It also covers the settings file, Shift
 * chords read by KeyInput, and the random generator's first step. Each test builds its own Game,
 * so nothing carries between them. The KeySetupTest fixture opens the key setup screen before each
 * of its tests. The settings file goes wherever config.data_folder points at the moment of each
 * save.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "support/game_driver.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

using K = KeyCode;

using testing::tick;

// A Game from the default config, for tests that need no seed or data folder.
Game new_game() {
    return Game(GameConfig{});
}

// With both keys in one tick, Enter leaves the title for ClimbSelect and screen_ticks restarts at
// 0, so the O in that tick is not acted on; alone, O opens Options from the title, not over play.
TEST(TitleScreen, EnterIsTestedBeforeO) {
    Game game = new_game();
    tick(game, {K::O, K::Enter});
    EXPECT_EQ(game.screen, Screen::ClimbSelect);
    EXPECT_EQ(game.screen_ticks, 0u);

    Game other = new_game();
    tick(other, {K::O});
    EXPECT_EQ(other.screen, Screen::Options);
    EXPECT_FALSE(other.options_over_play());
}

// tick_count and screen_ticks both start at 0, so two empty ticks give 2 each.
TEST(TitleScreen, EscRequestsQuitAndCountersRun) {
    Game game = new_game();
    tick(game);
    tick(game);
    EXPECT_EQ(game.tick_count, 2u);
    EXPECT_EQ(game.screen_ticks, 2u);
    // Escape on the title reports quit in that tick's result only, and the screen stays Title.
    EXPECT_TRUE(tick(game, {K::Escape}).quit);
    // Asked once: the next tick asks nothing.
    EXPECT_FALSE(tick(game).quit);
    EXPECT_EQ(game.screen, Screen::Title);
}

TEST(OptionsScreen, DigitsChangeTheirSettings) {
    Game game = new_game();
    game.go_to(Screen::Options);
    const Settings before = game.settings;
    // Key 1 flips the video between NTSC and PAL, and the keypad 1 counts as the same digit.
    tick(game, {K::Digit1});
    EXPECT_EQ(game.settings.video, Video::Ntsc);
    tick(game, {K::Keypad1});
    EXPECT_EQ(game.settings.video, Video::Pal);
    tick(game, {K::Digit2});
    EXPECT_FALSE(game.settings.live_speed);
    // Digit3 only asks the frame loop for fullscreen through the tick's result; the setting itself
    // is not changed here.
    EXPECT_TRUE(tick(game, {K::Digit3}).toggle_fullscreen);
    EXPECT_FALSE(game.settings.fullscreen);  // the frame loop toggles and stores it
    // Eight presses bring the speed back to where it began, so Digit4 cycles through eight values;
    // one more from the default gives 4.
    for (int i = 0; i < 8; ++i) tick(game, {K::Digit4});
    EXPECT_EQ(game.settings.speed, before.speed);
    tick(game, {K::Digit4});
    EXPECT_EQ(game.settings.speed, 4);
    // Three presses of Digit5 step the volume round to 0.
    for (int i = 0; i < 3; ++i) tick(game, {K::Digit5});
    EXPECT_EQ(game.settings.volume, 0);
    tick(game, {K::Digit6});
    EXPECT_EQ(game.settings.pixels, Pixels::Square);
    // Digit7 steps the border through Off, Full, Half from its default.
    const Border order[] = {Border::Off, Border::Full, Border::Half};
    for (const Border expected : order) {
        tick(game, {K::Digit7});
        EXPECT_EQ(game.settings.border, expected);
    }
    tick(game, {K::Digit8});
    EXPECT_FALSE(game.settings.border_color);
    EXPECT_TRUE(game.settings_dirty);
}

// Digit0 changes no setting but still sets settings_dirty, which makes leaving the screen save the
// file. With two digits in one tick only the first counts: Digit5 sets the volume to 8 and Digit4
// leaves the speed alone.
TEST(OptionsScreen, ZeroOnlyMarksAChangeAndTheFirstDigitWins) {
    Game game = new_game();
    game.go_to(Screen::Options);
    const Settings before = game.settings;
    tick(game, {K::Digit0});
    EXPECT_EQ(game.settings, before);
    EXPECT_TRUE(game.settings_dirty);
    tick(game, {K::Digit5, K::Digit4});
    EXPECT_EQ(game.settings.volume, 8);
    EXPECT_EQ(game.settings.speed, before.speed);
}

// Keypad Enter does not leave the options; main Enter does. Escape steps back one screen at a
// time: from Keys to Options, then to Title.
TEST(OptionsScreen, LeavingFromTheTitle) {
    Game game = new_game();
    tick(game, {K::O});
    tick(game, {K::KeypadEnter});  // only the main Enter leaves
    EXPECT_EQ(game.screen, Screen::Options);
    tick(game, {K::Enter});
    EXPECT_EQ(game.screen, Screen::Title);
    tick(game, {K::O});
    tick(game, {K::Digit9});
    EXPECT_EQ(game.screen, Screen::Keys);
    tick(game, {K::Escape});
    EXPECT_EQ(game.screen, Screen::Options);
    tick(game, {K::Escape});
    EXPECT_EQ(game.screen, Screen::Title);
}

// Over play, Enter does not leave the options; Escape goes back to Playing with screen_ticks and
// paused as they were before O.
TEST(OptionsScreen, OverPlayOnlyEscReturnsToTheSameMoment) {
    Game game = new_game();
    game.go_to(Screen::Playing);
    game.screen_ticks = 123;  // the O tick counts one more, not kept
    game.paused = true;
    tick(game, {K::O});
    ASSERT_EQ(game.screen, Screen::Options);
    tick(game, {K::Enter});
    EXPECT_EQ(game.screen, Screen::Options);
    tick(game, {K::Escape});
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_EQ(game.screen_ticks, 123u);
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(game.options_over_play());
}

// A data folder that could not be had at start-up, or one that moves, is
// found at the next write.
TEST(DataFolder, FoundAfreshAtEveryWrite) {
    // data_folder is called again at every save: while it gives no folder nothing is written, and
    // once it changes, the file goes to the new folder.
    const auto first = testing::fresh_temp_folder("data_folder_first");
    const auto second = testing::fresh_temp_folder("data_folder_second");
    std::optional<std::filesystem::path> current;
    GameConfig config;
    config.data_folder = [&current] { return current; };
    Game game(config);
    game.save_settings();  // nowhere to write yet
    EXPECT_TRUE(std::filesystem::is_empty(first));
    current = first;
    game.save_settings();
    EXPECT_TRUE(std::filesystem::exists(first / "settings.txt"));
    current = second;
    game.save_settings();
    EXPECT_TRUE(std::filesystem::exists(second / "settings.txt"));
}

// Leaving the options after no change writes no file. After Digit0 and Digit5, Escape saves,
// clears settings_dirty, and the file read back equals the settings in memory.
TEST(OptionsScreen, LeavingAfterAChangeWritesTheSettingsFile) {
    const auto folder = testing::fresh_temp_folder("options_save");
    GameConfig config;
    config.data_folder = [folder] { return std::optional(folder); };
    Game game(config);
    tick(game, {K::O});
    tick(game, {K::Escape});
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.txt"));  // nothing changed

    tick(game, {K::O});
    tick(game, {K::Digit0});
    tick(game, {K::Digit5});
    tick(game, {K::Escape});
    EXPECT_FALSE(game.settings_dirty);
    EXPECT_EQ(load_settings_from(folder), game.settings);
    EXPECT_EQ(game.settings.volume, 8);
    std::filesystem::remove_all(folder);
}

// Each test starts on the key setup screen, reached from Options with Digit9, with the cursor on
// row 0.
class KeySetupTest : public ::testing::Test {
  protected:
    Game game = new_game();
    void SetUp() override {
        game.go_to(Screen::Options);
        tick(game, {K::Digit9});
    }
};

// The cursor stops at 0 going up and at 5 going down, so seven Downs from row 0 land on row 5: six
// rows.
TEST_F(KeySetupTest, CursorStaysOnItsRows) {
    tick(game, {K::Up});
    EXPECT_EQ(game.key_setup.cursor, 0);
    for (int i = 0; i < 7; ++i) tick(game, {K::Down});
    EXPECT_EQ(game.key_setup.cursor, 5);
}

// Row 4 is JUMP. Up is already bound to row 0, so the two keys swap: keys[0] becomes Space and
// keys[4] becomes Up.
TEST_F(KeySetupTest, AKeyInUseSwapsPlaces) {
    for (int i = 0; i < 4; ++i) tick(game, {K::Down});  // JUMP
    tick(game, {K::Enter});
    EXPECT_TRUE(game.key_setup.awaiting_key);
    tick(game, {K::Up});
    EXPECT_FALSE(game.key_setup.awaiting_key);
    EXPECT_EQ(game.settings.keys, (GameKeys{K::Space, K::Down, K::Left, K::Right, K::Up}));
    EXPECT_TRUE(game.settings_dirty);
}

// While a key is awaited, Enter is refused but W in the same tick is taken. P, Digit1 and F11 are
// all refused, so the screen keeps waiting with key_refused set. Escape clears both flags and
// keeps W.
TEST_F(KeySetupTest, RefusedKeysThenANamedOneInTheSameTick) {
    tick(game, {K::Enter});  // UP row
    tick(game, {K::Enter, K::W});
    EXPECT_FALSE(game.key_setup.awaiting_key);
    EXPECT_FALSE(game.key_setup.key_refused);
    EXPECT_EQ(game.settings.keys[0], K::W);

    tick(game, {K::Enter});
    tick(game, {K::P, K::Digit1, K::F11});
    EXPECT_TRUE(game.key_setup.awaiting_key);
    EXPECT_TRUE(game.key_setup.key_refused);
    tick(game, {K::Escape});
    EXPECT_FALSE(game.key_setup.awaiting_key);
    EXPECT_FALSE(game.key_setup.key_refused);
    EXPECT_EQ(game.settings.keys[0], K::W);
}

// S, now bound to UP, moves the cursor up from row 1 to row 0. Row 5 resets the keys: Space, the
// JUMP key, chooses it like Enter. settings_dirty is set only when the keys actually change.
TEST_F(KeySetupTest, BoundKeysMoveTheCursorAndResetRestoresDefaults) {
    tick(game, {K::Enter});
    tick(game, {K::S});  // UP is now S
    tick(game, {K::Down});
    tick(game, {K::S});  // the bound UP key moves up too
    EXPECT_EQ(game.key_setup.cursor, 0);
    for (int i = 0; i < 5; ++i) tick(game, {K::Down});
    game.settings_dirty = false;
    tick(game, {K::Space});  // the JUMP key chooses, like Enter
    EXPECT_EQ(game.settings.keys, DEFAULT_GAME_KEYS);
    EXPECT_TRUE(game.settings_dirty);
    game.settings_dirty = false;
    tick(game, {K::Enter});  // defaults already: nothing to change
    EXPECT_FALSE(game.settings_dirty);
}

// A chord needs Shift down before the letter. Presses are kept for the whole tick, so Shift and G
// pressed and released within one tick still make the chord until clear_tick.
TEST(Chords, ShiftWithLetter) {
    KeyInput plain;
    plain.key_event(K::G, true, false);
    EXPECT_FALSE(god_mode_chord(plain));

    KeyInput shifted;
    shifted.key_event(K::RightShift, true, false);
    shifted.key_event(K::L, true, false);
    EXPECT_TRUE(level_menu_chord(shifted));
    EXPECT_FALSE(god_mode_chord(shifted));
    shifted.key_event(K::G, true, false);
    EXPECT_TRUE(god_mode_chord(shifted));

    // All four events inside one tick: Shift is up again when the tick
    // reads the keys, but G came while it was down.
    KeyInput quick;
    quick.key_event(K::LeftShift, true, false);
    quick.key_event(K::G, true, false);
    quick.key_event(K::G, false, false);
    quick.key_event(K::LeftShift, false, false);
    EXPECT_TRUE(god_mode_chord(quick));
    quick.clear_tick();
    EXPECT_FALSE(god_mode_chord(quick));

    // Shift pressed after the letter makes no chord.
    KeyInput late;
    late.key_event(K::L, true, false);
    late.key_event(K::LeftShift, true, false);
    EXPECT_FALSE(level_menu_chord(late));
}

// A zero seed becomes state 1, since xorshift would stay at zero forever. The expected value is
// one step of x ^= x << 13, x ^= x >> 7, x ^= x << 17 from 1: 8193, then 8257, then 8257 << 17 xor
// 8257. Every value stays within 32 bits.
TEST(Random, XorshiftNeverZero) {
    GameConfig config;
    config.seed = 0;
    Game game(config);
    EXPECT_EQ(game.rng_state, 1u);
    EXPECT_EQ(game.next_random(), 1u ^ (1u << 13) ^ ((1u ^ (1u << 13)) >> 7) ^
                                      ((1u ^ (1u << 13) ^ ((1u ^ (1u << 13)) >> 7)) << 17));
}

}  // namespace
}  // namespace zipfoot
