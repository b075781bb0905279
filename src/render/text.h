// Text, menu rows, menu lists, dialog panels and cell masks drawn into the bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "art/cell_masks.h"
#include "vic/vic.h"

namespace zipfoot {

// Draws UTF-8 text with its top-left at bitmap (x, y) in blocks of scale by
// scale pixels (1, 2 or 3), clipped to the bitmap; returns the characters
// drawn, spaces and glyphless characters included.
int draw_text(Vic& vic, int x, int y, std::string_view text, std::uint8_t colour, int scale = 1);

// The x that centres n characters of scale 1 on the 320-pixel line.
constexpr int centre_x(int n) {
    return 160 - 4 * n;
}

// Scale-1 text centred on the line at y; returns the characters drawn.
int draw_centred(Vic& vic, int y, std::string_view text, std::uint8_t colour);

// Fills the box [x0, x1) by [y0, y1), clipped to the bitmap.
void fill_box(Vic& vic, int x0, int y0, int x1, int y1, std::uint8_t colour);

// A number as decimal text, `width` wide, filled with `fill` on the left.
std::string pad_number(std::uint64_t value, int width, char fill);

// A score in the seven digits every screen has room for; a higher one (only
// a hand-edited scores.txt gets there) shows as 9999999.
std::string score_digits(std::uint32_t score, char fill = '0');

// One line of a settings-style menu at character row `char_row`; the
// selected line is blue on a white bar.
void draw_menu_row(int selected, Vic& vic, int row_index, int char_row, std::string_view label,
                   std::string_view value);

// A vertical list, 12 pixels a line, with ">" before the selected item.
void draw_menu_list(Vic& vic, int column, int char_row, std::span<const std::string> items,
                    int selected);
void draw_menu_list(Vic& vic, int column, int char_row, std::span<const std::string_view> items,
                    int selected);

// A dark gray dialog box over text rows [row, row + row_count) and columns
// [first_column, end_column), with a margin row above and below; sprites
// touching it are left out when composing.
void draw_panel(Vic& vic, int first_column, int end_column, int row, int row_count);

// Paints every cleared cell of the play area in the background colour.
void mask_cells(Vic& vic, const CellMasks& masks);

}  // namespace zipfoot
