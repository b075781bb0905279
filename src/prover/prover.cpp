// The prover's search: hero states between defusals, defusal orders above
// them, and every leg replayed through the real play step.
#include "prover/prover.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

#include "art/sprite_art.h"
#include "base/check.h"
#include "level/compile.h"
#include "level/level_table.h"
#include "play/build_site.h"
#include "play/families.h"
#include "play/sprites.h"

namespace zipfoot {
namespace {

// Any seed does: with the darts gone nothing in play draws on it but the
// death's tumble.
constexpr std::uint64_t SEED = 0x9E3779B97F4A7C15ULL;

// The inputs that make a difference to the hero: every other combination
// moves him as one of these does (up with a side is that side, down with
// jump is down, up with jump is jump).
constexpr std::array<Controls, 8> INPUTS = {
    Controls{},
    Controls{.left = true},
    Controls{.right = true},
    Controls{.up = true},
    Controls{.down = true},
    Controls{.jump = true},
    Controls{.left = true, .jump = true},
    Controls{.right = true, .jump = true},
};
constexpr std::uint8_t STILL = 0;
// The inputs before this one never press jump.
constexpr std::uint8_t FIRST_JUMP = 5;

// Frames after a defusal that the search follows the terrain changing; the
// longest change animation of a built-in level takes a few dozen.
constexpr std::size_t TIMELINE_LIMIT = 600;
// Frames the level may take to be won once the last bomb is touched.
constexpr std::size_t WIN_LIMIT = 400;
// Hero states one search between defusals may visit.
constexpr std::size_t STATE_LIMIT = 2'000'000;

// Ticks of the longest loop of movers the search follows.
constexpr std::size_t MOVER_LOOP_LIMIT = 4096;

// The hero far off the field: he touches nothing, and the terrain and the
// movers go on as they do while he plays.
constexpr Point PARKED{-200, -200};

// The terrain as the step leaves it on each frame after the world's moment,
// and the world as it stands then for the families that need it (movers).
struct Timeline {
    std::vector<TerrainMap> maps;  // maps[t]: after tick t; maps[0]: now
    const TerrainMap& at(std::size_t tick) const { return maps[std::min(tick, maps.size() - 1)]; }
    std::size_t settled() const { return maps.size() - 1; }

    // Movers, once the terrain has settled, go round a loop of `period`
    // ticks: their places after each tick, and the pictures they are hit with.
    struct MoverLook {
        const SpriteImage* image = nullptr;
        std::int32_t x = 0;  // bitmap coordinates
        std::int32_t y = 0;
        std::uint8_t index = 0;
    };
    std::vector<std::vector<Mover>> movers;
    std::vector<std::vector<MoverLook>> looks;
    std::size_t period = 0;
    // The tick after one as the search tells ticks apart: held at the
    // settled one, or the next place on the movers' loop.
    std::size_t next_phase(std::size_t phase) const {
        if (period == 0) return std::min(phase + 1, settled());
        return phase + 1 < movers.size() ? phase + 1 : movers.size() - period;
    }
};

// What one tick of play brought: the frames up to and including the next
// one on which the game-speed clock ticks.
struct TickNews {
    bool defused = false;
    bool placed = false;
    bool dies = false;
    bool won = false;
};

TickNews play_tick(PlayState& state, Controls controls, std::uint8_t speed, std::uint64_t& rng) {
    TickNews news;
    // Speeds run from 1 to 8 frames a tick; the clock ticks within 9.
    for (int frame = 0; frame < 9; ++frame) {
        const bool tick = next_step_flag(state, speed);
        const PlayEvents events = step(state, controls, tick, rng);
        news.defused = news.defused || events.contains(EventCode::BombDefused);
        news.placed = news.placed || events.contains(EventCode::PiecePlaced);
        news.dies = news.dies || events.contains(EventCode::HeroDies);
        news.won = news.won || events.contains(EventCode::LevelWon);
        if (tick || news.won) break;
    }
    return news;
}

bool terrain_moving(const PlayState& state) {
    return state.changes.running() || state.hazards.dropped.active;
}

Timeline timeline_of(const PlayState& world, std::uint8_t speed) {
    Timeline timeline;
    timeline.maps.push_back(world.terrain.map);
    PlayState ghost = world;
    Hero parked = ghost.hero;
    parked.x = PARKED.x;
    parked.y = PARKED.y;
    parked.state = HeroState::Standing;
    std::uint64_t rng = SEED;
    const bool movers = !ghost.hazards.movers.empty();
    auto note_movers = [&] {
        if (!movers) return;
        timeline.movers.push_back(ghost.hazards.movers);
        std::vector<Timeline::MoverLook> looks;
        for (const PlaySprite& sprite : play_sprites(ghost)) {
            if (sprite.family == SpriteFamily::Mover)
                looks.push_back({sprite.image, sprite.x, sprite.y, sprite.index});
        }
        timeline.looks.push_back(std::move(looks));
    };
    note_movers();
    while (terrain_moving(ghost) && timeline.maps.size() < TIMELINE_LIMIT) {
        ghost.hero = parked;
        play_tick(ghost, Controls{}, speed, rng);
        timeline.maps.push_back(ghost.terrain.map);
        note_movers();
    }
    if (movers) {
        // On round the loop until the movers stand as they stood a tick
        // after the terrain settled (by then every mover is on a leg).
        ghost.hero = parked;
        play_tick(ghost, Controls{}, speed, rng);
        note_movers();
        const std::vector<Mover> settled = ghost.hazards.movers;
        for (std::size_t t = 1; t <= MOVER_LOOP_LIMIT; ++t) {
            ghost.hero = parked;
            play_tick(ghost, Controls{}, speed, rng);
            if (ghost.hazards.movers == settled) {
                timeline.period = t;
                break;
            }
            note_movers();
        }
        check(timeline.period != 0, "movers that never come back to where they were");
    }
    return timeline;
}

// A hero state as the search tells states apart: position, what he is
// doing and how his probes are taken, and the frame while the terrain is
// still changing.
std::uint64_t state_key(const Hero& hero, std::size_t frame, bool pictures = false) {
    std::uint64_t key =
        pictures ? static_cast<std::uint64_t>((hero.anim & 3) << 1 | hero.facing_right) : 0;
    key = key << 12 | static_cast<std::uint64_t>((hero.x + 1024) & 0xFFF);
    key = key << 12 | static_cast<std::uint64_t>((hero.y + 1024) & 0xFFF);
    key = key << 3 | static_cast<std::uint64_t>(hero.state);
    key = key << 3 | hero.pose;
    key = key << 2 | static_cast<std::uint64_t>(hero.jump_dir + 1);
    key = key << 5 | (hero.jump_frame & 31);
    key = key << 16 | (frame & 0xFFFF);
    return key;
}

struct Node {
    Hero hero;
    std::uint32_t parent = 0;
    std::uint8_t input = STILL;
    std::uint16_t frame = 0;  // ticks from the world's moment, held at the settled one
    bool ends = false;        // something happens here: the search goes no further
};

constexpr std::uint32_t ROOT = 0xFFFFFFFF;

// Something the hero can make happen: touch a bomb, or stand at the build
// site with a piece.
struct Candidate {
    std::uint32_t node = 0;
    std::optional<std::uint32_t> bomb;  // none: a piece placed
};

// A set of state keys: open addressing, the key 0 kept for empty slots.
class KeySet {
  public:
    KeySet() : slots_(1 << 16, 0) {}
    // True when the key is new.
    bool insert(std::uint64_t key) {
        key += 1;
        if (2 * (size_ + 1) > slots_.size()) grow();
        return place(key);
    }

  private:
    bool place(std::uint64_t key) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
        while (slots_[i] != 0) {
            if (slots_[i] == key) return false;
            i = (i + 1) & mask;
        }
        slots_[i] = key;
        ++size_;
        return true;
    }
    void grow() {
        std::vector<std::uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        size_ = 0;
        for (const std::uint64_t key : old) {
            if (key != 0) place(key);
        }
    }
    std::vector<std::uint64_t> slots_;
    std::size_t size_ = 0;
};

// Every hero state the controls lead to from the world's moment until
// something happens, breadth first, handed out one happening at a time
// (nearest first), so that a search that needs only the first goes no
// further.
class HeroSearch {
  public:
    HeroSearch(const PlayState& world, std::uint8_t speed, bool jumps, std::uint64_t& visited)
        : visited_(visited),
          inputs_(jumps ? static_cast<std::uint8_t>(INPUTS.size()) : FIRST_JUMP),
          world_(world),
          timeline_(timeline_of(world, speed)),
          pictures_(timeline_.period != 0),
          rules_(hero_rules(world, Contacts{})),
          found_(world.level.def.bombs.size(), 0) {
        nodes_.push_back({world.hero, ROOT, STILL, 0});
        seen_.insert(key_of(world.hero, 0));
        if (pictures_) scratch_ = world;
    }

    // The next happening, while the count of states visited in all stays
    // under the limit.
    std::optional<Candidate> next(std::uint64_t limit) {
        while (waiting_.empty() && cursor_ < nodes_.size() && nodes_.size() < STATE_LIMIT &&
               visited_ < limit) {
            expand(cursor_++);
        }
        if (waiting_.empty()) return std::nullopt;
        const Candidate candidate = waiting_.front();
        waiting_.erase(waiting_.begin());
        return candidate;
    }

    std::vector<Controls> controls_to(std::uint32_t node) const {
        std::vector<Controls> controls;
        for (std::uint32_t n = node; nodes_[n].parent != ROOT; n = nodes_[n].parent) {
            controls.push_back(INPUTS[nodes_[n].input]);
        }
        std::reverse(controls.begin(), controls.end());
        return controls;
    }

    std::size_t states() const { return nodes_.size(); }
    const Hero& hero_of(std::size_t node) const { return nodes_[node].hero; }

  private:
    void add(const Hero& hero, std::size_t parent, std::uint8_t input, std::size_t held,
             std::optional<std::optional<std::uint32_t>> happening) {
        ++visited_;
        nodes_.push_back({hero, static_cast<std::uint32_t>(parent), input,
                          static_cast<std::uint16_t>(held), happening.has_value()});
        if (happening) {
            waiting_.push_back({static_cast<std::uint32_t>(nodes_.size() - 1), *happening});
        }
    }

    void expand(std::size_t i) {
        const Node node = nodes_[i];
        if (node.ends) return;
        const std::size_t held = timeline_.next_phase(node.frame);
        const TerrainMap& before = timeline_.at(node.frame);
        const TerrainMap& after = timeline_.at(held);
        const HeroRules& rules = pictures_ ? rules_on_movers(node.hero, node.frame, held) : rules_;
        // At most a few routes to each bomb, each ending in another state.
        constexpr std::uint8_t PER_BOMB = 3;
        for (std::uint8_t input = 0; input < inputs_; ++input) {
            Hero hero = node.hero;
            PlayEvents events;
            move_hero(hero, before, rules, INPUTS[input], events);
            if (hero.state == HeroState::Dying) continue;
            if (const std::optional<std::size_t> bomb = touched_bomb(world_, hero, after)) {
                if (found_[*bomb] < PER_BOMB && seen_.insert(key_of(hero, held))) {
                    ++found_[*bomb];
                    add(hero, i, input, held, static_cast<std::uint32_t>(*bomb));
                }
            } else if (at_build_site(world_, hero)) {
                if (!site_found_ && seen_.insert(key_of(hero, held))) {
                    site_found_ = true;
                    add(hero, i, input, held, std::optional<std::uint32_t>{});
                }
            } else if (seen_.insert(key_of(hero, held))) {
                add(hero, i, input, held, std::nullopt);
            }
            // While a jump takes its steps the keys do nothing: one input
            // stands for all.
            if (input == STILL && hero.state == HeroState::Jumping &&
                node.hero.state == HeroState::Jumping &&
                hero.jump_frame == node.hero.jump_frame + 1) {
                break;
            }
        }
    }

    // Far from every mover, once the terrain has settled, where the movers
    // are on their loop tells states apart no more: it would multiply the
    // states by the loop's length. Near one, the phase counts again, so he
    // can wait there for a ride. Merging states can only miss a route,
    // never prove a wrong one: every leg found is played again for real.
    std::uint64_t key_of(const Hero& hero, std::size_t held) const {
        if (!pictures_) return state_key(hero, held);
        if (held >= timeline_.settled() && !near_a_mover(hero, held)) {
            return state_key(hero, 0xFFFF, true);
        }
        return state_key(hero, held, true);
    }

    bool near_a_mover(const Hero& hero, std::size_t phase) const {
        constexpr std::int32_t NEAR = 20;
        const std::int32_t x = hero_drawn_x(hero);
        const std::int32_t y = hero_drawn_y(hero);
        for (const Timeline::MoverLook& look : timeline_.looks[phase]) {
            if (std::abs(look.x - x) < NEAR && std::abs(look.y - y) < NEAR) return true;
        }
        return false;
    }

    // The rules of the next tick on a level with movers: the mover his
    // picture touches as they stand, and where they go on the tick.
    const HeroRules& rules_on_movers(const Hero& hero, std::size_t phase, std::size_t next) {
        Contacts contacts;
        const std::optional<std::uint8_t> code = shown_pose_code(hero);
        const SpriteImage* image = code ? sprite_catalogue().hero(*code) : nullptr;
        if (image != nullptr) {
            for (const Timeline::MoverLook& look : timeline_.looks[phase]) {
                if (contacts.mover && *contacts.mover < look.index) continue;
                if (SpriteImage::collides(*image, hero_drawn_x(hero), hero_drawn_y(hero),
                                          *look.image, look.x, look.y)) {
                    contacts.mover = look.index;
                }
            }
        }
        scratch_.hazards.movers = timeline_.movers[next];
        scratch_rules_ = hero_rules(scratch_, contacts);
        return scratch_rules_;
    }

    std::uint64_t& visited_;
    std::uint8_t inputs_;  // INPUTS tried: all, or those before the first jump
    const PlayState& world_;
    Timeline timeline_;
    bool pictures_;  // movers: the hero's picture and the movers' phase count
    PlayState scratch_;
    HeroRules scratch_rules_;
    HeroRules rules_;
    std::vector<std::uint8_t> found_;
    bool site_found_ = false;
    std::vector<Node> nodes_;
    std::size_t cursor_ = 0;
    KeySet seen_;
    std::vector<Candidate> waiting_;
};

// A stretch of the route: its controls, where the hero was after each, and
// the defusal it ends with.
struct Leg {
    std::vector<Controls> controls;
    std::vector<Point> trail;
    std::optional<std::uint32_t> bomb;
    std::uint32_t defused_at = 0;  // the tick of the leg that brought it, from 1
};

std::uint32_t defused_count(const PlayState& world) {
    return static_cast<std::uint32_t>(std::count_if(world.defused.begin(), world.defused.end(),
                                                    [](std::uint8_t d) { return d; }));
}

// Bombs the level asks for, and done once the drawing of changes is over.
bool all_needed_done(const PlayState& world) {
    const LevelDef& def = world.level.def;
    const std::uint32_t target =
        def.goal ? *def.goal : static_cast<std::uint32_t>(def.bombs.size());
    return defused_count(world) >= target;
}

// Plays the controls through the real step. The leg holds only if the
// hero lives and nothing happens before its last frame, which brings what
// the search expected.
std::optional<PlayState> play_leg(const PlayState& world, Leg& leg, const Candidate& expected,
                                  std::uint8_t speed) {
    PlayState state = world;
    std::uint64_t rng = SEED;
    for (std::size_t i = 0; i < leg.controls.size(); ++i) {
        const TickNews news = play_tick(state, leg.controls[i], speed, rng);
        leg.trail.push_back({state.hero.x, state.hero.y});
        if (news.dies || news.won) return std::nullopt;
        const bool last = i + 1 == leg.controls.size();
        const bool defused = news.defused;
        const bool placed = news.placed;
        if (!last && (defused || placed)) return std::nullopt;
        if (last) {
            if (expected.bomb) {
                if (!defused || state.defused[*expected.bomb] == 0) return std::nullopt;
                leg.bomb = expected.bomb;
                leg.defused_at = static_cast<std::uint32_t>(i + 1);
            } else if (!placed) {
                return std::nullopt;
            }
        }
    }
    return state;
}

// Stands still until the level is won: the last changes are being drawn.
bool finish_level(PlayState& world, Leg& leg, std::uint8_t speed) {
    std::uint64_t rng = SEED;
    for (std::size_t i = 0; i < WIN_LIMIT; ++i) {
        const TickNews news = play_tick(world, Controls{}, speed, rng);
        leg.controls.push_back(Controls{});
        leg.trail.push_back({world.hero.x, world.hero.y});
        if (news.won) return true;
    }
    return false;
}

std::string world_key(const PlayState& world) {
    std::string key(world.defused.begin(), world.defused.end());
    key.push_back(static_cast<char>(world.carrying));
    key.push_back(static_cast<char>(world.hazards.build_site.pieces_placed));
    const std::uint64_t hero = state_key(world.hero, 0);
    key.append(reinterpret_cast<const char*>(&hero), sizeof hero);
    return key;
}

class Search {
  public:
    Search(const ProverLimits& limits, Proof& proof) : limits_(limits), proof_(proof) {}

    bool run(const PlayState& world) {
        if (spent()) return false;
        if (!seen_.insert(world_key(world)).second) return false;
        ++proof_.worlds;
        const std::uint32_t done = defused_count(world);
        if (done > best_) {
            best_ = done;
            best_defused_ = world.defused;
        }
        HeroSearch hero(world, limits_.speed, limits_.jumps, proof_.hero_states);
        // A hero who carries a piece loses it to the next bomb that gives
        // one: such bombs are tried after everything else.
        std::vector<Candidate> later;
        while (const std::optional<Candidate> candidate = hero.next(limits_.hero_states)) {
            if (world.carrying && gives_piece(world, candidate->bomb)) {
                reached_.insert(*candidate->bomb);
                later.push_back(*candidate);
                continue;
            }
            const Outcome outcome = attempt(world, hero, *candidate);
            if (outcome == Outcome::Cleared) return true;
            if (outcome == Outcome::Spent) return false;
        }
        for (const Candidate& candidate : later) {
            const Outcome outcome = attempt(world, hero, candidate);
            if (outcome == Outcome::Cleared) return true;
            if (outcome == Outcome::Spent) return false;
        }
        return false;
    }

    bool spent() const {
        return proof_.worlds >= limits_.worlds || proof_.hero_states >= limits_.hero_states;
    }

    const std::vector<Leg>& route() const { return route_; }
    const std::set<std::uint32_t>& reached() const { return reached_; }
    const std::vector<std::uint8_t>& best_defused() const { return best_defused_; }
    std::uint32_t mismatches() const { return mismatches_; }

  private:
    enum class Outcome : std::uint8_t { Cleared, Failed, Spent };

    static bool gives_piece(const PlayState& world, std::optional<std::uint32_t> bomb) {
        return bomb && std::holds_alternative<bomb::GivesPiece>(world.level.def.bombs[*bomb].kind);
    }

    // Plays the leg to the candidate and searches on from where it leads.
    Outcome attempt(const PlayState& world, const HeroSearch& hero, const Candidate& candidate) {
        Leg leg;
        leg.controls = hero.controls_to(candidate.node);
        // The site takes the piece at the start of the next tick.
        if (!candidate.bomb) leg.controls.push_back(Controls{});
        if (candidate.bomb) reached_.insert(*candidate.bomb);
        std::optional<PlayState> next = play_leg(world, leg, candidate, limits_.speed);
        if (!next) {
            ++mismatches_;
            return Outcome::Failed;
        }
        if (candidate.bomb && all_needed_done(*next)) {
            if (finish_level(*next, leg, limits_.speed)) {
                route_.push_back(std::move(leg));
                return Outcome::Cleared;
            }
            return Outcome::Failed;
        }
        route_.push_back(std::move(leg));
        if (run(*next)) return Outcome::Cleared;
        route_.pop_back();
        return spent() ? Outcome::Spent : Outcome::Failed;
    }

    const ProverLimits& limits_;
    Proof& proof_;
    std::set<std::string> seen_;
    std::vector<Leg> route_;
    std::set<std::uint32_t> reached_;
    std::uint32_t best_ = 0;
    std::vector<std::uint8_t> best_defused_;
    std::uint32_t mismatches_ = 0;
};

}  // namespace

PlayState proof_world(const ProofLevel& ready) {
    std::uint64_t rng = SEED;
    PlayState world = start_play(ready.level, {}, nullptr, rng);
    world.god_mode = true;
    if (ready.kind == ProofKind::AfterStairs) {
        const std::vector<StairDef>& stairs = ready.level.def.stairs;
        const std::size_t built = std::min<std::size_t>(ready.stairs.value_or(0xFF), stairs.size());
        std::vector<TerrainEdit> edits = world.terrain.log;
        for (std::size_t n = 0; n < built; ++n) {
            const StairDef& stair = stairs[n];
            edits.push_back(
                PieceEdit{Piece{PieceKind::NoWalkway, stair.x, stair.y, 8, 0, stair.count}});
            edits.push_back(
                PieceEdit{Piece{PieceKind::Walkway, stair.x, stair.y + 2, 8, 0, stair.count}});
        }
        rebuild_terrain(world, std::move(edits));
        world.hazards.foes.stairs_built = static_cast<std::uint8_t>(built);
    }
    return world;
}

namespace {

std::string place_text(const BombDef& bomb) {
    return "(" + std::to_string(bomb.x) + ", " + std::to_string(bomb.y) + ")";
}

}  // namespace

Reach reach(const PlayState& world, bool jumps, std::uint8_t speed) {
    std::uint64_t visited = 0;
    HeroSearch search(world, speed, jumps, visited);
    Reach result;
    std::set<std::uint32_t> touched;
    while (const std::optional<Candidate> candidate = search.next(UINT64_MAX)) {
        if (candidate->bomb && touched.insert(*candidate->bomb).second) {
            result.bombs.push_back(*candidate->bomb);
        }
    }
    result.heroes.reserve(search.states());
    for (std::size_t n = 0; n < search.states(); ++n) result.heroes.push_back(search.hero_of(n));
    return result;
}

std::variant<ProofLevel, std::string> proof_level(const LevelEntry& entry) {
    std::variant<CompiledLevel, std::string> compiled = compile(entry);
    if (const auto* message = std::get_if<std::string>(&compiled)) return *message;
    return proof_level(std::move(std::get<CompiledLevel>(compiled)));
}

ProofLevel proof_level(CompiledLevel compiled) {
    ProofLevel ready{std::move(compiled), ProofKind::Cleared, std::nullopt};
    CompiledLevel& level = ready.level;
    LevelDef& def = level.def;
    // The hazards, the darts and the foes go; what the hero stands on, rides,
    // carries or fires stays, so the jump key still fires on weapon levels.
    // Each family's row in play/families.cpp says which it is. Two families
    // change what the proof stands for, so they are read before they go.
    level.darts = 0;
    if (def.foes && def.foes->kind == FoeKind::Dragons && !def.stairs.empty()) {
        ready.kind = ProofKind::AfterStairs;
    }
    // Every place shown at once, a plain bomb to be taken on each.
    if (def.running_bombs) ready.kind = ProofKind::Places;
    leave_families_out_of_proof(def);
    return ready;
}

Proof prove(const LevelEntry& entry, const ProverLimits& limits) {
    std::variant<ProofLevel, std::string> ready = proof_level(entry);
    if (const auto* message = std::get_if<std::string>(&ready)) {
        Proof proof;
        proof.name = entry.name;
        proof.message = *message;
        return proof;
    }
    return prove(std::get<ProofLevel>(ready), limits);
}

Proof prove(const ProofLevel& level, const ProverLimits& limits) {
    Proof proof;
    proof.name = level.level.name;
    proof.kind = level.kind;
    const PlayState world = proof_world(level);

    Search search(limits, proof);
    proof.cleared = search.run(world);
    if (proof.cleared) {
        for (const Leg& leg : search.route()) {
            if (leg.bomb) {
                proof.order.push_back({*leg.bomb, static_cast<std::uint32_t>(proof.controls.size() +
                                                                             leg.defused_at)});
            }
            proof.controls.insert(proof.controls.end(), leg.controls.begin(), leg.controls.end());
            proof.trail.insert(proof.trail.end(), leg.trail.begin(), leg.trail.end());
        }
        proof.ticks = static_cast<std::uint32_t>(proof.controls.size());
        return proof;
    }

    const std::vector<BombDef>& bombs = level.level.def.bombs;
    std::string never;
    std::string left;
    for (std::uint32_t i = 0; i < bombs.size(); ++i) {
        if (std::holds_alternative<bomb::Bonus>(bombs[i].kind) ||
            std::holds_alternative<bomb::Prize>(bombs[i].kind)) {
            if (level.level.def.goal) continue;  // extras: not needed
        }
        const std::string text = " " + std::to_string(i) + " " + place_text(bombs[i]);
        if (!search.reached().contains(i)) never += text;
        const std::vector<std::uint8_t>& best = search.best_defused();
        if (best.empty() || best[i] == 0) left += text;
    }
    proof.message = level.level.name + ": no route clears it";
    if (!never.empty()) proof.message += "; bombs never reached:" + never;
    if (!left.empty()) proof.message += "; bombs left by the best order found:" + left;
    if (proof.worlds >= limits.worlds || proof.hero_states >= limits.hero_states) {
        proof.message += " (search limit reached)";
    }
    for (std::uint32_t i = 0; i < bombs.size(); ++i) {
        if (!search.reached().contains(i)) proof.unreached.push_back(i);
    }
    return proof;
}

bool replay_wins(const LevelEntry& entry, const std::vector<Controls>& controls,
                 std::uint8_t speed) {
    std::variant<ProofLevel, std::string> ready = proof_level(entry);
    if (!std::holds_alternative<ProofLevel>(ready)) return false;
    return replay_wins(std::get<ProofLevel>(ready), controls, speed);
}

bool replay_wins(const ProofLevel& level, const std::vector<Controls>& controls,
                 std::uint8_t speed) {
    PlayState world = proof_world(level);
    std::uint64_t rng = SEED;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (play_tick(world, controls[i], speed, rng).won) return i + 1 == controls.size();
    }
    return false;
}

std::string proof_row(const Proof& proof) {
    char head[64];
    std::snprintf(head, sizeof head, "%-26s %6u ticks  ", proof.name.c_str(), proof.ticks);
    std::string row = head;
    if (!proof.cleared) return row + "NOT CLEARED: " + proof.message;
    for (std::size_t i = 0; i < proof.order.size(); ++i) {
        if (i > 0) row += ' ';
        row += std::to_string(proof.order[i].bomb);
    }
    return row;
}

}  // namespace zipfoot
