// Level compilation: the rules a playable level keeps, checked in a fixed
// order, and the lists play derives from the definition.
#include "level/compile.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "level/level_table.h"
#include "level/terrain.h"

namespace zipfoot {
namespace {

using Fault = std::optional<std::string>;

// Each overload turns a number into its decimal text for the refusal messages, so callers can mix
// signed, unsigned and byte-sized fields without casting.
std::string text(std::int64_t n) {
    return std::to_string(n);
}
std::string text(std::uint64_t n) {
    return std::to_string(n);
}
std::string text(std::int32_t n) {
    return std::to_string(n);
}
// std::to_string has no byte overload, so the uint8_t promotes to int and prints as a number (7
// gives "7") rather than as a character.
std::string text(std::uint8_t n) {
    return std::to_string(n);
}
// Formats a place as "(x, y)"; for example 8 and 130 give "(8, 130)".
std::string text(std::int64_t x, std::int64_t y) {
    return "(" + text(x) + ", " + text(y) + ")";
}
std::string text(Point p) {
    return text(std::int64_t{p.x}, std::int64_t{p.y});
}

// Joins the points with ", " inside brackets, giving "[(192, 86), (224, 102)]"; an empty list
// gives "[]".
std::string text(const std::vector<Point>& points) {
    std::string out = "[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ", ";
        out += text(points[i]);
    }
    return out + "]";
}

// Works for negative values too, since in C++ -3 % 2 is -1, which is still nonzero.
bool odd(std::int64_t n) {
    return n % 2 != 0;
}

// Calls f(x, y) for every unit of a piece, in order.
void for_each_unit(const Piece& piece, const std::function<void(std::int64_t, std::int64_t)>& f) {
    // Unit i sits at (x + i*dx, y + i*dy). A Walkway at x 8 with dx 8 and count 38 visits x 8, 16,
    // ..., 304 on one row. A count of 0 or less makes no calls.
    for (std::int64_t i = 0; i < piece.count; ++i)
        f(piece.x + i * piece.dx, piece.y + i * piece.dy);
}

// The build site's pieces as one piece: unit n is the n-th piece put down.
Piece site_piece(const BuildSite& site) {
    // The trailing field is left at 0. Because the step and count come from the site, columns()
    // and grid() treat every unit the site can ever hold like units of a drawn piece.
    return {site.kind, site.first.x, site.first.y, site.step.x, site.step.y, site.count, 0};
}

// Every piece that can ever be drawn: the level's, every bomb's changes and
// the build site's.
void for_each_piece(const LevelDef& def, const std::function<void(const Piece&)>& f) {
    // The order is fixed: the level's own pieces, then each bomb's changes in bomb order, then the
    // build site. listed_slide_columns depends on this order to pair ropes with their listed
    // columns.
    for (const Piece& piece : def.pieces) f(piece);
    for (const BombDef& bomb : def.bombs) {
        for (const Piece& piece : bomb.changes) f(piece);
    }
    if (def.build_site) f(site_piece(*def.build_site));
}

using Family = RobotFamily;

// Both tests are false when the level has no foes at all.
bool gunmen(const LevelDef& def) {
    return def.foes && def.foes->kind == FoeKind::Gunmen;
}
bool dragons(const LevelDef& def) {
    return def.foes && def.foes->kind == FoeKind::Dragons;
}

// Seven sprites are left beside the hero's; gunmen take his slot as well.
std::uint64_t sprite_limit(const LevelDef& def) {
    // The limit counts sprites beside the hero's, so every sprite-using rule compares total_
    // against 7, or against 8 for gunmen.
    return gunmen(def) ? 8 : 7;
}

// Every sprite the level keeps in play at once beside the hero's.
std::uint64_t sprites_in_all(const LevelDef& def, std::uint8_t darts) {
    // Starts from the darts, then adds the sprites of each group the level uses. Gunmen are
    // counted twice, once as robots and again for their bullets, plus 1 for the stray. With 3
    // gunmen, 1 dart and a 1-bullet gun, the total is 1 + 3 + 1 + 3 + 1 = 9, over the limit of 8.
    std::uint64_t n = darts;
    if (def.fliers) n += def.fliers->places.size();
    if (def.falling_bombs) n += def.falling_bombs->count;
    if (def.hail) n += *def.hail;
    n += def.robots.size();
    if (def.weapon) n += def.weapon->bullets;  // a spear is the weapon's one bullet
    if (def.saucers) n += def.saucers->count;
    if (def.sparks) n += def.sparks->count;
    if (def.clones) n += *def.clones;
    if (def.movers) n += def.movers->movers.size();
    if (def.running_bombs) n += def.running_bombs->runners;
    if (def.bomb_sprites) n += def.bomb_sprites->shown();
    if (gunmen(def)) n += def.robots.size() + 1;            // their bullets and the stray
    if (def.burning) n += 1;                                // the flame
    if (def.bonus_round && def.bonus_round->round) n += 1;  // the circling box
    return n;
}

// One name per optional sprite group, so a rule can ask other_sprites whether anything besides its
// own group is present.
enum class Group {
    Fliers,
    Falling,
    Hail,
    Robots,
    Weapon,
    Saucers,
    Sparks,
    Clones,
    Movers,
    RunningBombs,
    BombSprites
};

// Whether any sprite group other than `self` is in use (darts aside).
bool other_sprites(const LevelDef& def, Group self) {
    // Darts, the flame, the circling box and the gunmen's extras are not listed here, so they
    // never make another group count as present.
    const std::pair<Group, bool> groups[] = {
        {Group::Fliers, def.fliers.has_value()},
        {Group::Falling, def.falling_bombs.has_value()},
        {Group::Hail, def.hail.has_value()},
        {Group::Robots, !def.robots.empty()},
        {Group::Weapon, def.weapon.has_value()},
        {Group::Saucers, def.saucers.has_value()},
        {Group::Sparks, def.sparks.has_value()},
        {Group::Clones, def.clones.has_value()},
        {Group::Movers, def.movers.has_value()},
        {Group::RunningBombs, def.running_bombs.has_value()},
        {Group::BombSprites, def.bomb_sprites.has_value()},
    };
    // Stops at the first present group that is not `self`; the order of the table does not change
    // the answer.
    for (auto [group, used] : groups) {
        if (group != self && used) return true;
    }
    return false;
}

class Checker {
  public:
    // total_ and limit_ are worked out once here. Every rule that calls within_budget shares these
    // two values.
    Checker(const LevelDef& def, std::uint8_t darts)
        : def_(def), darts_(darts), total_(sprites_in_all(def, darts)), limit_(sprite_limit(def)) {}

    // The rules in their order: the groups, then the bombs and pieces.
    Fault run() const {
        // Only the first failing rule's message is returned, so a level that breaks several rules
        // reports the earliest in this list. The general budget check comes after every group
        // rule, so group-specific messages win over it. The bomb, grid and dropped-piece rules
        // come last.
        const std::function<Fault()> checks[] = {
            [this] { return running_bombs(); },  [this] { return movers(); },
            [this] { return sparks(); },         [this] { return clones(); },
            [this] { return hail(); },           [this] { return burning(); },
            [this] { return falling_bombs(); },  [this] { return fliers(); },
            [this] { return weapon(); },         [this] { return foes_and_stairs(); },
            [this] { return saucers(); },        [this] { return bomb_sprites(); },
            [this] { return hunt_graph(); },     [this] { return robots(); },
            [this] { return patrol(); },         [this] { return barrels(); },
            [this] { return bonus_round(); },    [this] { return budget(); },
            [this] { return bombs(); },          [this] { return grid(); },
            [this] { return dropped_pieces(); },
        };
        // Each check returns either nothing or a message, and the loop ends at the first message.
        for (const auto& check : checks) {
            if (Fault fault = check()) return fault;
        }
        return std::nullopt;
    }

  private:
    const LevelDef& def_;
    std::uint8_t darts_;
    std::uint64_t total_;
    std::uint64_t limit_;

    // This is the shared sprite test used by most group rules; budget() applies it to every level
    // regardless.
    bool within_budget() const { return total_ <= limit_; }

    Fault running_bombs() const {
        if (!def_.running_bombs) return std::nullopt;
        const RunningBombs& running = *def_.running_bombs;
        // The level's bombs are the places the running bombs can occupy.
        const std::size_t places = def_.bombs.size();
        const bool plain = std::all_of(def_.bombs.begin(), def_.bombs.end(), [](const BombDef& b) {
            return std::holds_alternative<bomb::Plain>(b.kind);
        });
        // The count must be between 1 and the number of bombs. There may be at most 32 places,
        // every bomb must be bomb::Plain, and the level may not set a goal. With 8 places, a count
        // of 9 is refused, and so is a count of 0.
        if (running.count < 1 || running.count > places || places > 32 || !plain || def_.goal) {
            return text(running.count) + " running bombs on " + text(std::uint64_t{places}) +
                   " places (1 to all, at most 32 plain places, no goal)";
        }
        // Every place must have x on a multiple of 4 and an even y. It must also leave 8 pixels
        // across and 6 down inside the play area. The sign test catches negative x, since a
        // negative multiple of 4 would still pass the modulus test.
        for (const BombDef& b : def_.bombs) {
            if (b.x % 4 != 0 || odd(b.y) || b.x < 0 || b.x > PLAY_WIDTH - 8 || b.y < 0 ||
                b.y > PLAY_HEIGHT - 6) {
                return "a running bomb's place at " + text(b.x, b.y) +
                       ": x a multiple of 4, y even, in the play area";
            }
        }
        return std::nullopt;
    }

    // A bouncing mover heads for the turn line ahead of it, which it must meet
    // exactly, and then for the other.
    static bool bounces(std::int64_t step, std::int64_t from, std::array<std::int32_t, 2> lines) {
        // A zero step means no motion on that axis, so it always passes. Otherwise both turn lines
        // must differ and be a whole number of steps apart. The line ahead must also be a positive
        // whole number of steps away. With step 2, from 10 and lines {30, 4}, the distance of 20
        // is 10 steps and the gap of 26 divides by 2, so it passes. With step -3, the line ahead
        // is 4, which is 2 steps away, but 26 % -3 is 2, so it fails.
        if (step == 0) return true;
        const std::int64_t low = std::min(lines[0], lines[1]);
        const std::int64_t high = std::max(lines[0], lines[1]);
        const std::int64_t ahead = step > 0 ? high : low;
        const std::int64_t distance = ahead - from;
        return low < high && distance % step == 0 && distance / step > 0 &&
               (high - low) % step == 0;
    }

    Fault movers() const {
        if (!def_.movers) return std::nullopt;
        const MoverSet& set = *def_.movers;
        // Movers need at least one mover, the shared budget, and no other sprite group in the
        // level.
        bool ok = !set.movers.empty() && within_budget() && !other_sprites(def_, Group::Movers);
        // A path needs at least one leg, every leg of at least 1 step, and each mover's start_leg
        // must index an existing leg.
        if (const auto* path = std::get_if<MoverPath>(&set.motion)) {
            ok = ok && !path->legs.empty() &&
                 std::all_of(path->legs.begin(), path->legs.end(),
                             [](const MoverLeg& leg) { return leg.steps >= 1; }) &&
                 std::all_of(set.movers.begin(), set.movers.end(),
                             [&](const MoverDef& m) { return m.start_leg < path->legs.size(); });
        } else if (const auto* bounce = std::get_if<MoverBounce>(&set.motion); ok && bounce) {
            ok = bounces(bounce->step.x, set.movers.back().x, bounce->turn_x) &&
                 bounces(bounce->step.y, set.movers.front().y, bounce->turn_y);
        }
        if (ok) return std::nullopt;
        // One message covers every way the mover rules can fail.
        return "movers on sprites after the " + text(darts_) +
               " darts, on a path of legs of 1 step or more (each reading one) or bouncing "
               "between turns they reach, and no other sprites";
    }

    Fault sparks() const {
        if (!def_.sparks) return std::nullopt;
        const SparkSet& sparks = *def_.sparks;
        // Sparks must number at least one, step every 1 or more frames, and freeze for 1 or more.
        // They must fit the budget and be the only sprite group.
        if (sparks.count >= 1 && sparks.step_every >= 1 && sparks.freeze >= 1 && within_budget() &&
            !other_sprites(def_, Group::Sparks)) {
            return std::nullopt;
        }
        return text(sparks.count) + " sparks with " + text(darts_) +
               " darts (1 or more, 7 sprites in all, a step every 1 or more frames, a freeze "
               "of 1 or more, no other sprites)";
    }

    Fault clones() const {
        if (!def_.clones) return std::nullopt;
        // Like sparks, clones must be the only sprite group and fit the shared budget.
        if (*def_.clones >= 1 && within_budget() && !other_sprites(def_, Group::Clones)) {
            return std::nullopt;
        }
        return text(*def_.clones) + " clones with " + text(darts_) +
               " darts (1 or more, 7 sprites in all, no other sprites)";
    }

    Fault hail() const {
        if (!def_.hail) return std::nullopt;
        // Hail is less strict than sparks or clones: it excludes only falling bombs, the gun and
        // saucers, and may share the sprites with other groups.
        if (*def_.hail >= 1 && within_budget() && !def_.falling_bombs && !def_.weapon &&
            !def_.saucers) {
            return std::nullopt;
        }
        return text(*def_.hail) + " hailstones with " + text(darts_) +
               " darts (1 or more, 7 sprites in all, no falling bombs, gun or saucers)";
    }

    Fault burning() const {
        // Burning floors depend on jumps, and a weapon takes the jump's place, so a level may not
        // have both.
        if (def_.burning && def_.weapon) {
            return std::string("floors that burn with jumps, and a gun in place of the jump");
        }
        return std::nullopt;
    }

    Fault falling_bombs() const {
        if (!def_.falling_bombs) return std::nullopt;
        const std::uint8_t count = def_.falling_bombs->count;
        // There is no budget test here; budget() catches a count that overflows the sprites.
        if (count >= 1 && count <= 7) return std::nullopt;
        return text(count) + " falling bombs (1-7, or None)";
    }

    Fault fliers() const {
        if (!def_.fliers) return std::nullopt;
        const Fliers& fliers = *def_.fliers;
        const auto* hanging = std::get_if<flier::Hanging>(&fliers.set.state);
        // A Roosting set needs only places and the budget. A Hanging set must also wake every 1 or
        // more bombs.
        if (!fliers.places.empty() && within_budget() && (!hanging || hanging->wake_every >= 1)) {
            return std::nullopt;
        }
        return text(std::uint64_t{fliers.places.size()}) + " bats (" +
               (hanging ? "Hanging" : "Roosting") + ") with " + text(darts_) +
               " darts (1 or more, 7 sprites in all, waking every 1 bomb or more)";
    }

    Fault weapon() const {
        if (!def_.weapon) return std::nullopt;
        const WeaponDef& weapon = *def_.weapon;
        // Any gun needs 1 to 7 bullets and a rightward step above 0.
        bool ok = weapon.bullets >= 1 && weapon.bullets <= 7 && weapon.step.x > 0;
        if (def_.spear_arc.empty()) {
            // With no spear arc, the weapon is a gun and also needs a positive y step.
            ok = ok && weapon.step.y > 0;
        } else {
            // The spear's arc index is a byte, 0 meaning not thrown.
            ok = ok && weapon.bullets == 1 && weapon.step.y == 0 && def_.spear_arc.size() < 256;
        }
        if (ok) return std::nullopt;
        return "a gun of " + text(weapon.bullets) + " bullets stepping " + text(weapon.step) +
               " (1-7 bullets, steps over 0; a spear: one, an arc, no lines)";
    }

    // spear means a weapon that also has an arc.
    Fault foes_and_stairs() const {
        const bool spear = def_.weapon && !def_.spear_arc.empty();
        const std::uint64_t n = def_.robots.size();
        // Dragons need at least one robot, the spear, the budget, no saucers, and a stair every 1
        // or more hits.
        if (dragons(def_)) {
            if (n < 1 || !spear || !within_budget() || def_.saucers || def_.foes->stair_every < 1) {
                return text(n) + " dragons need the spear, 7 sprites in all with " + text(darts_) +
                       " darts, no saucers, and a stair every 1 or more hits";
            }
        } else if (!def_.spear_arc.empty()) {
            return std::string("a spear needs dragons");
        }
        // Gunmen need weapon kind 1 without an arc, the gunmen budget of 8, no saucers and no
        // stairs.
        if (gunmen(def_)) {
            if (n < 1 || !def_.weapon || def_.weapon->kind != 1 || !def_.spear_arc.empty() ||
                !within_budget() || def_.saucers || !def_.stairs.empty()) {
                return text(n) + " gunmen need level 26's gun, 8 sprites in all with " +
                       text(darts_) + " darts, their bullets and the stray, no saucers or stairs";
            }
        }
        // Every stair needs an even x and at least one piece, whatever the foes.
        for (const StairDef& stair : def_.stairs) {
            if (odd(stair.x) || stair.count == 0) {
                return std::string("a stair off the double-wide pixel grid or of no pieces");
            }
        }
        return std::nullopt;
    }

    Fault saucers() const {
        if (!def_.saucers) return std::nullopt;
        // The saucers' own rule checks only that there is one or more and that the budget holds.
        // The message reports the weapon's bullet count, or 0 without a weapon.
        if (def_.saucers->count >= 1 && within_budget()) return std::nullopt;
        const std::uint8_t bullets = def_.weapon ? def_.weapon->bullets : 0;
        return text(def_.saucers->count) + " saucers with " + text(bullets) +
               " bullets (1 or more, 7 sprites in all)";
    }

    Fault bomb_sprites() const {
        if (!def_.bomb_sprites) return std::nullopt;
        const BombSpriteSet& set = *def_.bomb_sprites;
        // shown() sets how many bomb sprites there are; door, swing and row-change sprite indices
        // must all fall below it.
        const std::size_t n = set.shown();
        // Row numbers for the door, swing and bar row changes must be below 21.
        constexpr std::uint8_t rows = 21;
        // The points slot must be a sprite slot from 1 to 7, and saucers may not share the level.
        bool ok = n >= 1 && within_budget() && !def_.saucers && set.points_slot >= 1 &&
                  set.points_slot <= 7;
        // The door's rows must run first_row to last_row in order, with last_row under 21.
        if (set.door) {
            ok = ok && set.door->sprite < n && set.door->first_row <= set.door->last_row &&
                 set.door->last_row < rows;
        }
        if (set.swing) {
            // The swing's low row may not exceed its high row, and it must take at least one tick
            // per row.
            ok = ok && set.swing->sprite < n && set.swing->low_row <= set.swing->high_row &&
                 set.swing->high_row < rows && set.swing->ticks_per_row >= 1;
        }
        // Each row change must name an existing bomb and sprite, and rows under 21.
        for (const BarRowChange& change : set.row_changes) {
            ok = ok && change.bomb < def_.bombs.size() && change.sprite < n &&
                 change.from_row < rows && change.to_row < rows;
        }
        if (ok) return std::nullopt;
        return text(std::uint64_t{n}) + " bomb sprites with " + text(darts_) +
               " darts (1 or more, 7 sprites in all, no saucers)";
    }

    // Where a hunt's walk of n steps from a point ends: 4 pixels a step
    // sideways, 2 up or down.
    static std::pair<std::int64_t, std::int64_t> walk_end(std::int64_t x, std::int64_t y,
                                                          std::uint8_t direction,
                                                          std::int64_t steps) {
        // Directions 0 to 3 move y by -2, x by +4, y by +2 and x by -4. From (40, 96), 3 steps in
        // direction 1 end at (52, 96). The direction is not range-checked here, so callers must
        // pass 0 to 3.
        constexpr std::int64_t dx[4] = {0, 4, 0, -4};
        constexpr std::int64_t dy[4] = {-2, 0, 2, 0};
        return {x + dx[direction] * steps, y + dy[direction] * steps};
    }

    // A linear scan over the nodes that compares exact coordinates.
    bool on_node(std::int64_t x, std::int64_t y) const {
        return std::any_of(def_.hunt_graph.nodes.begin(), def_.hunt_graph.nodes.end(),
                           [&](const HuntNode& node) { return node.x == x && node.y == y; });
    }

    Fault hunt_graph() const {
        const HuntGraph& graph = def_.hunt_graph;
        // A level with no nodes or ways skips every hunt rule, including the robot requirements
        // below.
        if (graph.empty()) return std::nullopt;
        auto off_graph = [](std::uint8_t n, std::uint64_t node, std::uint8_t direction) {
            return "a hunt's walk of " + text(n) + " from node " + text(node) + " in direction " +
                   text(direction) + " ends off the graph";
        };
        // Every nonzero length in each of a node's four directions must end exactly on some node.
        // A length of 0 means no walk that way.
        for (std::size_t m = 0; m < graph.nodes.size(); ++m) {
            const HuntNode& node = graph.nodes[m];
            for (std::uint8_t d = 0; d < 4; ++d) {
                const std::uint8_t n = node.lengths[d];
                if (n == 0) continue;
                const auto [x, y] = walk_end(node.x, node.y, d, n);
                if (!on_node(x, y)) return off_graph(n, m, d);
            }
        }
        for (const HuntWay& way : graph.ways) {
            // The node index and direction are checked before they are used. A bad way is reported
            // through the same off-graph message, even when its length is 0.
            if (way.node >= graph.nodes.size() || way.direction > 3) {
                return off_graph(way.length, way.node, way.direction);
            }
            // A zero-length way has no walk end to check.
            if (way.length == 0) continue;
            const HuntNode& node = graph.nodes[way.node];
            const auto [x, y] = walk_end(node.x, node.y, way.direction, way.length);
            if (!on_node(x, y)) return off_graph(way.length, way.node, way.direction);
        }
        // This pass runs only after every way's walk is known to land on a node.
        for (const HuntWay& way : graph.ways) {
            if (way.bomb >= def_.bombs.size()) {
                return std::string("a hunt's way opened by a bomb the level hasn't");
            }
        }
        // Hunting needs robots, the budget, and neither a patrol, dragons nor barrels. Every robot
        // must have no path and start exactly on a node.
        const bool ok = !def_.robots.empty() && within_budget() && !def_.patrol && !dragons(def_) &&
                        !def_.barrels &&
                        std::all_of(def_.robots.begin(), def_.robots.end(), [&](const RobotDef& r) {
                            return r.path.empty() && on_node(r.x, r.y);
                        });
        if (ok) return std::nullopt;
        return text(std::uint64_t{def_.robots.size()}) + " hunting robots with " + text(darts_) +
               " darts (1 or more, 7 sprites in all), no paths, each starting on a node, and not "
               "a patrol, dragons or barrels";
    }

    static bool walks_well(const RobotDef& robot) {
        // An empty path fails here, so later path rules may assume at least one step.
        if (robot.path.empty()) return false;
        return std::all_of(robot.path.begin(), robot.path.end(), [](const PathStep& s) {
            // Any op code above Jump is refused.
            if (s.op > path_op::Jump) return false;
            // A walk needs a of at least 1 and a direction b below WALK_DIRECTIONS.
            return s.op != path_op::Walk || (s.a >= 1 && s.b < WALK_DIRECTIONS);
        });
    }

    // Whether every step of the path leads to a walk whatever the branches
    // and dragon jumps decide, released waits passed over: no loop of jumps
    // alone can hold the robot.
    static bool reaches_walks(const std::vector<PathStep>& path) {
        // Every combination of the branch condition (0 to 3) and the dragon-jump choice (above or
        // not) is tried. A path passes only if, in every case, following successors from each step
        // reaches a Walk. jumps_well has already kept every jump and branch target below length,
        // so next() stays inside the path.
        const std::size_t length = path.size();
        for (std::uint8_t condition = 0; condition < 4; ++condition) {
            for (bool above : {false, true}) {
                auto next = [&](std::size_t i) -> std::size_t {
                    const PathStep& s = path[i];
                    // The last step wraps around to step 0. Waits and any other non-jump op fall
                    // through to the next step.
                    const std::size_t on = (i + 1) % length;
                    switch (s.op) {
                        // A branch goes to b only when its condition a equals the case being
                        // tried; otherwise it moves on.
                        case path_op::Branch: return s.a == condition ? s.b : on;
                        case path_op::DragonJump: return above ? s.a : on;
                        case path_op::Jump: return s.a;
                        default: return on;
                    }
                };
                // 0 unknown, 1 on the current trail, 2 reaches a walk, 3 never does.
                std::vector<std::uint8_t> state(length, 0);
                // trail holds the steps visited by the current walk, so they can all be given its
                // outcome together. The state array keeps results across starts within one case.
                std::vector<std::size_t> trail;
                for (std::size_t start = 0; start < length; ++start) {
                    std::size_t i = start;
                    std::uint8_t outcome = 0;
                    while (outcome == 0) {
                        // Reaching a Walk, or a step already known to reach one, settles the trail
                        // as good.
                        if (path[i].op == path_op::Walk || state[i] == 2) {
                            outcome = 2;
                        } else if (state[i] == 1 || state[i] == 3) {
                            outcome = 3;
                        } else {
                            state[i] = 1;
                            trail.push_back(i);
                            i = next(i);
                        }
                    }
                    for (std::size_t t : trail) state[t] = outcome;
                    trail.clear();
                    // The first step that cannot reach a walk fails the whole path.
                    if (outcome == 3) return false;
                }
            }
        }
        return true;
    }

    bool jumps_well(const RobotDef& robot) const {
        const std::size_t length = robot.path.size();
        // The start step must index the path. Dragons and gunmen also share one restart_step that
        // must fit every robot's path.
        if (robot.start_step >= length) return false;
        if ((dragons(def_) || gunmen(def_)) && def_.foes->restart_step >= length) return false;
        // Jump and DragonJump targets in a, and Branch targets in b, must index the path. A branch
        // condition must be 0 to 3, which the four cases in reaches_walks cover.
        for (const PathStep& s : robot.path) {
            if ((s.op == path_op::Jump || s.op == path_op::DragonJump) && s.a >= length)
                return false;
            if (s.op == path_op::Branch && (s.b >= length || s.a > 3)) return false;
        }
        // This runs last, because reaches_walks indexes the path with the values checked above.
        return reaches_walks(robot.path);
    }

    static bool keeps_family(const RobotDef& robot, Family family) {
        auto uses = [&](std::uint8_t op) {
            return std::any_of(robot.path.begin(), robot.path.end(),
                               [op](const PathStep& s) { return s.op == op; });
        };
        // Each flag is true if any step in the path uses that op.
        const bool waits = uses(path_op::Wait);
        const bool branches = uses(path_op::Branch);
        const bool dragon_jumps = uses(path_op::DragonJump);
        switch (family) {
            // Plain robots are the only family that must wait. Only patrols and plain robots may
            // not branch, but gunmen and patrols may. Dragon jumps are limited to dragons and
            // gunmen.
            case Family::Plain: return waits && !branches && !dragon_jumps;
            case Family::Patrol: return !waits && !dragon_jumps;
            case Family::Dragons: return !waits && !branches;
            case Family::Gunmen: return !waits;
            case Family::Barrels: return !waits && !branches && !dragon_jumps;
            // Hunting robots have no path, so any family rule holds for them.
            case Family::Hunting: return true;
        }
        // This is reached only for a family value outside the listed cases.
        return false;
    }

    Fault robots() const {
        for (const RobotDef& robot : def_.robots) {
            // The even-x rule applies to every robot, hunting ones included, before the family is
            // known.
            if (odd(robot.x)) {
                return "robot at x " + text(robot.x) + " is off the double-wide pixel grid";
            }
        }
        // robot_family picks the single family that all the level's robots are held to.
        const Family family = robot_family(def_);
        if (family == Family::Hunting) return std::nullopt;  // no paths: the hunt rule above
        // Each rule runs over all robots before the next rule starts. A robot whose walk rule
        // fails is therefore reported before any robot whose jump rule fails, and walks_well has
        // already refused empty paths before jumps_well runs.
        for (const RobotDef& robot : def_.robots) {
            if (!walks_well(robot)) {
                return "robot at " + text(robot.x, robot.y) +
                       " has an empty path or a walk of 0 steps";
            }
        }
        for (const RobotDef& robot : def_.robots) {
            if (!jumps_well(robot)) {
                return "robot at " + text(robot.x, robot.y) +
                       " has a jump or entry out of its path, or a loop of jumps with no walk";
            }
        }
        for (const RobotDef& robot : def_.robots) {
            if (!keeps_family(robot, family)) {
                return "robot at " + text(robot.x, robot.y) +
                       ": a patrol's robots, dragons and barrels never wait, and only the first "
                       "two look where the hero is";
            }
        }
        return std::nullopt;
    }

    Fault patrol() const {
        if (!def_.patrol) return std::nullopt;
        // A patrol needs robots to move and a clock of at least 1 frame.
        if (!def_.robots.empty() && def_.patrol->clock >= 1) return std::nullopt;
        return std::string("a patrol needs robots and a clock of 1 or more frames");
    }

    Fault barrels() const {
        if (!def_.barrels) return std::nullopt;
        // Barrels need robots and cannot be combined with a patrol or dragons.
        if (!def_.robots.empty() && !def_.patrol && !dragons(def_)) return std::nullopt;
        return std::string("barrels need robots, and are neither a patrol nor dragons");
    }

    // Play puts the box and the points sign in the sprite slots named here.
    Fault bonus_round() const {
        // Levels without a bonus-round link skip this rule.
        if (!def_.bonus_round) return std::nullopt;
        const BonusRoundLink& link = *def_.bonus_round;
        // Valid sprite slots are 1 to 7, which keeps the hero's slot out of reach. In TOPPING OUT,
        // points_slot 7 is the highest allowed.
        auto slot = [](std::uint8_t s) { return s >= 1 && s <= 7; };
        bool ok = slot(link.box_slot) && slot(link.bomb_sprites.points_slot);
        // Only a round with a circling box needs its path. Each leg must last at least 1 step.
        if (link.round) {
            ok = ok && !link.box_path.empty() &&
                 std::all_of(link.box_path.begin(), link.box_path.end(),
                             [](const MoverLeg& leg) { return leg.steps >= 1; });
        }
        if (ok) return std::nullopt;
        return std::string(
            "a bonus round's box needs a path of legs of 1 step or more, and sprite slots 1-7");
    }

    // Whatever the groups above leave unsaid: play has eight sprite slots.
    Fault budget() const {
        // This catches levels whose groups have no budget test of their own, such as falling bombs
        // or darts alone. The gunmen example above, at 9 against 8, fails here.
        if (within_budget()) return std::nullopt;
        return text(total_) + " sprites in all with " + text(darts_) + " darts (" + text(limit_) +
               " at most)";
    }

    Fault bombs() const {
        const std::size_t count = def_.bombs.size();
        // A level must have at least one bomb.
        if (count == 0) return std::string("no bombs");
        // Zone codes are optional, but when present there must be exactly one per bomb.
        if (def_.zone_codes && def_.zone_codes->size() != count) {
            return "a zone code for each of its " + text(std::uint64_t{count}) + " bombs";
        }
        // A goal of 0, or more than the bomb count, is refused. With 8 bombs, goals 1 to 8 pass.
        if (def_.goal && (*def_.goal < 1 || *def_.goal > count)) {
            return "a goal of " + text(*def_.goal) + " bombs of " + text(std::uint64_t{count}) +
                   " (1 to all, or None)";
        }
        // Bombs that give a piece to carry and a build site must come together: either both are
        // present or neither is.
        const bool gives = std::any_of(def_.bombs.begin(), def_.bombs.end(), [](const BombDef& b) {
            return std::holds_alternative<bomb::GivesPiece>(b.kind);
        });
        if (gives != def_.build_site.has_value()) {
            return std::string(
                "bombs that give a piece to carry need a build site, and a build site needs them");
        }
        return std::nullopt;
    }

    Fault grid() const {
        // Bombs are checked before pieces, so an odd bomb x is the first one reported.
        for (const BombDef& b : def_.bombs) {
            if (odd(b.x)) return "bomb at x " + text(b.x) + " is off the double-wide pixel grid";
        }
        Fault fault;
        for_each_piece(def_, [&](const Piece& piece) {
            // A piece with an even x and an even dx has all its units on even columns, so it is
            // skipped. Once a message is set, later pieces are ignored.
            if (fault || (!odd(piece.x) && !odd(piece.dx))) return;
            // With an even x and an odd dx, the second unit is the first odd one. For x 8 and dx
            // 3, the reported x is 11.
            const std::int64_t x =
                odd(piece.x) ? std::int64_t{piece.x} : std::int64_t{piece.x} + piece.dx;
            fault = std::string(piece_kind_name(piece.kind)) + " at x " + text(x) +
                    " is off the double-wide pixel grid";
        });
        if (fault) return fault;
        // Only eight treasure pictures exist.
        for_each_piece(def_, [&](const Piece& piece) {
            if (fault || piece.kind != PieceKind::Treasure || piece.picture < TREASURE_PICTURES)
                return;
            fault = "treasure picture " + text(piece.picture) + " at " + text(piece.x, piece.y) +
                    " is not one of the eight (0-7)";
        });
        // The burn mark picture is checked only when the burn leaves a treasure.
        if (!fault && def_.burning && def_.burning->burn_kind == PieceKind::Treasure &&
            def_.burning->burn_picture >= TREASURE_PICTURES) {
            fault = "treasure picture " + text(def_.burning->burn_picture) +
                    " for the burn mark is not one of the eight (0-7)";
        }
        return fault;
    }

    // Only bomb::DropsPiece bombs are examined.
    Fault dropped_pieces() const {
        for (const BombDef& b : def_.bombs) {
            const auto* drops = std::get_if<bomb::DropsPiece>(&b.kind);
            if (!drops) continue;
            const Point from = drops->from;
            // The drop point needs x on a multiple of 8, leaving 8 pixels inside the play width,
            // and y from 0 to 175.
            if (from.x % 8 != 0 || from.x < 0 || from.x > PLAY_WIDTH - 8 || from.y < 0 ||
                from.y > 175) {
                return "the bomb at " + text(b.x, b.y) + " drops a piece from " + text(from) +
                       ": x a multiple of 8, in the play area, y 0-175";
            }
        }
        return std::nullopt;
    }
};

std::uint64_t place_key(std::int64_t x, std::int64_t y) {
    // x goes in the high 32 bits and y's low 32 bits are mixed in, so (8, 130) becomes 8 << 32 |
    // 130. Far-off or negative places can share a key, which is why callers compare exact
    // coordinates after lookup.
    return (static_cast<std::uint64_t>(x) << 32) ^ static_cast<std::uint64_t>(y & 0xFFFFFFFF);
}

// Marks the bombs that Bomb changes reveal; every ring must fall on another
// bomb's place, and every hidden bomb must be revealed by another bomb.
Fault find_hidden(const LevelDef& def, std::vector<bool>& hidden) {
    // The multimap keeps every bomb at a place, including bombs that share one.
    std::unordered_multimap<std::uint64_t, std::size_t> places;
    for (std::size_t j = 0; j < def.bombs.size(); ++j) {
        places.emplace(place_key(def.bombs[j].x, def.bombs[j].y), j);
    }
    // hidden is sized to the bombs before any check, so it has one entry per bomb even when a
    // refusal is returned.
    hidden.assign(def.bombs.size(), false);
    std::vector<bool> revealed(def.bombs.size(), false);
    for (std::size_t i = 0; i < def.bombs.size(); ++i) {
        const BombDef& bomb = def.bombs[i];
        for (const Piece& piece : bomb.changes) {
            // Only Bomb pieces among a bomb's changes draw rings; other changes, such as a
            // NoWalkway gap, are ignored here.
            if (piece.kind != PieceKind::Bomb) continue;
            Fault fault;
            for_each_unit(piece, [&](std::int64_t x, std::int64_t y) {
                if (fault) return;
                const auto [first, last] = places.equal_range(place_key(x, y));
                bool other = false;
                for (auto it = first; it != last; ++it) {
                    const std::size_t j = it->second;
                    // This skips key matches that are not the exact place.
                    if (def.bombs[j].x != x || def.bombs[j].y != y) continue;
                    // Every bomb at the ring's place becomes hidden, even the bomb drawing it.
                    // Only a different bomb counts as revealing it, so a bomb that rings its own
                    // place needs another bomb to reveal it.
                    hidden[j] = true;
                    if (j != i) {
                        revealed[j] = true;
                        other = true;
                    }
                }
                // Each unit of a ring must land on at least one other bomb. Only the first unit
                // that fails is reported.
                if (!other) {
                    fault = "the bomb at " + text(bomb.x, bomb.y) + " draws a ring at " +
                            text(x, y) + ", where no other bomb is";
                }
            });
            if (fault) return fault;
        }
    }
    // A bomb marked hidden that no other bomb's ring reveals is refused. Bombs that no ring
    // touches stay visible.
    for (std::size_t j = 0; j < def.bombs.size(); ++j) {
        if (hidden[j] && !revealed[j]) {
            return "the hidden bomb at " + text(def.bombs[j].x, def.bombs[j].y) + " is never drawn";
        }
    }
    return std::nullopt;
}

// A level that lists its own slide columns lists one per down-rope, in the
// order the ropes come, each a multiple of 4 within 4 pixels of its rope.
Fault listed_slide_columns(const LevelDef& def) {
    // An empty list means the level lists no slide columns of its own, so there is nothing to
    // match.
    if (def.slide_columns.empty()) return std::nullopt;
    std::vector<Point> ropes;
    // Each DownRope piece adds only its first unit's place, so one rope is one entry however many
    // units it has. The order is for_each_piece's order.
    for_each_piece(def, [&](const Piece& piece) {
        if (piece.kind == PieceKind::DownRope) ropes.push_back({piece.x, piece.y});
    });
    bool ok = def.slide_columns.size() == ropes.size();
    for (std::size_t i = 0; ok && i < ropes.size(); ++i) {
        const std::int64_t column = def.slide_columns[i].x;
        // Pairing is by position in the lists. A rope at x 192 accepts columns 188, 192 or 196,
        // but not 190, which is not a multiple of 4.
        ok = column % 4 == 0 && std::abs(column - std::int64_t{ropes[i].x}) <= 4;
    }
    if (ok) return std::nullopt;
    return "slide columns " + text(def.slide_columns) + " for the down-ropes at " + text(ropes) +
           " (one each, a multiple of 4, within 4 px)";
}

// The columns of every unit of a kind, from every source, shifted by `f`;
// sorted, without repeats.
std::vector<std::int32_t> columns(const LevelDef& def, PieceKind kind,
                                  std::int64_t (*f)(std::int64_t)) {
    // Every unit of every matching piece is mapped through f. Values outside the int32 range are
    // dropped.
    std::vector<std::int32_t> result;
    for_each_piece(def, [&](const Piece& piece) {
        if (piece.kind != kind) return;
        for_each_unit(piece, [&](std::int64_t x, std::int64_t) {
            const std::int64_t column = f(x);
            if (column >= std::numeric_limits<std::int32_t>::min() &&
                column <= std::numeric_limits<std::int32_t>::max()) {
                result.push_back(static_cast<std::int32_t>(column));
            }
        });
    });
    // Sorting before std::unique is needed, since unique removes only adjacent repeats.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

}  // namespace

std::variant<CompiledLevel, std::string> compile(const LevelEntry& entry) {
    const LevelDef* def = entry.def();
    // An entry that has no definition is refused before any rule runs.
    if (def == nullptr) return entry.name + ": no definition";
    auto refuse = [&entry](const std::string& fault) { return entry.name + ": " + fault; };

    // The order is fixed: the Checker rules, then the hidden-bomb rings, then the listed slide
    // columns. find_hidden fills level.hidden directly.
    if (Fault fault = Checker(*def, entry.darts).run()) return refuse(*fault);
    CompiledLevel level;
    if (Fault fault = find_hidden(*def, level.hidden)) return refuse(*fault);
    if (Fault fault = listed_slide_columns(*def)) return refuse(*fault);

    level.name = entry.name;
    level.def = *def;
    // The start point is shifted by (+4, -12); TOPPING OUT's start of (64, 176) gives (68, 164).
    level.start_pos = {static_cast<std::int32_t>(std::int64_t{def->start.x} + 4),
                       static_cast<std::int32_t>(std::int64_t{def->start.y} - 12)};
    level.slide_columns = columns(*def, PieceKind::DownRope, [](std::int64_t x) {
        // Rounds down to a multiple of 4. x = 194 gives 192, and x = -3 gives -3 - 1 = -4, where
        // plain truncation would give 0.
        return x - (((x % 4) + 4) % 4);  // rounded down, negative x too
    });
    // Each ladder unit's column is its x plus 4, so a ladder at 40 gives 44.
    level.ladder_columns = columns(*def, PieceKind::Ladder, [](std::int64_t x) { return x + 4; });
    level.blocks = entry.blocks;
    level.darts = entry.darts;
    level.colors = entry.colors;
    // Custom levels bring their own background and their bomb and rope colours.
    if (const CustomLevel* custom = entry.source.custom()) {
        level.background = custom->background;
        level.bomb_colour = custom->bomb_colour;
        level.uprope_colour = custom->uprope_colour;
        level.downrope_colour = custom->downrope_colour;
    } else {
        level.background = BUILTIN_BACKGROUND;
        level.bomb_colour = BUILTIN_BOMB_COLOUR;
        // Built-in entries carry the up-rope and down-rope colours in colors[0] and colors[1], as
        // entry_of fills them.
        level.uprope_colour = entry.colors[0];
        level.downrope_colour = entry.colors[1];
    }
    return level;
}

}  // namespace zipfoot
