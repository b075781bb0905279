// Around a level in play: getting ready, the keys over a level (quit, pause,
// options, chords, speed), and starting the level.
#include <algorithm>

#include <variant>

#include "base/check.h"
#include "game/event_outcome.h"
#include "game/game.h"

namespace zipfoot {

// Hiding takes the question away only when it is on top. Showing pushes it only when it is not
// already on top, so one question is never stacked straight over another.
void Game::set_confirm_quit(bool showing) {
    if (!showing) {
        over_play_.pop<overlay::QuitQuestion>();
    } else if (!quit_question_showing()) {
        over_play_.push(overlay::QuitQuestion{});
    }
}

// Keeps the level's timer one tick back, never below 0 (37 is kept as 36), along with the pause
// flag and the start speed that leave_options compares against.
void Game::open_options_over_play() {
    // The question, if up, waits under the options for the return.
    over_play_.push(overlay::Options{HeldLevel{screen_ticks == 0 ? 0 : screen_ticks - 1, paused},
                                     settings.speed});
    go_to(Screen::Options);
}

// Once the question is up it uses every tick, even one with no key. Y ends the whole game; N or
// Escape takes the question away.
bool Game::handle_confirm_quit(const KeyInput& keys) {
    if (!quit_question_showing()) return false;
    if (keys.was_pressed(KeyCode::Y)) {
        end_game();
    } else if (keys.was_pressed(KeyCode::N) || keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(false);
    }
    return true;
}

// A digit from 1 to 8 sets the speed in tenths, plus any steps: digit 3 with -2 steps gives 28.
// Steps alone start from the pending speed when there is one, so repeated presses add up.
// Everything is clamped to 10–80, so 78 plus 5 gives 80.
void Game::apply_speed_keys(const KeyInput& keys, bool always_at_once) {
    Player& who = player();
    int wanted = 0;
    if (keys.digit >= 1 && keys.digit <= 8) {
        wanted = keys.digit * 10 + keys.speed_steps;
    } else if (keys.speed_steps != 0) {
        wanted = (who.speed_pending ? who.pending_speed : who.speed) + keys.speed_steps;
    } else {
        return;
    }
    const auto speed = static_cast<std::uint8_t>(std::clamp(wanted, 10, 80));
    if (always_at_once || settings.live_speed) {
        who.speed = speed;
        who.speed_pending = false;
    } else {
        who.pending_speed = speed;
        who.speed_pending = true;
    }
}

// The quit question is handled before anything else, so Escape answers it instead of asking it
// again.
void Game::update_get_ready(const KeyInput& keys) {
    if (handle_confirm_quit(keys)) return;
    if (keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(true);
        return;
    }
    // The level is not running yet, so a new speed always applies at once.
    apply_speed_keys(keys, true);
    // Only the main Enter key cuts the wait short.
    if (screen_ticks >= 150 || keys.was_pressed(KeyCode::Enter)) start_level();
}

}  // namespace zipfoot

namespace zipfoot {

// P appears in this test, so the whistle is silenced on the tick that unpauses as well as on the
// one that pauses.
void Game::update_playing(const KeyInput& keys) {
    // Ticks that do not run the level keep the falling whistle quiet.
    if (paused || quit_question_showing() || keys.was_pressed(KeyCode::O) ||
        keys.was_pressed(KeyCode::Escape) || keys.was_pressed(KeyCode::P) ||
        level_menu_chord(keys)) {
        music.whistle(false, 0, false);
    }
    // O is tested before the quit question, so the options open even while the question is up.
    if (keys.was_pressed(KeyCode::O)) {
        open_options_over_play();
        return;
    }
    if (handle_confirm_quit(keys)) return;
    if (keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(true);
        return;
    }
    if (keys.was_pressed(KeyCode::P)) paused = !paused;
    if (god_mode_chord(keys)) toggle_god_mode();
    if (level_menu_chord(keys) && !session.builder_test()) {
        open_level_menu(true);
        return;
    }
    // The pause toggle and both chords still work while paused; only the level's own step is held
    // back.
    if (paused) return;
    apply_speed_keys(keys, false);
    play_tick(keys);
}

}  // namespace zipfoot

namespace zipfoot {

void Game::start_level() {
    Player& who = player();
    // A pending speed change takes effect here, at the start of a level.
    if (who.speed_pending) {
        who.speed = who.pending_speed;
        who.speed_pending = false;
    }
    // compile gives either the compiled level or a message. A message stops the program through
    // fail.
    auto compiled = compile(levels[who.entry]);
    // Built-in levels are checked by the tests, custom ones before they are offered.
    if (const auto* message = std::get_if<std::string>(&compiled))
        fail("levels are validated by tests: " + *message);
    // Without a snapshot the level starts fresh. With one, it resumes from where the lost life
    // left it.
    play = start_play(std::get<CompiledLevel>(compiled), who.progress,
                      who.level_state ? &*who.level_state : nullptr, rng_state);
    if (god_mode) {
        set_god_mode(*play, true);
        who.god_mode_seen = true;
        god_mode_in_game_ = true;
    }
    // Clears the latch, so a jump pressed before the level started does not carry into it.
    jump_latched_ = false;
    go_to(Screen::Playing);
}

void Game::play_tick(const KeyInput& keys) {
    if (!play) return;
    Player& who = player();
    const GameKeys& bound = settings.keys;
    // Tells whether this tick is a simulation step at the player's speed; on other ticks the jump
    // can only be latched.
    const bool tick = next_step_flag(*play, who.speed);
    // Directions are read while held; a jump pressed on any tick since the
    // last step counts at this one, so no short tap is lost between steps.
    jump_latched_ = jump_latched_ || keys.was_pressed(bound[4]);
    const Controls controls{keys.is_held(bound[0]), keys.is_held(bound[1]), keys.is_held(bound[2]),
                            keys.is_held(bound[3]),
                            keys.is_held(bound[4]) || (tick && jump_latched_)};
    // The latch is cleared only on a step tick, after that step has used it.
    if (tick) jump_latched_ = false;
    const PlayEvents events = step(*play, controls, tick, rng_state);
    // The snapshot and bomb flags are taken on every tick, so that a lost life resumes from the
    // last tick played.
    if (!who.level_state) who.level_state.emplace();
    take_snapshot(*play, *who.level_state);
    store_progress(*play, who.progress);
    music.whistle(play->whistle, play->whistle_y, hero_dying(*play));

    if (!hero_dying(*play)) {
        // While the hero is not dying, the clock wraps once every 256 ticks. Each wrap takes 100
        // from the bonus, or what is left of it: 250 goes to 150, then 50, then 0.
        ++who.bonus_clock;
        if (who.bonus_clock == 0 && who.bonus > 0) {
            who.bonus -= std::min<std::uint32_t>(100, who.bonus);
            music.start_effect(effect::BonusFalls);
        }
    }
    for (const PlayEvent& event : events) {
        // A win ends the tick: the events after it are not handled and no death is checked.
        if (event.code() == EventCode::LevelWon) {
            level_won();
            return;
        }
        handle_event(event);
    }
    if (hero_dead(*play)) life_lost();
}

void Game::handle_event(const PlayEvent& event) {
    const EventOutcome outcome = event_outcome(event, *play);
    // Points first: an extra life they bring has its own sound.
    if (outcome.points > 0) add_points(outcome.points);
    if (outcome.death_tune) music.play_death_tune();
    if (outcome.restart_whistle) music.restart_whistle();
    if (outcome.effect) music.start_effect(*outcome.effect, event.byte());
}

void Game::level_won() {
    Player& who = player();
    // A custom level counts as beaten only if GOD MODE was off for the whole level.
    if (const LevelFile* file = levels[who.entry].source.custom_file(); file && !who.god_mode_seen)
        mark_beaten(*file);
    // The level that leads into the bonus round gives one extra life when the hero is not dead.
    if (leads_to_bonus_round(levels[who.entry]) && !hero_dead(*play)) ++who.lives;
    // The screen selector follows the lives left: with 3 lives it becomes 2, which picks the
    // screen that screen_of_stage finds for the next stage.
    who.screen_selector = who.lives > 0 ? who.lives - 1 : 0;
    bonus_to_count = who.bonus;
    music.start_tune(TuneId::LevelCleared);
    go_to(Screen::LevelComplete);
}

void Game::life_lost() {
    Player& who = player();
    // In GOD MODE no life is lost. With lives left the turn passes on, and a lone player simply
    // gets the next turn.
    if (!god_mode && who.lives > 0) --who.lives;
    if (who.lives > 0) {
        next_player();
        return;
    }
    who.finished = true;
    play.reset();
    go_to(Screen::PlayerOut);
}

void Game::toggle_god_mode() {
    god_mode = !god_mode;
    if (play) set_god_mode(*play, god_mode);
    if (god_mode && in_game()) {
        player().god_mode_seen = true;
        god_mode_in_game_ = true;
    }
}

// Only the level in play is dropped; the players' snapshots stay.
void Game::drop_level_state() {
    play.reset();
}

}  // namespace zipfoot
