// Around a level in play: getting ready, the keys over a level (quit, pause,
// options, chords, speed), and starting the level.
#include <algorithm>

#include <variant>

#include "base/check.h"
#include "game/game.h"

namespace zipfoot {

void Game::set_confirm_quit(bool showing) {
    confirm_quit = showing;
    set_muted(MuteReason::QuitConfirmation, showing);
}

bool Game::handle_confirm_quit(const KeyInput& keys) {
    if (!confirm_quit) return false;
    if (keys.was_pressed(KeyCode::Y)) {
        end_game();
    } else if (keys.was_pressed(KeyCode::N) || keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(false);
    }
    return true;
}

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

void Game::update_get_ready(const KeyInput& keys) {
    if (handle_confirm_quit(keys)) return;
    if (keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(true);
        return;
    }
    apply_speed_keys(keys, true);
    // Only the main Enter key cuts the wait short.
    if (screen_ticks >= 150 || keys.was_pressed(KeyCode::Enter)) start_level();
}

}  // namespace zipfoot

namespace zipfoot {

void Game::update_playing(const KeyInput& keys) {
    // Ticks that do not run the level keep the falling whistle quiet.
    if (paused || confirm_quit || keys.was_pressed(KeyCode::O) ||
        keys.was_pressed(KeyCode::Escape) || keys.was_pressed(KeyCode::P) ||
        level_menu_chord(keys)) {
        music.whistle(false, 0, false);
    }
    if (keys.was_pressed(KeyCode::O)) {
        options_return = OptionsReturn{true, screen_ticks == 0 ? 0 : screen_ticks - 1,
                                       settings.speed, paused, confirm_quit};
        set_confirm_quit(false);
        set_muted(MuteReason::OptionsOverPlay, true);
        go_to(Screen::Options);
        return;
    }
    if (handle_confirm_quit(keys)) return;
    if (keys.was_pressed(KeyCode::Escape)) {
        set_confirm_quit(true);
        return;
    }
    if (keys.was_pressed(KeyCode::P)) paused = !paused;
    if (god_mode_chord(keys)) toggle_god_mode();
    if (level_menu_chord(keys)) {
        open_level_menu(true);
        return;
    }
    if (paused) return;
    apply_speed_keys(keys, false);
    play_tick(keys);
}

}  // namespace zipfoot

namespace zipfoot {

void Game::start_level() {
    Player& who = player();
    if (who.speed_pending) {
        who.speed = who.pending_speed;
        who.speed_pending = false;
    }
    auto compiled = compile(levels[who.entry]);
    // Built-in levels are checked by the tests, custom ones before they are offered.
    if (const auto* message = std::get_if<std::string>(&compiled))
        fail("levels are validated by tests: " + *message);
    play = start_play(std::get<CompiledLevel>(compiled), who.progress,
                      who.level_state ? &*who.level_state : nullptr, rng_state);
    if (god_mode) set_god_mode(*play, true);
    jump_latched = false;
    go_to(Screen::Playing);
}

void Game::play_tick(const KeyInput& keys) {
    if (!play) return;
    Player& who = player();
    const GameKeys& bound = settings.keys;
    const bool tick = next_step_flag(*play, who.speed);
    // Directions are read while held; a jump pressed on any tick since the
    // last step counts at this one, so no short tap is lost between steps.
    jump_latched = jump_latched || keys.was_pressed(bound[4]);
    const Controls controls{keys.is_held(bound[0]), keys.is_held(bound[1]), keys.is_held(bound[2]),
                            keys.is_held(bound[3]),
                            keys.is_held(bound[4]) || (tick && jump_latched)};
    if (tick) jump_latched = false;
    const PlayEvents events = step(*play, controls, tick, rng_state);
    if (!who.level_state) who.level_state.emplace();
    take_snapshot(*play, *who.level_state);
    store_progress(*play, who.progress);
    music.whistle(play->whistle, play->whistle_y, hero_dying(*play));

    if (!hero_dying(*play)) {
        ++who.bonus_clock;
        if (who.bonus_clock == 0 && who.bonus > 0) {
            who.bonus -= std::min<std::uint32_t>(100, who.bonus);
            music.start_effect(effect::BonusFalls);
        }
    }
    for (const PlayEvent& event : events) {
        if (event.code() == EventCode::LevelWon) {
            level_won();
            return;
        }
        handle_event(event);
    }
    if (hero_dead(*play)) life_lost();
}

void Game::handle_event(const PlayEvent& event) {
    // Event numbers to sound effects; -1 for none.
    static constexpr std::array<int, 40> EFFECT_OF = {
        effect::BombDefused,
        effect::Jump,
        -1,
        -1,
        effect::DeathTumble,
        -1,
        effect::Step,
        effect::Step,
        -1,
        -1,
        -1,
        effect::DartLaunched,
        effect::DeathBounce,
        -1,
        effect::RobotWalks,
        effect::RobotStep,
        effect::BarrelThrown,
        effect::HuntTurn,
        -1,
        effect::Burst,
        effect::BatTurns,
        effect::BirdFlap,
        effect::BirdSwoop,
        effect::GunFires,
        -1,
        -1,
        -1,
        effect::PiecePlaced,
        effect::PieceDropped,
        effect::Burst,
        effect::BombLeavesPlace,
        effect::BombTakesPlace,
        effect::RunningBombCaught,
        effect::HailBounce,
        effect::SpearThrown,
        effect::DragonHit,
        effect::SparkTick,
        effect::GunmanFires,
        effect::GunmanHit,
        effect::BonusRoundStarts,
    };
    switch (event.code()) {
        case EventCode::BombDefused:
        case EventCode::RunningBombCaught: add_points(100); break;
        case EventCode::DeathOver: music.play_death_tune(); break;
        case EventCode::FallingBomb:
        case EventCode::SaucerFalls: music.restart_whistle(); break;
        case EventCode::SaucerShot:
            if (const auto points = saucer_points(*play)) add_points(*points);
            break;
        case EventCode::BonusPoints:
            if (event.word() >= 100) add_points(event.word() - 100);
            break;
        case EventCode::DragonHit:
        case EventCode::GunmanHit:
            if (const auto points = foe_points(*play)) add_points(*points);
            break;
        default: break;
    }
    const auto code = static_cast<std::size_t>(event.code());
    if (code < EFFECT_OF.size() && EFFECT_OF[code] >= 0)
        music.start_effect(EFFECT_OF[code], event.byte());
}

void Game::level_won() {
    Player& who = player();
    if (leads_to_bonus_round(levels[who.entry]) && !hero_dead(*play)) ++who.lives;
    who.screen_selector = who.lives > 0 ? who.lives - 1 : 0;
    bonus_to_count = who.bonus;
    music.start_tune(TuneId::LevelCleared);
    go_to(Screen::LevelComplete);
}

void Game::life_lost() {
    Player& who = player();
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
}

void Game::drop_level_state() {
    play.reset();
}

}  // namespace zipfoot
