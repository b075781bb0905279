// Hunting robots on their graph.
#include "play/hunt.h"

#include "base/random.h"
#include "play/play_state.h"
#include "play/robots.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

// The node a robot stands on, searched from the last; positions compare as
// the chip holds them, x in 9 bits and y in 8.
std::optional<std::size_t> node_at(const std::vector<HuntNode>& nodes, const Robot& robot) {
    // Both the robot's and each node's position are masked the same way, so a match ignores
    // differences of 512 in x or 256 in y. Searching from the back means the later node wins when
    // two share a position.
    const std::int32_t x = (robot.x + SPRITE_DX) & 0x1FF;
    const std::int32_t y = (robot.y + SPRITE_DY) & 0xFF;
    for (std::size_t i = nodes.size(); i-- > 0;) {
        if (((nodes[i].x + SPRITE_DX) & 0x1FF) == x && ((nodes[i].y + SPRITE_DY) & 0xFF) == y)
            return i;
    }
    return std::nullopt;
}

}  // namespace

void setup_hunt(PlayState& state) {
    const std::vector<HuntNode>& nodes = state.level.def.hunt_graph.nodes;
    std::vector<std::array<std::uint8_t, 4>>& lengths = state.hazards.hunt.lengths;
    // Lengths restored from a snapshot with one entry per node are kept, so ways that bombs opened
    // stay open. A table of any other size is rebuilt from the graph.
    if (lengths.size() == nodes.size()) return;
    lengths.clear();
    for (const HuntNode& node : nodes) lengths.push_back(node.lengths);
}

void move_hunting_robots(PlayState& state) {
    const Hero& hero = state.hero;
    const std::vector<HuntNode>& nodes = state.level.def.hunt_graph.nodes;
    Hazards& h = state.hazards;
    for (Robot& robot : h.robots.list) {
        // Every robot takes the low two bits of the hero's step counter, so all robots share one
        // picture phase.
        robot.anim = static_cast<std::uint8_t>(hero.anim & 3);
        robot.visible = true;
        if (robot.dir != NO_WALK) {
            take_walk_step(robot);
            continue;
        }
        const std::optional<std::size_t> node = node_at(nodes, robot);
        // A robot that is on no node, or whose node lies beyond the length table, stands still
        // this tick.
        if (!node || *node >= h.hunt.lengths.size()) continue;
        // The generator advances once for each robot that reaches this line, so how many robots
        // stand on nodes shapes every later draw. A length of 0 means the way is closed.
        const auto way = static_cast<std::uint8_t>(lfsr_advance(state.lfsr) & 3);
        const std::uint8_t length = h.hunt.lengths[*node][way];
        if (length == 0) continue;
        // Ways 0 and 2 are the vertical pair and 1 and 3 the horizontal pair. A random way is
        // taken only if it leads towards the hero; otherwise the robot tries again next tick. For
        // example, a hero above and to the right accepts only 0 or 1.
        const std::uint8_t towards_row = hero.y + 52 < robot.y + SPRITE_DY ? 0 : 2;
        // Columns are compared after halving, and a tie counts as way 3.
        const std::uint8_t towards_column = (robot.x + SPRITE_DX) >> 1 < (hero.x + 20) >> 1 ? 1 : 3;
        if (way != towards_row && way != towards_column) continue;
        robot.dir = way;
        robot.left = length;
        take_walk_step(robot);
    }
}

void open_hunt_ways(PlayState& state, std::size_t bomb) {
    std::vector<std::array<std::uint8_t, 4>>& lengths = state.hazards.hunt.lengths;
    for (const HuntWay& way : state.level.def.hunt_graph.ways) {
        // Ways for other bombs, nodes beyond the table and directions outside 0-3 are skipped.
        if (way.bomb != bomb || way.node >= lengths.size() || way.direction > 3) continue;
        std::uint8_t& length = lengths[way.node][way.direction];
        // Only a closed way takes the length; a way already open keeps its own.
        if (length == 0) length = way.length;
    }
}

void hunting_robot_growls(PlayState& state, PlayEvents& events) {
    // The pitch is the low byte of one generator advance.
    events.push(EventCode::HuntTurn, static_cast<std::uint8_t>(lfsr_advance(state.lfsr) & 0xFF));
}

}  // namespace zipfoot
