// The set-ups the screenshot run puts a game into: a one-player game started
// at any level, the end-of-game screens, and the situations that show each
// special feature of a level.
#include "shots/shot_setups.h"

#include <algorithm>
#include <set>
#include <utility>
#include <variant>

#include "play/bonus_round.h"
#include "play/fliers.h"
#include "play/running_bombs.h"
#include "play/slots.h"
#include "play/sprites.h"

namespace zipfoot {

// In custom mode the level list is reset before the entry is checked, so the bound applies to the
// list as reset. An entry past the end returns false before any player is made.
bool start_shot_game(Game& game, std::size_t entry) {
    if (game.session.custom_mode()) game.reset_level_list();
    if (entry >= game.levels.size()) return false;
    game.session.climb = Climb::Full;
    game.order.clear();
    // The order lists every stage index in turn (0, 1, 2, … for as many stages as there are), so a
    // climb position of p picks stage p.
    for (std::size_t s = 0; s < game.stages.size(); ++s) game.order.push_back(s);
    Player who = game.new_player();
    // When the entry belongs to no stage, value_or makes it stage 0.
    const std::size_t stage = game.stage_of(entry).value_or(0);
    who.climb_position = stage;  // the order is every stage in turn
    who.entry = entry;
    const LevelEntry& level = game.levels[entry];
    who.bonus = starting_bonus(level, stage, game.session.custom_mode());
    const LevelDef* def = level.def();
    // One zero of progress per bomb of the level's definition, or none when the entry has no
    // definition.
    who.progress.assign(def != nullptr ? def->bombs.size() : 0, 0);
    // Any earlier players are replaced, leaving exactly one, who is made current.
    game.players = {std::move(who)};
    game.current_player = 0;
    game.paused = false;
    // The level starts only after the sole player's entry, bonus and progress are in place;
    // start_level may leave play empty, hence the check below.
    game.start_level();
    std::optional<PlayState>& play = game.play;
    if (play && play->level.def.running_bombs) {
        // The seed gave the level its own places: every run shows the same.
        play->lfsr = 31611;
        // Called after the fixed seed is written, so the choice starts from that seed rather than
        // from wherever the level's start left it.
        choose_running_places(*play);
    }
    return true;
}

// Play state is dropped after the start, so the game-over screen has no level in progress behind
// it; with an empty level list the start fails and only the reset and screen change happen.
void set_up_game_over(Game& game) {
    start_shot_game(game, 0);
    game.play.reset();
    game.go_to(Screen::GameOver);
}

// Uses the last entry of the list. The score, lives and counts are fixed numbers, so every run
// draws the same screen.
void set_up_mission_completed(Game& game) {
    start_shot_game(game, game.levels.size() - 1);
    Player& who = game.player();
    who.score = 123450;
    who.lives = 3;
    game.bonus_to_count = 1500;
    game.per_life_bonus = 750;
    game.lives_to_count = 2;
    game.play.reset();
    game.go_to(Screen::MissionCompleted);
    // Set after go_to, so this value, not whatever the switch leaves, is the tick count the screen
    // is drawn at.
    game.screen_ticks = 100;
}

namespace {

// Value-initialised controls: nothing pressed.
constexpr Controls NO_KEYS{};

// The level in play, stepped as the game would step it, with what it
// raises dropped.
class SetUp {
  public:
    // Requires game.play to hold a value, because play binds to it here. Speed is copied once from
    // the current player, so later changes to the player's speed are not seen.
    explicit SetUp(Game& game) : game_(game), play(*game.play), speed(game.player().speed) {}

    // Each tick asks next_step_flag for the player's speed, then steps the level with the game's
    // own random state, so set-ups advance it exactly as play would.
    PlayEvents tick(Controls keys = NO_KEYS) {
        const bool flag = next_step_flag(play, speed);
        return step(play, keys, flag, game_.rng_state);
    }
    // Events of every tick are discarded; a count of zero or less does nothing.
    void ticks(int count, Controls keys = NO_KEYS) {
        for (int i = 0; i < count; ++i) tick(keys);
    }
    // Ticks until the moment comes; false when it did not within max.
    template <typename Moment>
    bool ticks_until(int max, Moment moment, Controls keys = NO_KEYS) {
        // The moment is tested only after a tick, so at least one tick runs when max is positive;
        // a max of zero or less returns false without ticking.
        for (int i = 0; i < max; ++i) {
            tick(keys);
            if (moment()) return true;
        }
        return false;
    }
    // Set-ups call this before their long waits.
    void quiet_darts() { set_god_mode(play, true); }
    // Whatever the defusal raises goes into a local list and is thrown away.
    void defuse(std::size_t bomb) {
        PlayEvents dropped;
        defuse_bomb(play, bomb, dropped);
    }
    // Current and previous positions are both set, so the next step sees no movement from the old
    // place to the new one.
    void put_hero(std::int32_t x, std::int32_t y) {
        play.hero.x = play.hero.prev_x = x;
        play.hero.y = play.hero.prev_y = y;
    }

  private:
    Game& game_;

  public:
    // Public so the set-up functions read and change the level directly.
    PlayState& play;
    const int speed;
};

// Arguments map in order onto the first five members of Controls.
Controls keys(bool up, bool down, bool left, bool right, bool jump) {
    return Controls{up, down, left, right, jump};
}

std::size_t count_family(const SpriteList& sprites, SpriteFamily family) {
    return static_cast<std::size_t>(std::count_if(
        sprites.begin(), sprites.end(), [&](const PlaySprite& s) { return s.family == family; }));
}

// Waits up to 4500 ticks. The two tests need different bombs, since one asks for frame below 4 and
// the other for frame 4 or more: one active bomb at y 21 or lower on screen, and another at a
// later frame, at the same tick.
bool falling(SetUp& s) {
    if (!s.play.level.def.falling_bombs) return false;
    s.quiet_darts();
    const auto& bombs = s.play.hazards.falling_bombs;
    return s.ticks_until(4500, [&] {
        const bool one_falls = std::any_of(bombs.begin(), bombs.end(), [](const FallingBomb& b) {
            return b.active && b.frame < 4 && b.y >= 21;
        });
        const bool one_bursts = std::any_of(bombs.begin(), bombs.end(), [](const FallingBomb& b) {
            return b.active && b.frame >= 4;
        });
        return one_falls && one_bursts;
    });
}

// Darts are left as they are here. All darts must be Creeping inside x 16 to 295 and y 8 to 167
// while the hero is not dying; all_of is true for an empty list, hence the check that darts exist.
bool darts(SetUp& s) {
    if (s.play.level.darts == 0) return false;
    return s.ticks_until(3000, [&] {
        const auto& all = s.play.darts.darts;
        const bool inside = std::all_of(all.begin(), all.end(), [](const Dart& d) {
            return d.state == DartState::Creeping && d.x >= 16 && d.x <= 295 && d.y >= 8 &&
                   d.y <= 167;
        });
        return !all.empty() && inside && !hero_dying(s.play);
    });
}

// Only hanging bats are woken first; any other kind of flier is just given 200 ticks. True
// whenever the level has fliers.
bool bats(SetUp& s) {
    const auto& fliers = s.play.level.def.fliers;
    if (!fliers) return false;
    if (std::holds_alternative<flier::Hanging>(fliers->set.state)) {
        const std::vector<Flier>& all = s.play.hazards.fliers.list;
        const auto asleep = [&] {
            return std::any_of(all.begin(), all.end(), [](const Flier& f) { return !f.awake; });
        };
        // Counted as defusals count: every bat wakes, in list order.
        while (asleep()) count_defusal_for_bats(s.play);
    }
    s.quiet_darts();
    s.ticks(200);
    return true;
}

// Inclusive bounds: x 24 to 323, y 70 to 199.
bool in_saucer_window(const Saucer& saucer) {
    return saucer.x >= 24 && saucer.x <= 323 && saucer.y >= 70 && saucer.y <= 199;
}

// Up and jump are held throughout. The wait wants a saucer in state 2 inside the window, plus at
// least one other saucer in a non-zero state there, since the one in state 2 is also counted in
// seen. The result of the wait is ignored: a level with saucers always gets a shot, even after
// 4500 ticks without the moment.
bool saucers(SetUp& s) {
    if (!s.play.level.def.saucers) return false;
    s.quiet_darts();
    const auto& all = s.play.hazards.saucers;
    s.ticks_until(
        4500,
        [&] {
            const bool one_falls = std::any_of(all.begin(), all.end(), [](const Saucer& saucer) {
                return saucer.state == 2 && in_saucer_window(saucer);
            });
            const auto seen = std::count_if(all.begin(), all.end(), [](const Saucer& saucer) {
                return saucer.state != 0 && in_saucer_window(saucer);
            });
            return one_falls && seen >= 2;
        },
        keys(true, false, false, false, true));
    return true;
}

// Places the first half of the site's pieces, from however many are already placed. For example,
// count 7 gives half 3, so pieces 0, 1 and 2 go at first, first + step and first + 2·step.
bool build(SetUp& s) {
    const auto& site = s.play.level.def.build_site;
    if (!site) return false;
    PlayState& play = s.play;
    std::uint8_t& placed = play.hazards.build_site.pieces_placed;
    const int half = site->count / 2;
    for (int k = placed; k < half; ++k) {
        const Piece piece{
            site->kind, site->first.x + k * site->step.x, site->first.y + k * site->step.y, 0, 0,
            1};
        const TerrainEdit edit = PieceEdit{piece};
        // Each piece is applied to the terrain map and also appended to the edit log, so the log
        // still describes the map.
        apply_edit(play.level, edit, play.terrain.map);
        play.terrain.log.push_back(edit);
    }
    // The max keeps a count already above half from being lowered.
    placed = static_cast<std::uint8_t>(std::max<int>(placed, half));
    play.carrying = true;
    start_points_display(play);
    s.quiet_darts();
    // Four ticks standing, then 46 with right held.
    s.ticks(4);
    s.ticks(46, keys(false, false, false, true, false));
    return true;
}

// True when any change of the bomb is one of these six kinds; removals and other kinds do not
// count.
bool adds_something(const BombDef& bomb) {
    return std::any_of(bomb.changes.begin(), bomb.changes.end(), [](const Piece& p) {
        switch (p.kind) {
            case PieceKind::Walkway:
            case PieceKind::Ladder:
            case PieceKind::UpRope:
            case PieceKind::DownRope:
            case PieceKind::Bomb:
            case PieceKind::Treasure: return true;
            default: return false;
        }
    });
}

// Skipped on levels with a build site. Every bomb that has changes is marked defused and hidden,
// and the terrain is rebuilt from a log that holds only these HideBomb edits. Indexes defused by
// bomb number, so it must have one slot per bomb.
bool built(SetUp& s) {
    const LevelDef& def = s.play.level.def;
    if (def.build_site || std::none_of(def.bombs.begin(), def.bombs.end(), adds_something)) {
        return false;
    }
    std::vector<TerrainEdit> log;
    for (std::size_t i = 0; i < def.bombs.size(); ++i) {
        if (def.bombs[i].changes.empty()) continue;
        s.play.defused[i] = 1;
        log.push_back(HideBomb{static_cast<std::uint32_t>(i)});
    }
    rebuild_terrain(s.play, std::move(log));
    return true;
}

// Defuses every bomb but the last (or only bomb 0 when there are fewer than two), waiting up to
// 2000 ticks after each for the dropped piece to finish. For example, with 5 bombs it defuses 0 to
// 3.
bool damaged(SetUp& s) {
    const std::vector<BombDef>& bombs = s.play.level.def.bombs;
    if (std::none_of(bombs.begin(), bombs.end(), [](const BombDef& b) {
            return std::holds_alternative<bomb::DropsPiece>(b.kind);
        })) {
        return false;
    }
    s.quiet_darts();
    const std::size_t last = bombs.size() < 2 ? 0 : bombs.size() - 2;
    const FallingPiece& piece = s.play.hazards.dropped;
    for (std::size_t e = 0; e <= last; ++e) {
        s.defuse(e);
        // Read right after the defusal: 9 rows below the falling piece's y, or 9 when no piece is
        // falling yet.
        const std::int32_t shown_from = (piece.active ? piece.y : 0) + 9;
        s.ticks_until(2000, [&] {
            if (!piece.active) return true;
            // Only the last defusal may stop early, once a DroppedPiece sprite is drawn at or
            // below shown_from while the piece is still active; earlier ones wait for the piece to
            // land.
            if (e != last) return false;
            const SpriteList sprites = play_sprites(s.play);
            return std::any_of(sprites.begin(), sprites.end(), [&](const PlaySprite& sprite) {
                return sprite.family == SpriteFamily::DroppedPiece && sprite.y >= shown_from;
            });
        });
    }
    return true;
}

// Two points are picked above the middle of each flat walkway longer than three pieces. For
// example, x 40 with count 7 gives middle 64, and points (68, y−12) and (72, y−12).
bool burned(SetUp& s) {
    if (!s.play.level.def.burning) return false;
    s.quiet_darts();
    std::vector<Point> points;
    for (const Piece& p : s.play.level.def.pieces) {
        if (p.kind != PieceKind::Walkway || p.dy != 0 || p.count <= 3) continue;
        const std::int32_t middle = p.x + 8 * (p.count / 2);
        points.push_back({middle + 4, p.y - 12});
        points.push_back({middle + 8, p.y - 12});
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        s.put_hero(points[i].x, points[i].y);
        s.play.hero.state = HeroState::Standing;
        const bool last = i + 1 == points.size();
        bool jumped = false;
        // Jump is held until the hero is seen jumping, then released; the loop moves on once the
        // jump is over, or after 1000 ticks.
        for (int t = 0; t < 1000; ++t) {
            const PlayEvents events = s.tick(keys(false, false, false, false, !jumped));
            const bool jumping = s.play.hero.state == HeroState::Jumping;
            // Only the last point can end early: once its FloorBurns event is seen, two more ticks
            // are run. Otherwise the result is true after every point is tried.
            if (last && events.contains(EventCode::FloorBurns)) {
                s.ticks(2);
                return true;
            }
            if (jumped && !jumping) break;
            jumped = jumped || jumping;
        }
    }
    return true;
}

// Waits up to 3000 ticks for at least two running-bomb sprites to be drawn at once.
bool running(SetUp& s) {
    if (!s.play.level.def.running_bombs) return false;
    s.quiet_darts();
    return s.ticks_until(
        3000, [&] { return count_family(play_sprites(s.play), SpriteFamily::RunningBomb) >= 2; });
}

// Every hailstone in the list must be drawn, at y 0 or more, in at least three distinct places; at
// least one stone must have hop other than 255; and the first drawn stone's colour must not be 0,
// 6 or 11.
bool hail(SetUp& s) {
    if (!s.play.level.def.hail) return false;
    s.quiet_darts();
    const std::vector<Hailstone>& stones = s.play.hazards.hail.list;
    return s.ticks_until(3000, [&] {
        const SpriteList sprites = play_sprites(s.play);
        std::vector<PlaySprite> entries;
        for (const PlaySprite& sprite : sprites) {
            if (sprite.family == SpriteFamily::Hailstone) entries.push_back(sprite);
        }
        if (entries.empty() || entries.size() != stones.size()) return false;
        std::set<std::pair<std::int32_t, std::int32_t>> places;
        for (const PlaySprite& e : entries) {
            if (e.y < 0) return false;
            places.insert({e.x, e.y});
        }
        const bool hopping = std::any_of(stones.begin(), stones.end(),
                                         [](const Hailstone& h) { return h.hop != 255; });
        const std::uint8_t colour = entries.front().colour;
        return places.size() >= 3 && hopping && colour != 0 && colour != 6 && colour != 11;
    });
}

// A spear, when present, decides alone: arc 5 or more with its shot at x 24 to 327. Otherwise only
// the first shot counts: active, not fresh, at x 48 to 327.
bool weapon_out(const PlayState& play) {
    const WeaponRecords& w = play.hazards.weapon;
    if (w.spear) return w.spear->arc >= 5 && w.spear->shot.x >= 24 && w.spear->shot.x <= 327;
    if (w.shots.empty()) return false;
    const Shot& shot = w.shots.front();
    return shot.active && !shot.fresh && shot.x >= 48 && shot.x <= 327;
}

// Robot i is matched to sprite slot SPRITE_SLOTS − n + i, so the n robots are taken to fill the
// last n slots in list order. There is no robot, or too many, when n is 0 or at least
// SPRITE_SLOTS.
bool foe_in_view(const PlayState& play) {
    const std::vector<Robot>& foes = play.hazards.robots.list;
    const std::size_t n = foes.size();
    if (n == 0 || n >= SPRITE_SLOTS) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!play.slots[SPRITE_SLOTS - n + i].enabled) continue;
        if (foes[i].x <= 303 && foes[i].y <= 119) return true;
    }
    return false;
}

bool dragons(SetUp& s) {
    if (!s.play.level.def.foes) return false;
    s.quiet_darts();
    for (int t = 0; t < 6000; ++t) {
        // t & 2 flips every two ticks: ticks 0 and 1 go left, 2 and 3 go right, and so on, with
        // jump held all along, for up to 6000 ticks.
        const bool left = (t & 2) == 0;
        s.tick(keys(false, false, left, !left, true));
        if (weapon_out(s.play) && foe_in_view(s.play)) return true;
    }
    return false;
}

bool stairs(SetUp& s) {
    const LevelDef& def = s.play.level.def;
    if (!def.foes || def.stairs.empty()) return false;
    // Starts from the current log, so earlier edits stay. Each stair is first cleared, then laid
    // again two rows lower.
    std::vector<TerrainEdit> log = s.play.terrain.log;
    for (const StairDef& stair : def.stairs) {
        log.push_back(PieceEdit{{PieceKind::NoWalkway, stair.x, stair.y, 8, 0, stair.count}});
        log.push_back(PieceEdit{{PieceKind::Walkway, stair.x, stair.y + 2, 8, 0, stair.count}});
    }
    rebuild_terrain(s.play, std::move(log));
    return true;
}

bool rooms(SetUp& s) {
    const LevelDef& def = s.play.level.def;
    if (!def.bomb_sprites) return false;
    s.quiet_darts();
    // Integer arithmetic: speed 10 gives 15 ticks, speed 7 gives 10.
    s.ticks(15 * s.speed / 10);
    std::vector<std::size_t> prizes;
    for (std::size_t i = 0; i < def.bombs.size(); ++i) {
        if (std::holds_alternative<bomb::Prize>(def.bombs[i].kind)) prizes.push_back(i);
    }
    // The second prize bomb, when there are two or more, then the bomb of the first row change are
    // defused, one tick apart.
    if (prizes.size() >= 2) {
        s.defuse(prizes[1]);
        s.tick();
    }
    if (!def.bomb_sprites->row_changes.empty()) {
        s.defuse(def.bomb_sprites->row_changes.front().bomb);
        s.tick();
    }
    s.ticks(20);
    return true;
}

bool movers(SetUp& s) {
    const auto& set = s.play.level.def.movers;
    // A non-empty movers list is what makes all.back() below valid.
    if (!set || s.play.hazards.movers.empty()) return false;
    s.quiet_darts();
    s.ticks(4 * s.speed);
    const std::vector<Mover>& all = s.play.hazards.movers;
    if (set->platform == 2) {
        // A slab that starts above the field is still above it here: the
        // shot waits for it to come down through rows 50-99 and leave them,
        // so it shows in the shaft with the hero riding it.
        bool came = false;
        s.ticks_until(20 * s.speed, [&] {
            const bool within = all.back().y >= 50 && all.back().y <= 99;
            came = came || within;
            return came && !within;
        });
    }
    // The hero is put 12 left of and 60 above the last mover, then one tick is run.
    s.put_hero(all.back().x - 12, all.back().y - 60);
    s.tick();
    return true;
}

bool box(SetUp& s) {
    if (!s.play.level.def.bonus_round || !s.play.level.def.bonus_round->round) return false;
    s.quiet_darts();
    // 61 × speed / 10 ticks, so speed 10 waits 61.
    s.ticks(61 * s.speed / 10);
    return true;
}

bool round(SetUp& s) {
    if (!s.play.level.def.bonus_round || !s.play.level.def.bonus_round->round) return false;
    PlayEvents dropped;
    start_bonus_round(s.play, dropped);
    while (s.play.intro > 0) s.tick();
    Hero& hero = s.play.hero;
    const Point start = s.play.level.start_pos;
    s.put_hero(start.x, start.y);
    hero.state = HeroState::Standing;
    hero.facing_right = true;
    hero.pose = pose::Stand;
    hero.anim = 0;
    hero.sprite = 32;
    hero.override_code.reset();
    // Called after the hero fields are reset, so the slots are made from the new values.
    rebuild_slots(s.play);
    return true;
}

}  // namespace

// Needs a level in play while in game. Every enumerator is handled; the final return covers any
// other value cast to Situation.
bool set_up_situation(Game& game, Situation situation) {
    if (!game.play || !game.in_game()) return false;
    SetUp s(game);
    switch (situation) {
        case Situation::Falling: return falling(s);
        case Situation::Darts: return darts(s);
        case Situation::Bats: return bats(s);
        case Situation::Saucers: return saucers(s);
        case Situation::Build: return build(s);
        case Situation::Built: return built(s);
        case Situation::Damaged: return damaged(s);
        case Situation::Burned: return burned(s);
        case Situation::Running: return running(s);
        case Situation::Hail: return hail(s);
        case Situation::Dragons: return dragons(s);
        case Situation::Stairs: return stairs(s);
        case Situation::Rooms: return rooms(s);
        case Situation::Movers: return movers(s);
        case Situation::Box: return box(s);
        case Situation::Round: return round(s);
    }
    return false;
}

}  // namespace zipfoot
