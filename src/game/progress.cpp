// Game progress: the level list and climbs, players and their turns, points,
// the counting screens after a level and the end of a game.
#include <algorithm>

#include "game/game.h"
#include "level/level_table.h"
#include "records/high_scores.h"

namespace zipfoot {

namespace {

// An extra life is given each time the score reaches next_extra_life, which then moves up by this
// much.
constexpr std::uint32_t EXTRA_LIFE_EVERY = 10000;
// The points per life left after clearing a tower, by tower tier 0 to 2.
constexpr std::array<std::uint32_t, 3> PER_LIFE_BONUS = {250, 500, 750};
// Custom levels played through the level menu: by the climb byte.
constexpr std::array<std::uint32_t, 4> CUSTOM_PER_LIFE_BONUS = {100, 250, 500, 750};

}  // namespace

// Only built-in entries can lead into the bonus round.
bool leads_to_bonus_round(const LevelEntry& entry) {
    const LevelDef* def = entry.source.builtin();
    return def != nullptr && def->bonus_round && def->bonus_round->round != nullptr;
}

// The session goes back to plain towers, with no custom levels included.
void Game::reset_level_list() {
    levels = builtin_list_;
    stages = zipfoot::stages(levels);
    session.list = session::Towers{};
}

std::optional<std::size_t> Game::stage_of(std::size_t entry) const {
    return stage_of_entry(stages, entry);
}

// The order here is the order of the digits on the climb selection.
std::vector<Climb> Game::offered_climbs() const {
    std::vector<Climb> climbs = {Climb::Copper, Climb::Steel, Climb::Glass};
    if (!custom_levels.empty()) climbs.push_back(Climb::Custom);
    climbs.push_back(Climb::Full);
    climbs.push_back(Climb::Shuffle);
    return climbs;
}

std::vector<std::size_t> Game::climb_stages(Climb which) const {
    std::vector<std::size_t> result;
    switch (which) {
        case Climb::Copper:
        case Climb::Steel:
        case Climb::Glass: {
            // The climb's number is used as the tower, so Copper, Steel and Glass must line up
            // with Tower's values.
            const StageRange range = tower_stages(static_cast<Tower>(which), stages.size());
            for (std::size_t s = range.first; s < range.end; ++s) result.push_back(s);
            break;
        }
        case Climb::Custom:
        case Climb::Full:
            for (std::size_t s = 0; s < stages.size(); ++s) result.push_back(s);
            break;
        case Climb::Shuffle:
            // Every one-screen stage but the first and the one that leads into
            // the bonus round.
            for (std::size_t s = 1; s < stages.size(); ++s) {
                const StageRange range = stages[s];
                if (range.end - range.first == 1 && !leads_to_bonus_round(levels[range.first])) {
                    result.push_back(s);
                }
            }
            // With fewer than two stages, Shuffle has nothing to offer, and update_climb_select
            // refuses it.
            if (stages.size() < 2) result.clear();
            break;
    }
    return result;
}

// Scans the stage's screens from the last one back and takes the first that has no link or a link
// no higher than the selector. With links none, 2 and 4, selector 3 picks the middle screen, 1
// picks the first and 4 picks the last.
std::size_t Game::screen_of_stage(std::size_t stage, std::uint32_t selector) const {
    const StageRange range = stages[stage];
    for (std::size_t e = range.end; e > range.first; --e) {
        const auto& link = levels[e - 1].stage_link;
        if (!link || *link <= selector) return e - 1;
    }
    return range.first;
}

// Resets everything that belongs to a single level: the bonus, the bomb flags, the snapshot, the
// bonus clock and the GOD MODE mark.
void Game::enter_stage(Player& who, std::size_t position) {
    who.climb_position = position;
    const std::size_t stage = order[position];
    who.entry = screen_of_stage(stage, who.screen_selector);
    const LevelEntry& entry = levels[who.entry];
    who.bonus = starting_bonus(entry, stage, session.custom_mode());
    const LevelDef* def = entry.def();
    who.progress.assign(def != nullptr ? def->bombs.size() : 0, 0);
    who.level_state.reset();
    who.bonus_clock = 0;
    who.god_mode_seen = false;
}

Player Game::new_player() const {
    Player who;
    who.speed = speed_for_start_speed(settings.speed);
    return who;
}

void Game::start_game(int player_count) {
    order = climb_stages(session.climb);
    if (session.climb == Climb::Shuffle) {
        // A Fisher–Yates shuffle on the high 32 bits of each draw. An order with fewer than two
        // stages is left as it is.
        for (std::size_t j = order.size(); j >= 2; --j) {
            const std::uint64_t r = next_random();
            std::swap(order[j - 1], order[(r >> 32) % j]);
        }
    }
    players.clear();
    for (int i = 0; i < player_count; ++i) {
        Player who = new_player();
        // Each new player starts at position 0 with the default screen selector of 4.
        enter_stage(who, 0);
        players.push_back(std::move(who));
    }
    current_player = 0;
    // GOD MODE that is on at the start already counts as used in this game.
    god_mode_in_game_ = god_mode;
    paused = false;
    queued_tune = TuneId::GetReady;
    go_to(Screen::GetReady);
}

void Game::add_points(std::uint32_t amount) {
    Player& who = player();
    who.score += amount;
    // At most one life per call, even if a large amount passes two thresholds.
    if (who.score >= who.next_extra_life) {
        who.next_extra_life += EXTRA_LIFE_EVERY;
        ++who.lives;
        music.start_effect(effect::ExtraLife);
    }
}

void Game::next_player() {
    // Looks at the players after the current one in turn, wrapping round to the current one last,
    // and takes the first who is not finished. Dropping play makes start_level build the level
    // again from the player's snapshot.
    for (std::size_t step = 1; step <= players.size(); ++step) {
        const std::size_t candidate = (current_player + step) % players.size();
        if (players[candidate].finished) continue;
        current_player = candidate;
        paused = false;
        play.reset();
        queued_tune = TuneId::GetReady;
        go_to(Screen::GetReady);
        return;
    }
    // Nobody left: a built-in game that someone survived ends in victory.
    const bool survivor =
        std::any_of(players.begin(), players.end(), [](const Player& p) { return p.lives > 0; });
    queued_tune = !session.custom_mode() && survivor ? TuneId::Victory : TuneId::GameOver;
    go_to(Screen::GameOver);
}

void Game::end_game() {
    play.reset();
    players.clear();
    high_score_queue.clear();
    music.stop_tune();
    over_play_.clear();
    paused = false;
    // A one-level game goes back to the custom level screens instead of the title.
    if (session.one_level()) {
        return_from_custom_game();
        return;
    }
    go_to(Screen::Title);
}

void Game::update_level_complete() {
    // The level stands still; only the points sign goes on counting down.
    if (play) level_cleared_tick(*play);
    // Once 40 ticks have passed and the tune is over, 50 points are counted per tick, with a sound
    // on every 4th tick. The screen leaves after the count ends and at least 160 ticks have
    // passed.
    if (screen_ticks > 40 && !music.tune_playing() && bonus_to_count > 0) {
        const std::uint32_t amount = std::min<std::uint32_t>(50, bonus_to_count);
        bonus_to_count -= amount;
        add_points(amount);
        if (screen_ticks % 4 == 0) music.start_effect(effect::BonusCount);
    }
    if (bonus_to_count > 0 || screen_ticks < 160) return;

    Player& who = player();
    const std::size_t played = who.entry;
    if (const session::OneLevel* one = session.one_level()) {
        // A builder's test goes straight back to the builder; from the
        // list, each player plays the level once.
        if (one->from_builder) {
            end_game();
            return;
        }
        who.finished = true;
        next_player();
        return;
    }
    // When the climb has more stages, the player moves on to the next one and the turn passes.
    if (who.climb_position + 1 < order.size()) {
        enter_stage(who, who.climb_position + 1);
        next_player();
        return;
    }
    who.finished = true;
    music.start_tune(TuneId::ClimbDone);
    const Climb climb = session.climb;
    // Custom levels in a tower or Full climb, as the level menu sets up, pay the custom rate per
    // life: Full with 3 lives gives 750 × 3 = 2250.
    if (session.custom_mode() && climb != Climb::Custom && climb != Climb::Shuffle) {
        per_life_bonus =
            CUSTOM_PER_LIFE_BONUS[climb == Climb::Full ? 3 : static_cast<std::size_t>(climb)];
        lives_to_count = who.lives;
        bonus_to_count = per_life_bonus * who.lives;
        go_to(Screen::MissionCompleted);
        return;
    }
    const std::size_t last_stage = order[who.climb_position];
    // The tier comes from the tower of the last stage played, or 0 in custom mode: Glass with 4
    // lives gives 750 × 4 = 3000.
    const std::size_t tier =
        session.custom_mode() ? 0 : static_cast<std::size_t>(tower_of_stage(last_stage));
    const std::uint32_t value = PER_LIFE_BONUS[tier];
    bonus_to_count = value * who.lives;
    if (leads_to_bonus_round(levels[played])) {
        per_life_bonus = value;
        lives_to_count = who.lives;
        go_to(Screen::MissionCompleted);
    } else {
        go_to(Screen::TowerCleared);
    }
}

void Game::update_tower_cleared() {
    // Counts 50 points on every third tick once the tune is over, and leaves after 300 ticks with
    // nothing left to count.
    if (screen_ticks % 3 == 0 && !music.tune_playing() && bonus_to_count > 0) {
        const std::uint32_t amount = std::min<std::uint32_t>(50, bonus_to_count);
        bonus_to_count -= amount;
        add_points(amount);
        music.start_effect(effect::BonusCount);
    }
    if (screen_ticks >= 300 && bonus_to_count == 0) next_player();
}

void Game::update_mission_completed() {
    // From tick 80, one life's worth is counted every 48 ticks while no tune plays, and
    // lives_to_count drops by one each time.
    if (screen_ticks >= 80 && screen_ticks % 48 == 0 && !music.tune_playing() &&
        bonus_to_count > 0) {
        const std::uint32_t amount =
            std::min(std::max<std::uint32_t>(per_life_bonus, 1), bonus_to_count);
        bonus_to_count -= amount;
        add_points(amount);
        if (lives_to_count > 0) --lives_to_count;
        music.start_effect(effect::BonusCount);
    }
    if (screen_ticks >= 600 && bonus_to_count == 0) next_player();
}

void Game::update_player_out() {
    if (screen_ticks >= 150) next_player();
}

void Game::update_game_over(const KeyInput& keys) {
    // Enter cuts the screen short only after 61 ticks; otherwise it ends at 240.
    if (screen_ticks >= 240 || (screen_ticks >= 61 && keys.was_pressed(KeyCode::Enter)))
        finish_game_over();
}

void Game::finish_game_over() {
    high_score_queue.clear();
    if (session.one_level()) {
        end_game();
        return;
    }
    // No high score is entered for a game that included custom levels or used GOD MODE, nor for a
    // score of 0. Players who qualify are queued in player order.
    if (!session.custom_included() && !god_mode_in_game_) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            if (players[i].score > 0 && high_score_qualifies(high_scores, players[i].score)) {
                high_score_queue.push_back(i);
            }
        }
    }
    if (high_score_queue.empty()) {
        end_game();
        return;
    }
    initials.clear();
    go_to(Screen::NewHighScore);
}

}  // namespace zipfoot
