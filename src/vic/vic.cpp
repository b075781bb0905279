// The video chip model of one drawing pass, and its composing into a frame.
#include "vic/vic.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "base/check.h"
#include "vic/palette.h"

namespace zipfoot {

namespace {

constexpr int CELL_COLUMNS = 40;
constexpr int CELL_ROWS = 25;
constexpr int STATUS_FIRST_ROW = 184;

constexpr int squared_distance(const std::array<std::uint32_t, 16>& palette, std::uint8_t a,
                               std::uint8_t b) {
    int sum = 0;
    for (const int shift : {16, 8, 0}) {
        const int d = int((palette[a] >> shift) & 0xFF) - int((palette[b] >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

struct DistanceTable {
    std::array<std::array<int, 16>, 16> between{};
    constexpr DistanceTable() {
        for (int a = 0; a < 16; ++a) {
            for (int b = 0; b < 16; ++b) {
                between[a][b] = squared_distance(PALETTE, std::uint8_t(a), std::uint8_t(b));
            }
        }
    }
};
constexpr DistanceTable DISTANCES;

// Cells are handled eight pixels (one row) at a time as 64-bit words.
constexpr std::uint64_t ONES = 0x0101010101010101ull;
constexpr std::uint64_t LOW_NIBBLES = 0x0F0F0F0F0F0F0F0Full;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ull;

std::uint64_t load_row(const std::uint8_t* cell, int row) {
    std::uint64_t line;
    std::memcpy(&line, cell + row * BITMAP_WIDTH, sizeof line);
    return line & LOW_NIBBLES;
}

// Bytes are 0-15, so adding 0x7F sets a byte's high bit exactly when it is
// not zero, with no carry into the next byte.
std::uint64_t nonzero_bytes(std::uint64_t v) {
    return (v + 0x7F7F7F7F7F7F7F7Full) & HIGH_BITS;
}
// The high bit of every byte of `line` that holds `colour`.
std::uint64_t bytes_equal(std::uint64_t line, std::uint8_t colour) {
    return ~nonzero_bytes(line ^ (colour * ONES)) & HIGH_BITS;
}
// Counts without a popcount instruction, which the x86-64 baseline lacks:
// each high bit moves to the bottom of its byte and a multiply sums the bytes.
int count_high_bits(std::uint64_t v) {
    return static_cast<int>(((v >> 7) * ONES) >> 56);
}

// True when every pixel of the cell is one of at most two colours.
bool at_most_two_colours(const std::uint8_t* cell) {
    const std::uint64_t first = (cell[0] & 0x0F) * ONES;
    std::uint64_t second = first;
    bool second_found = false;
    for (int row = 0; row < 8; ++row) {
        const std::uint64_t line = load_row(cell, row);
        const std::uint64_t other = nonzero_bytes(line ^ first);
        if (other == 0) continue;
        if (!second_found) {
            // The lowest byte that differs is the second colour.
            second = ((line >> (std::countr_zero(other) / 8 * 8)) & 0x0F) * ONES;
            second_found = true;
        }
        if ((other & nonzero_bytes(line ^ second)) != 0) return false;
    }
    return true;
}

// The chip shows a cell in at most two colours, or, when its pixels pair up
// as double-wide pixels, the background plus three; anything more is cut
// back to the two colours that cover most of it.
void reduce_cell(std::uint8_t* cell, std::uint8_t background) {
    if (at_most_two_colours(cell)) return;
    std::array<std::uint64_t, 8> rows;
    std::array<std::uint64_t, 8> unsorted;  // pixels not yet counted, as high bits
    bool pair_aligned = true;
    for (int row = 0; row < 8; ++row) {
        rows[row] = load_row(cell, row);
        unsorted[row] = HIGH_BITS;
        // Even and odd pixels agree when shifting by one pixel changes no even byte.
        pair_aligned =
            pair_aligned && ((rows[row] ^ (rows[row] >> 8)) & 0x00FF00FF00FF00FFull) == 0;
    }

    // Take the colours one at a time, from the first pixel not yet counted.
    struct Present {
        std::uint8_t colour;
        int count;
    };
    std::array<Present, 16> present{};
    int n = 0;
    bool has_background = false;
    for (int row = 0; row < 8;) {
        if (unsorted[row] == 0) {
            ++row;
            continue;
        }
        const auto colour = static_cast<std::uint8_t>(
            (rows[row] >> (std::countr_zero(unsorted[row]) / 8 * 8)) & 0x0F);
        int count = 0;
        for (int r = row; r < 8; ++r) {
            const std::uint64_t equal = bytes_equal(rows[r], colour);
            count += count_high_bits(equal);
            unsorted[r] &= ~equal;
        }
        present[n++] = {colour, count};
        has_background = has_background || colour == background;
    }
    const int k = n - (has_background ? 1 : 0);
    if (k <= 3 && pair_aligned) return;

    // Largest count first; equal counts in ascending colour order.
    std::sort(present.begin(), present.begin() + n, [](const Present& a, const Present& b) {
        return a.count != b.count ? a.count > b.count : a.colour < b.colour;
    });
    const std::uint8_t dominant = present[0].colour;
    const std::uint8_t runner_up = present[1].colour;
    for (int i = 2; i < n; ++i) {
        const std::uint8_t colour = present[i].colour;
        const auto& distance = DISTANCES.between[colour];
        const std::uint8_t target = distance[runner_up] < distance[dominant] ? runner_up : dominant;
        for (std::uint64_t& line : rows) {
            const std::uint64_t bytes = (bytes_equal(line, colour) >> 7) * 0xFF;
            line = (line & ~bytes) | (target * ONES & bytes);
        }
    }
    for (int row = 0; row < 8; ++row)
        std::memcpy(cell + row * BITMAP_WIDTH, &rows[row], sizeof rows[row]);
}

// Frame pixels for every pair of neighbouring colour numbers, so the bitmap
// is copied two pixels a lookup.
struct PairPalette {
    std::array<std::array<std::uint32_t, 2>, 256> pairs;
    constexpr PairPalette() : pairs{} {
        for (int i = 0; i < 256; ++i) pairs[i] = {PALETTE[i & 0x0F], PALETTE[i >> 4]};
    }
};
constexpr PairPalette PAIR_PALETTE;

}  // namespace

std::uint8_t nearer_colour(std::uint8_t colour, std::uint8_t dominant, std::uint8_t runner_up,
                           const std::array<std::uint32_t, 16>& palette) {
    return squared_distance(palette, colour, runner_up) <
                   squared_distance(palette, colour, dominant)
               ? runner_up
               : dominant;
}

Vic::Vic(const Font& font_) : bitmap(BITMAP_PIXELS, 0), font(&font_) {}

void Vic::clear(std::uint8_t border, std::uint8_t background) {
    border_colour = border;
    background_colour = background;
    priority_colours = {background, background};
    std::fill(bitmap.begin(), bitmap.end(), background);
    if (background != 0) {
        std::fill(bitmap.begin() + STATUS_FIRST_ROW * BITMAP_WIDTH, bitmap.end(), 0);
    }
}

SpriteEntry& Vic::add_sprite(const SpriteImage& image, std::int32_t x, std::int32_t y) {
    sprites.push_back(SpriteEntry{&image, x, y});
    return sprites.back();
}

void Vic::apply_cell_rule() {
    for (int cell_row = 0; cell_row < CELL_ROWS; ++cell_row) {
        for (int cell_column = 0; cell_column < CELL_COLUMNS; ++cell_column) {
            std::uint8_t* cell = &bitmap[(cell_row * 8) * BITMAP_WIDTH + cell_column * 8];
            reduce_cell(cell, background_colour);
        }
    }
}

void Vic::compose(std::span<std::uint32_t> frame) {
    check(frame.size() >= static_cast<std::size_t>(FRAME_PIXELS),
          "frame buffer shorter than 384x272 pixels");
    check(border_colour < 16 && background_colour < 16, "colour number above 15");
    apply_cell_rule();
    // The border is only what the bitmap leaves uncovered.
    const std::uint32_t border = PALETTE[border_colour];
    std::uint32_t* out = frame.data();
    std::fill(out, out + BITMAP_TOP * FRAME_WIDTH, border);
    std::fill(out + (BITMAP_TOP + BITMAP_HEIGHT) * FRAME_WIDTH, out + FRAME_PIXELS, border);
    for (int y = 0; y < BITMAP_HEIGHT; ++y) {
        std::uint32_t* line = out + (BITMAP_TOP + y) * FRAME_WIDTH;
        std::fill(line, line + BITMAP_LEFT, border);
        std::fill(line + BITMAP_LEFT + BITMAP_WIDTH, line + FRAME_WIDTH, border);
        const std::uint8_t* source = &bitmap[y * BITMAP_WIDTH];
        std::uint32_t* target = line + BITMAP_LEFT;
        // Runs of eight pixels of one colour are the common case.
        for (int x = 0; x < BITMAP_WIDTH; x += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, source + x, sizeof eight);
            if (eight == (eight & 0xFF) * 0x0101010101010101ull) {
                const std::uint32_t value = PALETTE[eight & 0x0F];
                for (int i = 0; i < 8; ++i) target[x + i] = value;
                continue;
            }
            for (int i = 0; i < 8; i += 2) {
                const auto& pair =
                    PAIR_PALETTE.pairs[(source[x + i] & 0x0F) | ((source[x + i + 1] & 0x0F) << 4)];
                std::memcpy(target + x + i, pair.data(), sizeof pair);
            }
        }
    }
    draw_sprites(frame);
    if (god_mode) draw_god_mode_label(frame);
}

void Vic::draw_sprites(std::span<std::uint32_t> frame) const {
    for (const SpriteEntry& entry : sprites) {
        const SpriteImage& image = *entry.image;
        const std::int64_t left = entry.x;
        const std::int64_t top = entry.y;
        const std::int64_t right = left + image.width;
        const std::int64_t bottom = top + image.height;
        const bool hits_panel = std::any_of(panels.begin(), panels.end(), [&](const PanelRect& p) {
            return left < p.x1 && p.y0 < bottom && top < p.y1 && p.x0 < right;
        });
        if (hits_panel) continue;
        check(entry.colour < 16, "colour number above 15");

        std::array<std::uint32_t, 4> colours{};
        if (!entry.shadow) {
            colours = {0, PALETTE[sprite_multicolours[0] & 0x0F], PALETTE[entry.colour],
                       PALETTE[sprite_multicolours[1] & 0x0F]};
        }
        const std::int64_t y0 = std::max<std::int64_t>(top, 0);
        const std::int64_t y1 = std::min<std::int64_t>(bottom, BITMAP_HEIGHT);
        const std::int64_t x0 = std::max<std::int64_t>(left, 0);
        const std::int64_t x1 = std::min<std::int64_t>(right, BITMAP_WIDTH);
        for (std::int64_t y = y0; y < y1; ++y) {
            const std::uint8_t* row =
                &image.pixels[static_cast<std::size_t>(y - top) * image.width];
            std::uint32_t* target = &frame[(BITMAP_TOP + y) * FRAME_WIDTH + BITMAP_LEFT];
            const std::uint8_t* beneath = &bitmap[y * BITMAP_WIDTH];
            for (std::int64_t x = x0; x < x1; ++x) {
                const std::uint8_t value = row[x - left];
                if (value == 0) continue;
                if (entry.shadow && beneath[x] != priority_colours[0] &&
                    beneath[x] != priority_colours[1]) {
                    continue;
                }
                target[x] = colours[value & 3];
            }
        }
    }
}

void Vic::draw_god_mode_label(std::span<std::uint32_t> frame) const {
    constexpr std::u32string_view LABEL = U"GOD MODE";
    const VisibleWindow window = visible_window(border_setting);
    const int bottom = window.top + window.height;
    const int b = bottom - 235;  // rows of bottom border in view
    int left = 32;
    int top = 227;
    if (b >= 8) {
        left = window.left + 8;
        top = bottom - 8 - std::min(8, (b - 8) / 2);
    }
    for (std::size_t k = 0; k < LABEL.size(); ++k) {
        const Glyph glyph = font->glyph(LABEL[k]);
        for (int row = 0; row < 8; ++row) {
            const int y = top + row;
            if (y >= FRAME_HEIGHT) break;
            for (int column = 0; column < 8; ++column) {
                const bool ink = (glyph[row] >> (7 - column)) & 1;
                frame[y * FRAME_WIDTH + left + static_cast<int>(k) * 8 + column] =
                    PALETTE[ink ? colour::Red : colour::Black];
            }
        }
    }
}

}  // namespace zipfoot
