// Text, menu rows, menu lists, dialog panels and cell masks drawn into the bitmap.
#include "render/text.h"

#include <algorithm>

#include "base/utf8.h"
#include "vic/palette.h"

namespace zipfoot {

namespace {

template <typename Text>
void draw_list(Vic& vic, int column, int char_row, std::span<const Text> items, int selected) {
    // Lines step 12 pixels down from pixel (8*column, 8*char_row). With column 4 and char_row 6,
    // item 2 is drawn at (32, 96). Unselected items get two spaces so the text lines up, and a
    // selected value outside the list highlights nothing.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool chosen = static_cast<int>(i) == selected;
        std::string line = chosen ? "> " : "  ";
        line += items[i];
        draw_text(vic, 8 * column, 8 * char_row + 12 * static_cast<int>(i), line,
                  chosen ? colour::Yellow : colour::White);
    }
}

}  // namespace

void fill_box(Vic& vic, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    // An inverted or empty box draws nothing after clipping.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, BITMAP_WIDTH);
    y1 = std::min(y1, BITMAP_HEIGHT);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) vic.pixel(x, y) = colour;
    }
}

int draw_centred(Vic& vic, int y, std::string_view text, std::uint8_t colour) {
    // Centring counts code points rather than bytes, so multi-byte UTF-8 characters each count as
    // one; ten characters start at x 120.
    return draw_text(vic, centre_x(static_cast<int>(code_point_count(text))), y, text, colour);
}

std::string pad_number(std::uint64_t value, int width, char fill) {
    std::string text = std::to_string(value);
    // A value wider than width is never cut: 123 at width 2 stays "123".
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), fill);
    return text;
}

std::string score_digits(std::uint32_t score, char fill) {
    return pad_number(std::min<std::uint32_t>(score, 9'999'999), 7, fill);
}

int draw_text(Vic& vic, int x, int y, std::string_view text, std::uint8_t colour, int scale) {
    int count = 0;
    // When the text is wholly above or below the bitmap, nothing is drawn but the code-point count
    // is still returned.
    if (y >= BITMAP_HEIGHT || std::int64_t{y} + 8 * scale <= 0) {
        return static_cast<int>(code_point_count(text));
    }
    // 64-bit positions: a long line at a large x must clip, not wrap.
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const char32_t code = next_code_point(text, pos);
        const Glyph glyph = vic.font->glyph(code);
        const std::int64_t left = x + std::int64_t{8} * count * scale;
        // Characters wholly left or right of the bitmap are skipped but still counted, which keeps
        // the later ones in place.
        if (left >= BITMAP_WIDTH || left + 8 * scale <= 0) continue;
        for (int r = 0; r < 8; ++r) {
            if (glyph[r] == 0) continue;
            const int top = y + r * scale;
            for (int c = 0; c < 8; ++c) {
                if (((glyph[r] >> (7 - c)) & 1) == 0) continue;
                const int block_x = static_cast<int>(left) + c * scale;
                // Each set glyph bit becomes a block of scale by scale pixels.
                fill_box(vic, block_x, top, block_x + scale, top + scale, colour);
            }
        }
    }
    return count;
}

void draw_menu_row(int selected, Vic& vic, int row_index, int char_row, std::string_view label,
                   std::string_view value) {
    const int y = 8 * char_row;
    std::uint8_t ink = colour::White;
    if (row_index == selected) {
        // The selection bar spans x 48 to 272, covering both the label at 64 and the value at 160.
        fill_box(vic, 48, y, 272, y + 8, colour::White);
        ink = colour::Blue;
    }
    draw_text(vic, 64, y, label, ink);
    draw_text(vic, 160, y, value, ink);
}

void draw_menu_list(Vic& vic, int column, int char_row, std::span<const std::string> items,
                    int selected) {
    draw_list(vic, column, char_row, items, selected);
}

void draw_menu_list(Vic& vic, int column, int char_row, std::span<const std::string_view> items,
                    int selected) {
    draw_list(vic, column, char_row, items, selected);
}

void draw_panel(Vic& vic, int first_column, int end_column, int row, int row_count) {
    const int x0 = 8 * first_column;
    const int x1 = 8 * end_column;
    const int y0 = 8 * (row - 1);
    // With columns 6 to 34, row 10 and two rows, the box spans x 48 to 272 and y 72 to 104, with
    // rules at y 76 and 99.
    const int y1 = 8 * (row + row_count + 1);
    fill_box(vic, x0, y0, x1, y1, colour::DarkGray);
    const int top_rule = 8 * row - 4;
    fill_box(vic, x0, top_rule, x1, top_rule + 1, colour::White);
    const int bottom_rule = 8 * (row + row_count) + 3;
    // A bottom rule that would fall below the last pixel row (199) is skipped.
    if (bottom_rule <= BITMAP_HEIGHT - 1)
        fill_box(vic, x0, bottom_rule, x1, bottom_rule + 1, colour::White);
    vic.panels.push_back(PanelRect{x0, y0, x1, y1});
}

void mask_cells(Vic& vic, const CellMasks& masks) {
    for (int row = 0; row < static_cast<int>(masks.size()); ++row) {
        for (int column = 0; column < 40; ++column) {
            // A set bit in row word bit column means the cell is shown. Only cleared cells are
            // painted, covering 40 columns and as many rows as masks holds.
            if ((masks[row] >> column) & 1) continue;
            fill_box(vic, 8 * column, 8 * row, 8 * column + 8, 8 * row + 8, vic.background_colour);
        }
    }
}

}  // namespace zipfoot
