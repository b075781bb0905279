// The video chip model of one drawing pass, and its composing into a frame.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "vic/font.h"
#include "vic/frame.h"
#include "vic/palette.h"
#include "vic/sprite_image.h"

namespace zipfoot {

struct SpriteEntry {
    const SpriteImage* image;
    std::int32_t x;  // bitmap coordinates of the picture's top-left pixel
    std::int32_t y;
    std::uint8_t colour = 1;  // for pixel value 2
    bool shadow = false;      // drawn black, only over the priority colours
};

// A dialog panel's box, half-open: [x0, x1) by [y0, y1).
struct PanelRect {
    std::int32_t x0, y0, x1, y1;
};

// Of the dominant and runner-up colours of a crowded cell, the one nearer to
// `colour` by squared RGB distance; a tie goes to the dominant one.
std::uint8_t nearer_colour(std::uint8_t colour, std::uint8_t dominant, std::uint8_t runner_up,
                           const std::array<std::uint32_t, 16>& palette = PALETTE);

class Vic {
  public:
    explicit Vic(const Font& font);

    // Sets border and background, both priority colours to the background,
    // and fills the bitmap; the status rows stay black on a coloured screen.
    void clear(std::uint8_t border, std::uint8_t background);

    // Appends a sprite (colour 1, no shadow) and returns it for adjusting.
    SpriteEntry& add_sprite(const SpriteImage& image, std::int32_t x, std::int32_t y);

    // Writes the whole frame. Runs the cell colour rule on the bitmap in
    // place, so it is the last call of a drawing pass.
    void compose(std::span<std::uint32_t> frame);

    std::uint8_t& pixel(int x, int y) {
        return bitmap[static_cast<std::size_t>(y) * BITMAP_WIDTH + x];
    }
    std::uint8_t pixel(int x, int y) const {
        return bitmap[static_cast<std::size_t>(y) * BITMAP_WIDTH + x];
    }

    std::vector<std::uint8_t> bitmap;  // 320 by 200 colour numbers, row-major
    std::vector<SpriteEntry> sprites;
    std::vector<PanelRect> panels;
    const Font* font;
    std::array<std::uint8_t, 2> priority_colours{0, 0};
    std::array<std::uint8_t, 2> sprite_multicolours{1, 4};
    std::uint8_t border_colour = 0;
    std::uint8_t background_colour = 0;
    // The game's hidden mode: composing labels the frame where the visible
    // window (chosen by the border setting) shows it.
    bool god_mode = false;
    std::uint8_t border_setting = 0;

  private:
    void apply_cell_rule();
    void draw_sprites(std::span<std::uint32_t> frame) const;
    void draw_god_mode_label(std::span<std::uint32_t> frame) const;
};

}  // namespace zipfoot
