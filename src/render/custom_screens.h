// The custom level screens: the list with its menus, the import screen with
// its preview, and a custom level's picture as the builder shows it.
#pragma once

#include <string>

#include "custom/custom_list.h"
#include "custom/import_screen.h"
#include "custom/level_file.h"
#include "level/compile.h"
#include "vic/vic.h"

namespace zipfoot {

// The level widened for drawing only: no rule is checked, so a level still
// being built (without bombs, say) draws as well.
CompiledLevel drawable_level(const LevelFile& level);

// The level's border, background, pieces, bombs, start and fliers.
void draw_level_view(Vic& vic, const LevelFile& level, bool border_colour_option);

// Without their screen open, a blue screen.
void draw_custom_list(Vic& vic, const CustomList* list);
void draw_import(Vic& vic, const ImportScreen* screen, bool border_colour_option);

// A menu line: ">" and a space before the selected one, two spaces before
// the others.
std::string marked(bool selected, std::string_view text);
// The text filled with spaces to a width in characters.
std::string padded(std::string_view text, std::size_t width);

// A file name as the import list shows it: at most 30 characters, capitals,
// and a space for every character outside "!" to "~".
std::string import_row_text(std::string_view shown_name);

}  // namespace zipfoot
