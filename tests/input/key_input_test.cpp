/*
 * Checks the key-name table and the per-tick bookkeeping of KeyInput. The name tests require that
 * key_name and key_by_name map both ways and that some keys have no name at all. The KeyInput
 * tests call key_event with the key, whether it is down, whether it is an auto-repeat and,
 * optionally, whether Alt is down. They then read pressed, held, digit, speed_steps and
 * shift_held. clear_tick ends a tick: it empties the per-tick fields but keeps what is still held,
 * and window keys come back as a return value instead of being added to pressed.
 */
#include "input/key_input.h"

#include <gtest/gtest.h>

#include <set>

namespace zipfoot {
namespace {

using K = KeyCode;

// Each entry must map both ways, and the two sets catch duplicates: if two entries shared a key or
// a name, that set would hold fewer than 60.
TEST(KeyNames, SixtyDistinctBindableKeysThatRoundTrip) {
    std::set<KeyCode> keys;
    std::set<std::string_view> names;
    for (const NamedKey& named : KEY_NAMES) {
        keys.insert(named.key);
        names.insert(named.name);
        EXPECT_EQ(key_name(named.key), named.name);
        EXPECT_EQ(key_by_name(named.name), named.key);
    }
    EXPECT_EQ(keys.size(), 60u);
    EXPECT_EQ(names.size(), 60u);
    // None of these keys has a name in the table, so key_name gives an empty optional for each;
    // the failure message prints the key's number.
    for (const KeyCode never : {K::O, K::P, K::Digit1, K::Keypad5, K::Enter, K::KeypadEnter,
                                K::Escape, K::Backspace, K::LeftShift, K::RightShift, K::Minus,
                                K::Equals, K::KeypadMinus, K::KeypadPlus, K::F11}) {
        EXPECT_FALSE(key_name(never).has_value()) << static_cast<int>(never);
    }
    EXPECT_EQ(KEY_NAMES.front().name, "UP ARROW");
    EXPECT_EQ(KEY_NAMES[8].name, "A");
    EXPECT_EQ(KEY_NAMES.back().name, "F12");
}

TEST(KeyNames, LookupCase) {
    EXPECT_FALSE(key_by_name("left ctrl").has_value());
    EXPECT_EQ(key_by_name_ignoring_case("left ctrl"), K::LeftCtrl);
    EXPECT_EQ(key_by_name_ignoring_case("Keypad *"), K::KeypadMultiply);
    EXPECT_FALSE(key_by_name_ignoring_case("left ctr").has_value());
    EXPECT_FALSE(key_by_name_ignoring_case("").has_value());
    EXPECT_FALSE(key_by_name_ignoring_case("o").has_value());
}

// Only the first down event, whose repeat flag is false, counts as a press; the fifty auto-repeats
// add nothing to pressed or held, and after clear_tick a repeat keeps the key held without
// pressing it again.
TEST(KeyInput, HeldKeyGivesOnePress) {
    KeyInput input;
    input.key_event(K::Space, true, false);
    for (int i = 0; i < 50; ++i) input.key_event(K::Space, true, true);  // auto-repeat
    EXPECT_EQ(input.pressed, std::vector<KeyCode>{K::Space});
    EXPECT_EQ(input.held, std::vector<KeyCode>{K::Space});
    input.clear_tick();
    input.key_event(K::Space, true, true);
    EXPECT_TRUE(input.pressed.empty());
    EXPECT_TRUE(input.is_held(K::Space));
}

// A down and an up within one tick still leave the press recorded for that tick, though the key is
// no longer held.
TEST(KeyInput, TapBetweenTicksIsPressedButNotHeld) {
    KeyInput input;
    input.key_event(K::Left, true, false);
    input.key_event(K::Left, false, false);
    EXPECT_TRUE(input.was_pressed(K::Left));
    EXPECT_FALSE(input.is_held(K::Left));
}

TEST(KeyInput, DigitsAndSpeedSteps) {
    KeyInput input;
    // digit keeps the last speed digit: 1 and then keypad 7 give 7, and the 9 that follows leaves
    // it at 7.
    input.key_event(K::Digit1, true, false);
    input.key_event(K::Keypad7, true, false);
    input.key_event(K::Digit9, true, false);  // 9 is no speed digit
    EXPECT_EQ(input.digit, 7);
    for (int i = 0; i < 3; ++i) {
        input.key_event(K::Minus, true, false);
        input.key_event(K::Minus, false, false);
    }
    input.key_event(K::KeypadPlus, true, false);
    EXPECT_EQ(input.speed_steps, 2);
    // clear_tick zeroes digit and speed_steps and empties pressed, while KeypadPlus, never
    // released, stays held.
    input.clear_tick();
    EXPECT_EQ(input.digit, 0);
    EXPECT_EQ(input.speed_steps, 0);
    EXPECT_TRUE(input.pressed.empty());
    EXPECT_TRUE(input.is_held(K::KeypadPlus));
}

TEST(KeyInput, WindowKeysAreNotPassedOn) {
    KeyInput input;
    // F11 is reported as a window key and is not added to pressed; C alone is an ordinary key, but
    // with RightShift held it becomes CentreWindow and is neither pressed nor held.
    EXPECT_EQ(input.key_event(K::F11, true, false), WindowKey::ToggleFullscreen);
    EXPECT_TRUE(input.pressed.empty());
    EXPECT_EQ(input.key_event(K::C, true, false), WindowKey::None);
    EXPECT_EQ(input.pressed, std::vector<KeyCode>{K::C});
    input.key_event(K::C, false, false);
    input.key_event(K::RightShift, true, false);
    EXPECT_TRUE(input.shift_held);
    EXPECT_EQ(input.key_event(K::C, true, false), WindowKey::CentreWindow);
    EXPECT_FALSE(input.is_held(K::C));
    input.key_event(K::RightShift, false, false);
    EXPECT_FALSE(input.shift_held);
}

// Alt+Enter toggles fullscreen like F11; neither it nor its auto-repeat is
// an Enter for the screens. Enter alone still is.
TEST(KeyInput, AltEnterTogglesFullscreenAndIsNoEnter) {
    for (const KeyCode enter : {K::Enter, K::KeypadEnter}) {
        KeyInput input;
        // The fourth argument is Alt; the repeat while Alt is down returns None and is still no
        // Enter, and only a later down without Alt counts as Enter, for both Enter keys.
        EXPECT_EQ(input.key_event(enter, true, false, true), WindowKey::ToggleFullscreen);
        EXPECT_EQ(input.key_event(enter, true, true, true), WindowKey::None);
        EXPECT_FALSE(input.enter_pressed());
        EXPECT_TRUE(input.held.empty());
        input.key_event(enter, false, false, true);
        EXPECT_EQ(input.key_event(enter, true, false, false), WindowKey::None);
        EXPECT_TRUE(input.enter_pressed());
        // Alt with any other key is that key.
        EXPECT_EQ(input.key_event(K::Space, true, false, true), WindowKey::None);
        EXPECT_TRUE(input.was_pressed(K::Space));
    }
}

// focus_lost empties held and clears shift_held, so keys whose release the window never saw do not
// stay down.
TEST(KeyInput, FocusLossReleasesEverything) {
    KeyInput input;
    input.key_event(K::Right, true, false);
    input.key_event(K::LeftShift, true, false);
    input.focus_lost();
    EXPECT_TRUE(input.held.empty());
    EXPECT_FALSE(input.shift_held);
    // The system's synthetic press on regaining focus holds without pressing.
    input.clear_tick();
    input.key_event(K::Right, true, true);
    EXPECT_TRUE(input.is_held(K::Right));
    EXPECT_TRUE(input.pressed.empty());
}

}  // namespace
}  // namespace zipfoot
