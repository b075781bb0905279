#include "input/pad_keys.h"

#include <gtest/gtest.h>

namespace zipfoot {
namespace {

using K = KeyCode;
using B = PadButton;

TEST(PadKeys, EachButtonPressesItsKeyOnceAndLetsItGo) {
    struct Case {
        PadButton button;
        KeyCode key;
    };
    for (const Case c :
         {Case{B::DpadUp, K::Up}, Case{B::DpadDown, K::Down}, Case{B::DpadLeft, K::Left},
          Case{B::DpadRight, K::Right}, Case{B::South, K::Space}, Case{B::Start, K::Enter},
          Case{B::Back, K::Escape}}) {
        SCOPED_TRACE(static_cast<int>(c.button));
        KeyInput keys;
        PadKeys pads;
        pads.button(keys, DEFAULT_GAME_KEYS, 0, c.button, true);
        pads.button(keys, DEFAULT_GAME_KEYS, 0, c.button, true);  // no second press
        EXPECT_EQ(keys.pressed, std::vector<KeyCode>{c.key});
        EXPECT_EQ(keys.held, std::vector<KeyCode>{c.key});
        pads.button(keys, DEFAULT_GAME_KEYS, 0, c.button, false);
        EXPECT_TRUE(keys.held.empty());
    }
}

// The pad plays with the keys the player chose, and Enter and Esc stay.
TEST(PadKeys, DirectionsAndJumpFollowThePlayersKeys) {
    const GameKeys own = {K::W, K::S, K::A, K::D, K::RightCtrl};
    KeyInput keys;
    PadKeys pads;
    for (const B b :
         {B::DpadUp, B::DpadDown, B::DpadLeft, B::DpadRight, B::South, B::Start, B::Back}) {
        pads.button(keys, own, 0, b, true);
    }
    EXPECT_EQ(keys.pressed,
              (std::vector<KeyCode>{K::W, K::S, K::A, K::D, K::RightCtrl, K::Enter, K::Escape}));
}

// Let go as the key it pressed, even when the player rebound the action.
TEST(PadKeys, ReleasesTheKeyItPressedAfterARebinding) {
    KeyInput keys;
    PadKeys pads;
    pads.button(keys, DEFAULT_GAME_KEYS, 0, B::South, true);
    const GameKeys own = {K::Up, K::Down, K::Left, K::Right, K::Tab};
    pads.button(keys, own, 0, B::South, false);
    EXPECT_TRUE(keys.held.empty());
}

// Beyond the push threshold the stick presses; it lets go only inside the
// dead zone, so a stick resting near the threshold gives one press.
TEST(PadKeys, TheStickPushesBeyondTheThresholdAndLetsGoInTheDeadZone) {
    struct Step {
        PadAxis axis;
        std::int32_t value;
        std::vector<KeyCode> held;
    };
    const std::vector<Step> steps = {
        {PadAxis::LeftX, -STICK_DEAD_ZONE - 1000, {}},  // between: nothing yet
        {PadAxis::LeftX, -STICK_PUSH - 1, {K::Left}},
        {PadAxis::LeftX, -STICK_PUSH + 1000, {K::Left}},  // wobbling back: still held
        {PadAxis::LeftX, -STICK_PUSH - 1, {K::Left}},
        {PadAxis::LeftX, -STICK_DEAD_ZONE + 1, {}},
        {PadAxis::LeftX, 32767, {K::Right}},
        {PadAxis::LeftX, -32768, {K::Left}},  // straight across
        {PadAxis::LeftY, -32768, {K::Left, K::Up}},
        {PadAxis::LeftY, 20000, {K::Left, K::Down}},
        {PadAxis::LeftY, 0, {K::Left}},
        {PadAxis::LeftX, 0, {}},
    };
    KeyInput keys;
    PadKeys pads;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        pads.axis(keys, DEFAULT_GAME_KEYS, 3, steps[i].axis, steps[i].value);
        EXPECT_EQ(keys.held, steps[i].held) << "step " << i;
    }
    EXPECT_EQ(keys.pressed, (std::vector<KeyCode>{K::Left, K::Right, K::Left, K::Up, K::Down}));
}

// A direction held by the d-pad and the stick, or by two pads, stays held
// until the last of them lets go; unplugging a pad lets go of what it held.
TEST(PadKeys, SeveralSourcesHoldOneKeyTillTheLastLetsGo) {
    KeyInput keys;
    PadKeys pads;
    pads.button(keys, DEFAULT_GAME_KEYS, 1, B::DpadRight, true);
    pads.axis(keys, DEFAULT_GAME_KEYS, 1, PadAxis::LeftX, 30000);
    pads.button(keys, DEFAULT_GAME_KEYS, 2, B::DpadRight, true);
    EXPECT_EQ(keys.pressed, std::vector<KeyCode>{K::Right});
    pads.button(keys, DEFAULT_GAME_KEYS, 1, B::DpadRight, false);
    pads.axis(keys, DEFAULT_GAME_KEYS, 1, PadAxis::LeftX, 0);
    EXPECT_TRUE(keys.is_held(K::Right));
    pads.button(keys, DEFAULT_GAME_KEYS, 1, B::South, true);
    pads.removed(keys, 2);
    EXPECT_FALSE(keys.is_held(K::Right));
    EXPECT_TRUE(keys.is_held(K::Space));  // pad 1 still holds it
    pads.removed(keys, 1);
    EXPECT_TRUE(keys.held.empty());
    pads.removed(keys, 7);  // a pad never seen
    EXPECT_TRUE(keys.held.empty());
}

// After the focus comes back, a pad's next push is a new press.
TEST(PadKeys, AfterLosingTheFocusTheNextPushPressesAgain) {
    KeyInput keys;
    PadKeys pads;
    pads.button(keys, DEFAULT_GAME_KEYS, 0, B::DpadLeft, true);
    keys.focus_lost();
    pads.focus_lost();
    keys.clear_tick();
    pads.button(keys, DEFAULT_GAME_KEYS, 0, B::DpadLeft, false);  // the old hold ends
    pads.button(keys, DEFAULT_GAME_KEYS, 0, B::DpadLeft, true);
    EXPECT_EQ(keys.pressed, std::vector<KeyCode>{K::Left});
    EXPECT_TRUE(keys.is_held(K::Left));
}

}  // namespace
}  // namespace zipfoot
