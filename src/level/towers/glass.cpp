// The glass tower's levels as constant data, one definition per level, and
// their rows of the level table.
#include "level/level_table.h"
#include "level/towers/tower_rows.h"

namespace zipfoot {

std::span<const TowerRow> glass_tower_rows() {
    return {};
}

}  // namespace zipfoot
