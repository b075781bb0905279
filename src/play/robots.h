// Robots: the path language every robot family reads, and the families that
// walk scripted paths (plain robots, the patrol, barrel robots, dragons and
// gunmen). Hunting robots are in play/hunt.h, what the foes' hits do in
// play/foes.h.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "level/level_def.h"
#include "play/hazards.h"
#include "play/play_event.h"

namespace zipfoot {

struct PlayState;

// A robot's dir when it needs a new path step.
inline constexpr std::uint8_t NO_WALK = 255;

// One walk step in each of the twelve directions, and the facing it gives
// (0 none, 1 right, 2 left).
struct WalkStep {
    std::int8_t dx;
    std::int8_t dy;
    std::uint8_t facing;
};
// clang-format off
inline constexpr std::array<WalkStep, WALK_DIRECTIONS> WALK_STEPS = {{
    { 0, -2, 0}, { 4,  0, 1}, { 0,  2, 0}, {-4,  0, 2},
    {-4,  1, 2}, { 4,  1, 1}, {-4, -1, 2}, { 4, -1, 1},
    {-8, -2, 2}, { 8, -2, 1}, { 8,  2, 1}, {-8,  2, 2},
}};
// clang-format on

// What a family hands a robot's update.
struct RobotOrders {
    bool release = false;        // waits are passed over
    std::uint8_t condition = 0;  // what branches test
    // A dragon jump goes when the robot's sprite y is above this row; none:
    // never.
    std::optional<std::int32_t> dragon_row{};
    bool may_read = true;  // false: a walk goes on, but no new step is read
    std::uint8_t anim = 0;
};

struct RobotMoved {
    bool began_walk = false;
    bool stepped = false;
};

// One update of a robot: read path steps until one starts a walk, a wait
// holds it or twice the path's length has been read; then one walk step.
RobotMoved step_robot(Robot& robot, std::span<const PathStep> path, const RobotOrders& orders);

// One step of the robot's walk; the walk ends when fewer than 2 steps were
// left.
void take_walk_step(Robot& robot);

// The robots as the level starts them: at their places, on their start
// steps, with no walk.
std::vector<Robot> robots_at_start(const LevelDef& def);

// The hero's quadrant around a point: bit 1 when he is on or below its row,
// bit 0 when on or right of its column.
std::uint8_t hero_quadrant(std::int32_t hero_x, std::int32_t hero_y, Point point);

// Sets up the robots at their starts, unless a snapshot already put them
// there.
void setup_robots(PlayState& state);

// Every frame: the patrol's clock, and its step when the clock comes round.
void move_patrol(PlayState& state, PlayEvents& events);

// Ticking frames: every robot family but the patrol.
void move_robots(PlayState& state, PlayEvents& events);

// The sprite slots of the robots: robot i of n in slot 8 − n + i.
void fill_robot_slots(PlayState& state);

// The frame byte a dragon's slot carries: 16 + 0-1 facing right, 2-3 left,
// 4-5 facing front.
std::uint8_t dragon_frame(const Robot& robot);
// The picture for a dragon's frame byte.
std::uint8_t dragon_picture(std::uint8_t frame);
// A gunman looks like the hero: the pose code of his walk.
std::uint8_t gunman_pose(const Robot& robot);

}  // namespace zipfoot
