// The level's settings fields: what stops a settings row changing, and the
// count that keeps the table and the record together.
#include "custom/level_fields.h"

namespace zipfoot {

namespace {

std::optional<std::string_view> fliers_in_the_way(const LevelFile& level, std::uint8_t count) {
    if (count != 0 || level.fliers.empty()) return std::nullopt;
    return level.birds ? "ERASE THE BIRDS FIRST" : "ERASE THE BATS FIRST";
}

// Every member of the record is a row of LEVEL_FIELDS, or one of the header
// and places the table leaves out. A member added to LevelFile breaks this
// binding until it has its row (or its own reading and writing) and is
// named here.
[[maybe_unused]] void every_member_has_a_place(const LevelFile& level) {
    [[maybe_unused]] const auto& [id, name, author, beaten, darts, blocks, falling, hail, scenery,
                                  burning, birds, bonus, colors, background, bombcolor, uprope,
                                  downrope, fallingcolor, batcolor, birdcolor, start, pieces, bombs,
                                  fliers] = level;
}

// The rows above: one each for the 16 plain members and three for `colors`.
static_assert(LEVEL_FIELD_COUNT == 16 + 3);

}  // namespace

std::optional<std::string_view> falling_blocked(const LevelFile& level) {
    if (level.hail != 0) {
        if (level.falling == 0) return "SET HAILSTONES TO 0 FIRST";
        return "";
    }
    return fliers_in_the_way(level, level.falling);
}

std::optional<std::string_view> hail_blocked(const LevelFile& level) {
    if (level.falling != 0) {
        if (level.hail == 0) return "SET FALLING BOMBS TO 0 FIRST";
        return "";
    }
    return fliers_in_the_way(level, level.hail);
}

std::optional<std::string_view> burning_blocked(const LevelFile& level) {
    if (!level.burning && !level.fliers.empty() && level.birds) return "ERASE THE BIRDS FIRST";
    return std::nullopt;
}

}  // namespace zipfoot
