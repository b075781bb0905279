/*
 * Tests how a game moves through a climb: the stages each climb takes, the SHUFFLE order drawn
 * from the game's generator, new players, points and extra lives, speed keys, the GetReady wait,
 * the quit question, options and the level menu over play, level-complete counting, and game over
 * with high scores. Most tests use a Game over full_shaped_table with a fixed seed. Some are
 * driven by key ticks; others set Player fields and call go_to to jump straight to a screen and
 * then count ticks. The stages list is rebuilt from levels whenever the table is replaced.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "game/game.h"
#include "level/level_table.h"
#include "support/game_driver.h"
#include "support/picture.h"

namespace zipfoot {
namespace {

using K = KeyCode;

using testing::tick;

// Runs count ticks with no keys held.
void ticks(Game& game, int count) {
    for (int i = 0; i < count; ++i) tick(game);
}

// A table shaped like the full one: 30 stages of FIRST SHIFT's copies, the
// 25th of three screens (links 0, 3, 5), the last leading into a bonus round.
std::vector<LevelEntry> full_shaped_table() {
    // Static so that the pointer to it stored in the table's stage 30 entry stays valid after this
    // function returns. It is the first built-in level with a bonus round link added.
    static const LevelDef last_def = [] {
        LevelDef def = *builtin_levels().front().def();
        def.bonus_round = BonusRoundLink{.round = &bonus_round_entry()};
        return def;
    }();
    // Each of the 30 stages is a copy of the first built-in entry, renamed STAGE n.
    const LevelEntry first = builtin_levels().front();
    std::vector<LevelEntry> table;
    for (int stage = 1; stage <= 30; ++stage) {
        LevelEntry entry = first;
        entry.name = "STAGE " + std::to_string(stage);
        // Stage 25 is pushed three times, with stage_link 0, 3 and 5. That gives 32 entries, which
        // stages() groups back into 30 stages.
        if (stage == 25) {
            for (const std::uint32_t link : {0u, 3u, 5u}) {
                entry.stage_link = link;
                table.push_back(entry);
            }
            continue;
        }
        // Only stage 30 takes last_def, so only the last stage leads into the bonus round.
        if (stage == 30) entry.source.value = LevelSource::BuiltIn{&last_def};
        table.push_back(entry);
    }
    return table;
}

// Replacing levels also needs stages rebuilt, or stage indices would refer to the old table.
Game game_with_full_table(std::uint64_t seed = 7) {
    GameConfig config;
    config.seed = seed;
    Game game(config);
    game.levels = full_shaped_table();
    game.stages = stages(game.levels);
    return game;
}

// Copper has 8 stages and Steel starts at stage 8; Glass has 12 and Full has all 30. SHUFFLE takes
// 27, leaving out stage 0, stage 24 (the three-screen one) and stage 29 (the one with the bonus
// round).
TEST(Climbs, OrdersOfTheFullTable) {
    Game game = game_with_full_table();
    ASSERT_EQ(game.stages.size(), 30u);
    EXPECT_EQ(game.climb_stages(Climb::Copper).size(), 8u);
    EXPECT_EQ(game.climb_stages(Climb::Steel).front(), 8u);
    EXPECT_EQ(game.climb_stages(Climb::Glass).size(), 12u);
    EXPECT_EQ(game.climb_stages(Climb::Full).size(), 30u);
    const auto shuffle = game.climb_stages(Climb::Shuffle);
    EXPECT_EQ(shuffle.size(), 27u);
    for (const std::size_t left_out : {0u, 24u, 29u}) {
        EXPECT_EQ(std::count(shuffle.begin(), shuffle.end(), left_out), 0) << left_out;
    }
}

// The seed is read before start_game because the shuffle consumes the game's own generator. The
// same draw is done by hand: for j from 27 down to 2, one xorshift step, then a swap of j-1 with
// (s >> 32) % j. The stage list is taken from a seed-7 game, which is fine because climb_stages
// does not depend on the seed.
TEST(Climbs, ShuffleDrawsFromTheGamesGenerator) {
    Game game = game_with_full_table(12345);
    game.session.climb = Climb::Shuffle;
    const std::uint64_t seed = game.rng_state;
    game.start_game(1);
    ASSERT_EQ(game.order.size(), 27u);
    EXPECT_NE(game.order.front(), 0u);
    EXPECT_EQ(std::set<std::size_t>(game.order.begin(), game.order.end()).size(), 27u);
    // The same draws by hand.
    std::vector<std::size_t> expected = game_with_full_table().climb_stages(Climb::Shuffle);
    std::uint64_t s = seed;
    for (std::size_t j = expected.size(); j >= 2; --j) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        std::swap(expected[j - 1], expected[(s >> 32) % j]);
    }
    EXPECT_EQ(game.order, expected);
    EXPECT_EQ(game.screen, Screen::GetReady);
}

// Every climb of the climb selection screen starts a game over the full
// table: the towers, the full climb and SHUFFLE.
TEST(Climbs, EveryClimbOfTheFullTableIsTaken) {
    // offered_climbs gives five climbs here, picked in order by Digit1 to Digit5. On Players,
    // Digit1 starts a one-player game whose order is that climb's stages, or 27 shuffled ones for
    // SHUFFLE.
    Game game = game_with_full_table();
    const std::vector<Climb> climbs = game.offered_climbs();
    ASSERT_EQ(climbs.size(), 5u);  // no custom levels
    const std::array<KeyCode, 5> digits = {K::Digit1, K::Digit2, K::Digit3, K::Digit4, K::Digit5};
    for (std::size_t i = 0; i < climbs.size(); ++i) {
        game.go_to(Screen::ClimbSelect);
        tick(game, {digits[i]});
        EXPECT_EQ(game.screen, Screen::Players) << i;
        EXPECT_EQ(game.session.climb, climbs[i]);
        tick(game, {K::Digit1});
        EXPECT_EQ(game.order.size(),
                  climbs[i] == Climb::Shuffle ? 27u : game.climb_stages(climbs[i]).size());
        EXPECT_FALSE(game.order.empty());
        game.go_to(Screen::Title);
    }
}

// The built-in table as it stands: a climb is taken when it has stages, and
// one without (while the towers are still being filled) is not.
TEST(Climbs, TheBuiltInTableTakesEveryClimbWithStages) {
    // On the built-in table, a climb's digit leaves ClimbSelect only when that climb has stages.
    // Digit9 picks nothing, and Escape goes back to the title.
    Game game{GameConfig{}};
    const std::vector<Climb> climbs = game.offered_climbs();
    EXPECT_EQ(climbs.size(), 5u);
    EXPECT_EQ(game.climb_stages(Climb::Copper).front(), 0u);
    const std::array<KeyCode, 5> digits = {K::Digit1, K::Digit2, K::Digit3, K::Digit4, K::Digit5};
    for (std::size_t i = 0; i < climbs.size(); ++i) {
        game.go_to(Screen::ClimbSelect);
        tick(game, {digits[i]});
        const bool has_stages = !game.climb_stages(climbs[i]).empty();
        EXPECT_EQ(game.screen, has_stages ? Screen::Players : Screen::ClimbSelect) << i;
    }
    game.go_to(Screen::ClimbSelect);
    tick(game, {K::Digit9});
    EXPECT_EQ(game.screen, Screen::ClimbSelect);
    tick(game, {K::Escape});
    EXPECT_EQ(game.screen, Screen::Title);
}

// Stage 24 has screens linked at 0, 3 and 5; the selector picks the last screen whose link is not
// above it. For example, 2 gives screen 0, 4 gives screen 1, and 9 gives screen 2. A one-screen
// stage always gives its first entry.
TEST(Stages, ScreenSelectorPicksTheScreen) {
    const Game game = game_with_full_table();
    const std::size_t crawl = 24;
    const std::size_t first = game.stages[crawl].first;
    struct Case {
        std::uint32_t selector;
        std::size_t screen;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{4, 1}, Case{5, 2}, Case{9, 2}}) {
        EXPECT_EQ(game.screen_of_stage(crawl, c.selector), first + c.screen) << c.selector;
    }
    EXPECT_EQ(game.screen_of_stage(3, 0), game.stages[3].first);
}

// A speed setting of 3 becomes a player speed of 30. The Glass tower starts each player at stage
// 18 with a bonus of 4000, and one progress slot per bomb of the entry level.
TEST(Players, NewPlayersStartTheClimb) {
    Game game = game_with_full_table();
    game.settings.speed = 3;
    game.session.climb = Climb::Glass;
    game.start_game(3);
    ASSERT_EQ(game.players.size(), 3u);
    for (const Player& p : game.players) {
        EXPECT_EQ(p.lives, 5u);
        EXPECT_EQ(p.speed, 30);
        EXPECT_EQ(p.bonus, 4000u);  // glass tower
        EXPECT_EQ(p.entry, game.stages[18].first);
        EXPECT_EQ(p.progress.size(), game.levels[p.entry].def()->bombs.size());
    }
    EXPECT_EQ(game.queued_tune, TuneId::GetReady);
}

// 9990 + 30000 passes 10000, 20000 and 30000 in one call, yet only one life is added (5 to 6), and
// next_extra_life moves on only to 20000. Fifty points at a time from 9960 reach 20010 after 201
// calls, crossing 10000 and 20000 in separate calls, so two more lives: 8.
TEST(Points, ExtraLifeOncePerAddition) {
    Game game = game_with_full_table();
    game.start_game(1);
    Player& who = game.player();
    who.score = 9990;
    game.add_points(30000);  // passes three thresholds at once
    EXPECT_EQ(who.lives, 6u);
    EXPECT_EQ(who.next_extra_life, 20000u);
    who.score = 9960;
    who.next_extra_life = 10000;
    for (int i = 0; i < 201; ++i) game.add_points(50);  // 50 at a time crosses 10000 and 20000
    EXPECT_EQ(who.lives, 8u);
}

// With live_speed off, Minus on GetReady changes the speed at once, from 30 to 31. In play, Minus
// and keypad Minus in one tick count as two, so pending_speed is 33 and the speed stays 31. Digit9
// and Digit1 together leave a pending speed of 10. With live_speed on, Digit8 and Equals give 80
// less one, applied at once, which clears the pending flag.
TEST(Speed, KeysOnGetReadyAndPendingSpeeds) {
    Game game = game_with_full_table();
    game.settings.speed = 3;
    game.settings.live_speed = false;
    game.start_game(1);
    KeyInput keys;
    keys.key_event(K::Minus, true, false);
    keys.key_event(K::Minus, false, false);
    game.update(keys);  // on GetReady the speed changes at once
    EXPECT_EQ(game.player().speed, 31);
    tick(game, {K::Enter});
    ASSERT_EQ(game.screen, Screen::Playing);
    KeyInput twice;
    twice.key_event(K::Minus, true, false);
    twice.key_event(K::Minus, false, false);
    twice.key_event(K::KeypadMinus, true, false);
    game.update(twice);
    EXPECT_EQ(game.player().speed, 31);
    EXPECT_TRUE(game.player().speed_pending);
    EXPECT_EQ(game.player().pending_speed, 33);
    KeyInput digit;
    digit.key_event(K::Digit9, true, false);
    digit.key_event(K::Digit1, true, false);
    game.update(digit);
    EXPECT_EQ(game.player().pending_speed, 10);
    game.settings.live_speed = true;
    KeyInput eight;
    eight.key_event(K::Digit8, true, false);
    eight.key_event(K::Equals, true, false);
    game.update(eight);
    EXPECT_EQ(game.player().speed, 79);
    EXPECT_FALSE(game.player().speed_pending);
}

// Keypad Enter does not cut the wait. That tick plus 148 more is 149 ticks on GetReady, and the
// 150th tick starts play.
TEST(GetReady, OnlyTheMainEnterCutsTheWait) {
    Game game = game_with_full_table();
    game.start_game(1);
    tick(game, {K::KeypadEnter});
    EXPECT_EQ(game.screen, Screen::GetReady);
    ticks(game, 148);
    EXPECT_EQ(game.screen, Screen::GetReady);
    tick(game);
    EXPECT_EQ(game.screen, Screen::Playing);
}

// Escape in play shows the quit question and mutes the sound. P is ignored while the question
// shows, and N closes it. Escape then Y ends the game on the title and lifts the mute.
TEST(QuitConfirmation, OverALevel) {
    Game game = game_with_full_table();
    game.start_game(2);
    tick(game, {K::Enter});
    tick(game, {K::Escape});
    EXPECT_TRUE(game.quit_question_showing());
    EXPECT_TRUE(game.silenced(MuteReason::QuitConfirmation));
    tick(game, {K::P});  // nothing else happens while it shows
    EXPECT_FALSE(game.paused);
    tick(game, {K::N});
    EXPECT_FALSE(game.quit_question_showing());
    EXPECT_FALSE(game.silenced(MuteReason::QuitConfirmation));
    tick(game, {K::P});
    EXPECT_TRUE(game.paused);
    tick(game, {K::Escape});
    tick(game, {K::Y});
    EXPECT_EQ(game.screen, Screen::Title);
    EXPECT_FALSE(game.in_game());
    EXPECT_FALSE(game.silenced(MuteReason::QuitConfirmation));
}

// Returning from the options keeps screen_ticks at the paused value. Digit4 raises the start speed
// from 3 to 4, and with live speed the player's speed becomes 40 at once.
TEST(OptionsOverPlay, ReturnToTheSamePausedMoment) {
    Game game = game_with_full_table();
    game.start_game(1);
    tick(game, {K::Enter});
    ticks(game, 10);
    tick(game, {K::P});
    const std::uint32_t at = game.screen_ticks;
    tick(game, {K::O});
    EXPECT_EQ(game.screen, Screen::Options);
    EXPECT_TRUE(game.silenced(MuteReason::OptionsOverPlay));
    tick(game, {K::Digit4});  // start speed 3 -> 4
    tick(game, {K::Escape});
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_EQ(game.screen_ticks, at);
    EXPECT_TRUE(game.paused);
    EXPECT_FALSE(game.silenced(MuteReason::OptionsOverPlay));
    EXPECT_EQ(game.player().speed, 40);  // live speed: the new start speed at once
}

// Shift held with a key, as a player gives a chord (G: GOD MODE, L: the level menu).
void chord_tick(Game& game, K key) {
    // Shift and the key are pressed in one update. The releases go into this local KeyInput after
    // the update and are thrown away, so the game never sees them.
    KeyInput keys;
    keys.key_event(K::LeftShift, true, false);
    keys.key_event(key, true, false);
    game.update(keys);
    keys.key_event(key, false, false);
    keys.key_event(K::LeftShift, false, false);
}

// The options opened while the quit question is up lie over it: it is
// hidden while they show and asked again on the return.
TEST(OptionsOverPlay, TheQuitQuestionWaitsUnderThem) {
    // The options hide the quit question and mute the sound. A trip into the key setup and back
    // keeps them over play. Leaving them shows the question again, and N then lifts its mute too.
    Game game = game_with_full_table();
    game.start_game(1);
    tick(game, {K::Enter});
    tick(game, {K::Escape});
    ASSERT_TRUE(game.quit_question_showing());
    tick(game, {K::O});
    EXPECT_EQ(game.screen, Screen::Options);
    EXPECT_FALSE(game.quit_question_showing());
    EXPECT_TRUE(game.silenced(MuteReason::OptionsOverPlay));
    tick(game, {K::Digit9});  // the key setup, and back
    tick(game, {K::Escape});
    ASSERT_EQ(game.screen, Screen::Options);
    EXPECT_TRUE(game.options_over_play());
    tick(game, {K::Escape});
    EXPECT_EQ(game.screen, Screen::Playing);
    EXPECT_TRUE(game.quit_question_showing());
    EXPECT_FALSE(game.silenced(MuteReason::OptionsOverPlay));
    tick(game, {K::N});
    EXPECT_FALSE(game.quit_question_showing());
    EXPECT_FALSE(game.silenced(MuteReason::QuitConfirmation));
}

// Over play, the level menu holds the level; choosing from it or leaving it
// lets the music run again.
TEST(LevelMenuOverPlay, LeavesNothingHeldBehind) {
    // Escape goes back to play, and Enter chooses a level and goes to GetReady. Either way the
    // menu's mute is lifted. After end_game the same chord opens the menu from the title without
    // muting anything.
    for (const K leave : {K::Escape, K::Enter}) {
        Game game = game_with_full_table();
        game.start_game(1);
        tick(game, {K::Enter});
        ticks(game, 5);
        chord_tick(game, K::L);
        ASSERT_EQ(game.screen, Screen::LevelMenu);
        EXPECT_TRUE(game.silenced(MuteReason::LevelMenuOverPlay));
        tick(game, {leave});
        EXPECT_EQ(game.screen, leave == K::Escape ? Screen::Playing : Screen::GetReady);
        EXPECT_FALSE(game.silenced(MuteReason::LevelMenuOverPlay));
        // From the title the menu holds nothing.
        game.end_game();
        chord_tick(game, K::L);
        ASSERT_EQ(game.screen, Screen::LevelMenu);
        EXPECT_FALSE(game.silenced(MuteReason::LevelMenuOverPlay));
    }
}

// The queued tune is cleared, so counting starts after 40 ticks, and all 2000 points are added by
// tick 80. The screen stays on LevelComplete until tick 160. Player 1 then moves to climb position
// 1, and play passes to the second player.
TEST(LevelComplete, CountsTheBonusThenMovesOn) {
    Game game = game_with_full_table();
    game.session.climb = Climb::Copper;
    game.start_game(2);
    game.queued_tune.reset();  // no tune: counting starts after 40 ticks
    game.bonus_to_count = 2000;
    game.go_to(Screen::LevelComplete);
    ticks(game, 40);
    EXPECT_EQ(game.player().score, 0u);
    ticks(game, 40);
    EXPECT_EQ(game.player().score, 2000u);
    ticks(game, 79);
    EXPECT_EQ(game.screen, Screen::LevelComplete);
    tick(game);
    // Player 1 goes on at the next stage; player 2 takes his turn.
    EXPECT_EQ(game.screen, Screen::GetReady);
    EXPECT_EQ(game.current_player, 1u);
    EXPECT_EQ(game.players[0].climb_position, 1u);
    EXPECT_EQ(game.players[0].entry, game.stages[1].first);
}

// On the last stage of Steel with 3 lives, TowerCleared counts 1500, that is 500 a life, and marks
// the player finished. The tune is stopped, after which 299 ticks leave the score at 1500 and the
// 300th tick goes to GameOver with the Victory tune queued.
TEST(LevelComplete, EndOfATowerCountsTheLives) {
    Game game = game_with_full_table();
    game.session.climb = Climb::Steel;
    game.start_game(1);
    game.player().climb_position = game.order.size() - 1;
    game.player().lives = 3;
    game.go_to(Screen::LevelComplete);
    ticks(game, 160);
    EXPECT_EQ(game.screen, Screen::TowerCleared);
    EXPECT_EQ(game.bonus_to_count, 1500u);
    EXPECT_TRUE(game.player().finished);
    game.music.stop_tune();
    ticks(game, 299);
    EXPECT_EQ(game.player().score, 1500u);
    EXPECT_EQ(game.screen, Screen::TowerCleared);
    tick(game);
    EXPECT_EQ(game.screen, Screen::GameOver);
    EXPECT_EQ(game.queued_tune, TuneId::Victory);
}

// Full's last entry is followed by MissionCompleted rather than TowerCleared. It pays 750 for each
// of the 2 lives left, counting lives_to_count down to 0, and ends on GameOver.
TEST(LevelComplete, TheLastLevelCompletesTheMission) {
    Game game = game_with_full_table();
    game.session.climb = Climb::Full;
    game.start_game(1);
    game.player().climb_position = game.order.size() - 1;
    game.player().entry = game.levels.size() - 1;
    game.player().lives = 2;
    game.go_to(Screen::LevelComplete);
    ticks(game, 160);
    ASSERT_EQ(game.screen, Screen::MissionCompleted);
    EXPECT_EQ(game.per_life_bonus, 750u);
    EXPECT_EQ(game.lives_to_count, 2u);
    game.music.stop_tune();
    ticks(game, 600);
    EXPECT_EQ(game.player().score, 1500u);
    EXPECT_EQ(game.lives_to_count, 0u);
    EXPECT_EQ(game.screen, Screen::GameOver);
}

// Enter is ignored for the first 60 ticks of GameOver, so it works on the 61st. Only player 2,
// with 12345, enters the default table. Initials stop at three letters: D is dropped, and
// Backspace removes C. A digit is not taken. Enter pads the initials with a dot to three, saves
// the table, and goes to the title.
TEST(GameOver, EnterAfter61TicksAndTheInitials) {
    const auto folder = testing::fresh_temp_folder("initials");
    GameConfig config;
    config.data_folder = [folder] { return std::optional(folder); };
    config.high_scores = default_high_scores();
    Game game(config);
    game.start_game(2);
    game.players[0].score = 500;    // too low for the default table
    game.players[1].score = 12345;  // the best
    game.go_to(Screen::GameOver);
    ticks(game, 59);
    tick(game, {K::Enter});
    EXPECT_EQ(game.screen, Screen::GameOver);
    tick(game, {K::Enter});
    ASSERT_EQ(game.screen, Screen::NewHighScore);
    EXPECT_EQ(game.high_score_queue, std::vector<std::size_t>{1});
    tick(game, {K::A, K::B, K::C, K::D});
    EXPECT_EQ(game.initials, "ABC");
    tick(game, {K::Backspace});
    EXPECT_EQ(game.initials, "AB");
    tick(game, {K::Digit1, K::Enter});
    EXPECT_EQ(game.screen, Screen::Title);
    EXPECT_EQ(game.high_scores.entries.front(), (HighScore{"AB.", 12345}));
    EXPECT_EQ(load_high_scores_from(folder), game.high_scores);
    std::filesystem::remove_all(folder);
}

// With custom levels in the session, even 99999 enters no initials: after 240 ticks the game ends
// on the title.
TEST(GameOver, NoInitialsWithCustomLevelsIncludedOrAfter240Ticks) {
    Game game = game_with_full_table();
    game.start_game(1);
    game.player().score = 99999;
    game.session.list = session::Towers{true};
    game.go_to(Screen::GameOver);
    ticks(game, 240);
    EXPECT_EQ(game.screen, Screen::Title);
    EXPECT_FALSE(game.in_game());
}

// Like a beaten custom level, a score is only honest without GOD MODE: a
// game that had it on at any time, even briefly, enters no initials.
TEST(GameOver, NoInitialsAfterGodModeWasOnAtAnyTime) {
    // GOD MODE left on from before the game, or switched on and off during play, stops initials.
    // Only the Never case reaches NewHighScore within 240 ticks.
    enum class God { Never, LeftOnFromTheLastGame, SwitchedOnAndOffInPlay };
    for (const God god : {God::Never, God::LeftOnFromTheLastGame, God::SwitchedOnAndOffInPlay}) {
        SCOPED_TRACE(static_cast<int>(god));
        Game game = game_with_full_table();
        game.high_scores = default_high_scores();
        game.god_mode = god == God::LeftOnFromTheLastGame;
        game.start_game(1);
        for (int i = 0; i < 400 && game.screen != Screen::Playing; ++i) tick(game);
        ASSERT_EQ(game.screen, Screen::Playing);
        if (god == God::SwitchedOnAndOffInPlay) {
            chord_tick(game, K::G);
            ASSERT_TRUE(game.god_mode);
            ticks(game, 5);
            chord_tick(game, K::G);
            ASSERT_FALSE(game.god_mode);
        }
        game.player().score = 99999;
        game.go_to(Screen::GameOver);
        ticks(game, 240);
        EXPECT_EQ(game.screen == Screen::NewHighScore, god == God::Never);
    }
}

// Shift+L from the title opens the level menu. Enter on its first entry starts a one-player game
// of the Full climb on GetReady.
TEST(LevelMenu, FromTheTitleStartsAOnePlayerGame) {
    Game game{GameConfig{}};
    KeyInput chord;
    chord.key_event(K::LeftShift, true, false);
    chord.key_event(K::L, true, false);
    game.update(chord);
    ASSERT_EQ(game.screen, Screen::LevelMenu);
    // Down moves to the second entry when there is one, up comes back.
    tick(game, {K::Down});
    EXPECT_EQ(game.level_menu.cursor, game.level_menu_list(0).size() > 1 ? 1u : 0u);
    tick(game, {K::Up});
    EXPECT_EQ(game.level_menu.cursor, 0u);
    tick(game, {K::Enter});
    EXPECT_EQ(game.screen, Screen::GetReady);
    EXPECT_EQ(game.players.size(), 1u);
    EXPECT_EQ(game.session.climb, Climb::Full);
}

}  // namespace
}  // namespace zipfoot
