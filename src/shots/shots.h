// The screenshot run: fresh games driven by scripted keys, a PNG of every
// screen and of every built-in level in each of its situations written into
// a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "level/level_entry.h"

namespace zipfoot {

// Nothing on success, else the first failure's message, which names the
// file or folder; the pictures written before it stay whole.
std::optional<std::string> run_shots(const std::filesystem::path& folder);

// The label of each entry of a level table in its shots' names: the stage
// number in two digits, and for a stage of several screens the screen's
// letter ("25a", "25b" ...).
std::vector<std::string> level_labels(std::span<const LevelEntry> table);

// The run's own folder for custom levels, inside the output folder: this
// and a random part, a fresh folder made by the run and removed, with all
// it holds, before the run ends.
inline constexpr std::string_view SHOTS_LEVELS_PREFIX = "custom-levels-";

}  // namespace zipfoot
