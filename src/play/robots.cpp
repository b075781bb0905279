// The path language and the robot families that read paths.
#include "play/robots.h"

#include "art/sprite_art.h"
#include "play/foes.h"
#include "play/hunt.h"
#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

std::uint16_t next_step(std::uint16_t step, std::size_t length) {
    return static_cast<std::uint16_t>((step + 1u) % length);
}

// The animation bit of the families that walk on ticks: a bit of the hero's
// step counter.
std::uint8_t hero_anim_bit(const PlayState& state) {
    // Bit 1 of the hero's step counter, so it changes every second count: anim 0 and 1 give 0, 2
    // and 3 give 1.
    return static_cast<std::uint8_t>((state.hero.anim >> 1) & 1);
}

// A robot whose def index lies past the level's robot list gets an empty path. step_robot then
// stands it facing 0 unless a walk is already under way.
std::span<const PathStep> path_of(const PlayState& state, const Robot& robot) {
    const std::vector<RobotDef>& defs = state.level.def.robots;
    if (robot.def >= defs.size()) return {};
    return defs[robot.def].path;
}

// Robots walk while the hero lives or dies, and stop once his death has run
// its course.
bool robots_move(const PlayState& state) {
    return !death_finished(state.hero);
}

void move_plain(PlayState& state, PlayEvents& events) {
    const RobotOrders orders{.release = state.hazards.robots.release_waits,
                             .anim = hero_anim_bit(state)};
    // Clearing the flag once the orders are built means a release passes waits for this one update
    // only. Every robot in the list gets the same orders.
    state.hazards.robots.release_waits = false;
    bool began = false;
    for (Robot& robot : state.hazards.robots.list) {
        // step_robot is called before the ||, so every robot is updated even after one has begun a
        // walk. The frame pushes one RobotWalks however many robots began.
        began = step_robot(robot, path_of(state, robot), orders).began_walk || began;
    }
    if (began) events.push(EventCode::RobotWalks);
}

void move_barrels(PlayState& state, PlayEvents& events) {
    const BarrelDef& barrels = *state.level.def.barrels;
    const RobotOrders orders{.anim = hero_anim_bit(state)};
    for (Robot& robot : state.hazards.robots.list) {
        // The throwing look lasts only the frame a walk begins; any other frame, including a held
        // one, shows the carrying look. Each robot that begins a walk pushes its own BarrelThrown.
        if (step_robot(robot, path_of(state, robot), orders).began_walk) {
            robot.look = barrels.throwing_look;
            events.push(EventCode::BarrelThrown);
        } else {
            robot.look = barrels.carrying_look;
        }
    }
}

// Dragons read their paths only at or below the hero's row; above it a walk
// goes on to its end and the dragon then stands.
void move_dragons(PlayState& state) {
    // The same +52 used in hero_quadrant. Robots are compared by robot.y + SPRITE_DY, so both
    // sides are in sprite rows and a larger value is lower on screen.
    const std::int32_t hero_row = state.hero.y + 52;
    for (Robot& robot : state.hazards.robots.list) {
        const RobotOrders orders{.dragon_row = hero_row,
                                 .may_read = robot.y + SPRITE_DY >= hero_row,
                                 .anim = hero_anim_bit(state)};
        // dragon_row is also passed so that DragonJump steps can test it against the robot's row.
        step_robot(robot, path_of(state, robot), orders);
    }
}

void move_gunmen(PlayState& state, PlayEvents& events) {
    const RobotOrders orders{
        .condition = hero_quadrant(state.hero.x, state.hero.y, reference_point(state)),
        .anim = hero_anim_bit(state)};
    for (Robot& robot : state.hazards.robots.list) step_robot(robot, path_of(state, robot), orders);
    // The gunmen shoot only after every gunman has moved this frame.
    gunmen_shoot(state, events);
}

}  // namespace

void take_walk_step(Robot& robot) {
    // A dir outside the table ends the walk without moving the robot.
    if (robot.dir >= WALK_DIRECTIONS) {
        robot.dir = NO_WALK;
        return;
    }
    const WalkStep& walk = WALK_STEPS[robot.dir];
    robot.x += walk.dx;
    robot.y += walk.dy;
    robot.facing = walk.facing;
    // The walk ends on the step taken with left at 1 or 0. With left 3, steps are taken at 3, 2
    // and 1, so three steps. With left 0 there is one step, and the wrap to 255 goes unused
    // because a new Walk sets left again.
    if (robot.left < 2) robot.dir = NO_WALK;
    robot.left = static_cast<std::uint8_t>(robot.left - 1);
}

RobotMoved step_robot(Robot& robot, std::span<const PathStep> path, const RobotOrders& orders) {
    RobotMoved moved;
    // anim and visible are set on every update, including one where the robot holds.
    robot.anim = orders.anim;
    robot.visible = true;
    if (robot.dir == NO_WALK) {
        if (!orders.may_read || path.empty()) {
            robot.facing = 0;
            return moved;
        }
        const std::size_t length = path.size();
        // The read budget stops a path made only of jumps and branches from looping for ever. With
        // 3 steps, at most 6 are read before the robot holds for this update.
        const std::size_t budget = 2 * length;
        std::size_t reads = 0;
        bool holds = false;  // a wait holds it or the budget ran out
        while (robot.dir == NO_WALK && !holds) {
            if (reads == budget) {
                holds = true;
                break;
            }
            ++reads;
            // A step index out of range, such as a branch or jump target past the end, restarts
            // the path at step 0.
            if (robot.step >= length) robot.step = 0;
            const PathStep& s = path[robot.step];
            switch (s.op) {
                case path_op::Wait:
                    if (orders.release) {
                        robot.step = next_step(robot.step, length);
                    } else {
                        // The step stays on the wait, so the next update reads it again until a
                        // release comes.
                        holds = true;
                    }
                    break;
                case path_op::Walk:
                    robot.dir = s.b;
                    robot.left = s.a;
                    robot.step = next_step(robot.step, length);
                    // The loop ends here, and the walk's first step is taken in this same call at
                    // take_walk_step, so began_walk and stepped are both true.
                    moved.began_walk = true;
                    break;
                case path_op::Branch:
                    // Goes to step b when a equals the family's condition, for example a gunman's
                    // hero quadrant; otherwise it goes on to the next step.
                    robot.step = s.a == orders.condition ? s.b : next_step(robot.step, length);
                    break;
                case path_op::DragonJump:
                    // Jumps to step a only when a row was given and the robot's sprite y lies
                    // above it.
                    robot.step = orders.dragon_row && robot.y + SPRITE_DY < *orders.dragon_row
                                     ? s.a
                                     : next_step(robot.step, length);
                    break;
                case path_op::Jump: robot.step = s.a; break;
                // Any other op is passed over.
                default: robot.step = next_step(robot.step, length); break;
            }
        }
        if (holds) {
            robot.facing = 0;
            return moved;
        }
    }
    // A robot already walking reaches here without reading, so may_read false never stops a walk
    // in progress.
    take_walk_step(robot);
    moved.stepped = true;
    return moved;
}

std::vector<Robot> robots_at_start(const LevelDef& def) {
    std::vector<Robot> robots;
    robots.reserve(def.robots.size());
    for (std::size_t i = 0; i < def.robots.size(); ++i) {
        const RobotDef& d = def.robots[i];
        Robot robot;
        // The def index ties robot i to definition i; path_of uses it to find the path.
        robot.def = static_cast<std::uint8_t>(i);
        robot.step = d.start_step;
        robot.x = d.x;
        robot.y = d.y;
        robot.colour = d.colour;
        robots.push_back(robot);
    }
    return robots;
}

std::uint8_t hero_quadrant(std::int32_t hero_x, std::int32_t hero_y, Point point) {
    std::uint8_t quadrant = 0;
    if (hero_y + 52 >= point.y + SPRITE_DY) quadrant |= 2;
    // Both sides are halved, so x positions that differ only in the lowest bit compare equal: 201
    // and 200 both give 100.
    if ((hero_x + 20) >> 1 >= (point.x + SPRITE_DX) >> 1) quadrant |= 1;
    return quadrant;
}

void setup_robots(PlayState& state) {
    const LevelDef& def = state.level.def;
    Hazards& h = state.hazards;
    // A list whose size already matches the level's definitions is kept; this is what lets robots
    // restored from a snapshot stand. Any other size is rebuilt from the starts.
    if (h.robots.list.size() != def.robots.size()) h.robots.list = robots_at_start(def);
}

void move_patrol(PlayState& state, PlayEvents& events) {
    const std::optional<PatrolDef>& patrol = state.level.def.patrol;
    if (!patrol || !robots_move(state)) return;
    Hazards& h = state.hazards;
    // With a clock setting of N the patrol steps once every N frames; settings of 0 or 1 step it
    // every frame.
    if (++h.patrol.clock < patrol->clock) return;
    h.patrol.clock = 0;
    h.patrol.anim ^= 1;
    const RobotOrders orders{.condition = hero_quadrant(state.hero.x, state.hero.y, patrol->point),
                             .anim = h.patrol.anim};
    for (Robot& robot : h.robots.list) {
        // stepped is false when a robot held or had no path, so only robots that actually moved
        // push RobotStep.
        if (step_robot(robot, path_of(state, robot), orders).stepped) {
            events.push(EventCode::RobotStep);
        }
    }
}

void move_robots(PlayState& state, PlayEvents& events) {
    if (state.hazards.robots.list.empty() || !robots_move(state)) return;
    switch (robot_family(state.level.def)) {
        case RobotFamily::Plain: move_plain(state, events); break;
        case RobotFamily::Barrels: move_barrels(state, events); break;
        case RobotFamily::Dragons: move_dragons(state); break;
        case RobotFamily::Gunmen: move_gunmen(state, events); break;
        case RobotFamily::Hunting: move_hunting_robots(state); break;
        // move_patrol runs on every frame with its own clock, so ticks do nothing for the patrol
        // here.
        case RobotFamily::Patrol: break;  // on its own clock
    }
}

std::uint8_t dragon_frame(const Robot& robot) {
    // Facing 1 gives 16 or 17, facing 2 gives 18 or 19, and anything else, standing included,
    // gives 20 or 21, by the anim bit.
    const std::uint8_t side = robot.facing == 1 ? 0 : robot.facing == 2 ? 2 : 4;
    return static_cast<std::uint8_t>(16 + side + (robot.anim & 1));
}

std::uint8_t dragon_picture(std::uint8_t frame) {
    // Offset o is (frame − 16) mod 6, made non-negative. Offsets 0-3 map to Dragon+2 to Dragon+5
    // and offsets 4-5 to Dragon+0 and Dragon+1; for example, frame 20 gives Dragon.
    const int o = ((static_cast<int>(frame) - 16) % 6 + 6) % 6;
    return static_cast<std::uint8_t>(o < 4 ? sprite::Dragon + 2 + o : sprite::Dragon + (o - 4));
}

std::uint8_t gunman_pose(const Robot& robot) {
    if (robot.facing == 0) return 32;
    const std::uint8_t base = robot.facing == 1 ? 39 : 43;
    // Facing right gives 39 or 40 and facing left 43 or 44, by the anim bit.
    return static_cast<std::uint8_t>(base + (robot.anim & 1));
}

void fill_robot_slots(PlayState& state) {
    const RobotFamily family = robot_family(state.level.def);
    fill_last_slots(state.slots, state.hazards.robots.list, [family](const Robot& robot) {
        // Families with no case below carry the robot's anim bit as their frame.
        std::uint8_t frame = robot.anim;
        if (family == RobotFamily::Dragons) frame = dragon_frame(robot);
        if (family == RobotFamily::Gunmen) frame = gunman_pose(robot);
        if (family == RobotFamily::Barrels) frame = robot.look;
        // Robot positions are bitmap points, shifted here to sprite coordinates. With eight or
        // more robots, fill_last_slots fills no slot.
        return SpriteSlot{robot.x + SPRITE_DX, robot.y + SPRITE_DY, frame, robot.visible};
    });
}

}  // namespace zipfoot
