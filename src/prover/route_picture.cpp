// Drawing proofs: levels at their starts, routes over them, contact sheets.
#include "prover/route_picture.h"

#include <algorithm>
#include <cstdlib>

#include "level/compile.h"
#include "level/level_table.h"
#include "render/play_screen.h"
#include "vic/font.h"
#include "vic/frame.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

constexpr std::uint32_t GAP_COLOUR = 0x404040;
constexpr unsigned GAP = 4;

// Takes a point in bitmap coordinates and shifts it into the frame by the bitmap's offset. Any
// pixel outside the whole frame is dropped, so a mark near the bitmap's edge may spill into the
// border but never writes past the vector.
void plot(std::vector<std::uint32_t>& frame, int x, int y, std::uint32_t colour) {
    const int fx = BITMAP_LEFT + x;
    const int fy = BITMAP_TOP + y;
    if (fx < 0 || fx >= FRAME_WIDTH || fy < 0 || fy >= FRAME_HEIGHT) return;
    frame[static_cast<std::size_t>(fy) * FRAME_WIDTH + static_cast<std::size_t>(fx)] = colour;
}

// Cyan turning to yellow as the route goes on.
std::uint32_t route_colour(std::size_t i, std::size_t n) {
    // t runs from 0 on the first step to 255 on the last; for example n = 5, i = 2 gives 255 * 2 /
    // 4 = 127. A one-step route gets 0. Red is t, green is full and blue is 255 - t, so the colour
    // goes from 0x00FFFF to 0xFFFF00.
    const auto t = static_cast<std::uint32_t>(n > 1 ? 255 * i / (n - 1) : 0);
    return (t << 16) | (0xFF << 8) | (255 - t);
}

// Where a hero position is marked: the middle of his body, in bitmap pixels.
Point marked(Point hero) {
    return {hero.x + 4, hero.y + 9};
}

}  // namespace

// Starts from the stage that holds the entry, or 0 when no stage holds it. If other entries lead
// into this one as their bonus round, their stage replaces it, and the last of them in the table
// wins.
StatusValues start_status(std::span<const LevelEntry> table, std::size_t index) {
    const std::vector<StageRange> ranges = stages(table);
    std::size_t stage = stage_of_entry(ranges, index).value_or(0);
    for (std::size_t j = 0; j < table.size(); ++j) {
        const LevelDef* def = table[j].def();
        if (j != index && def != nullptr && def->bonus_round && def->bonus_round->round &&
            def->bonus_round->round->def() == table[index].def()) {
            stage = stage_of_entry(ranges, j).value_or(stage);
        }
    }
    StatusValues status;
    status.lives = STARTING_LIVES;
    // The status shows stages counted from 1.
    status.stage = static_cast<std::uint32_t>(stage + 1);
    status.bonus = starting_bonus(table[index], stage, false);
    return status;
}

// The frame starts all black and comes back unchanged when the entry does not compile. The start
// is built with a fixed seed of 1 before it is drawn.
std::vector<std::uint32_t> level_start_frame(const LevelEntry& entry, const StatusValues& status) {
    std::vector<std::uint32_t> frame(FRAME_PIXELS, 0);
    const std::variant<CompiledLevel, std::string> compiled = compile(entry);
    if (!std::holds_alternative<CompiledLevel>(compiled)) return frame;
    std::uint64_t rng = 1;
    const PlayState state = start_play(std::get<CompiledLevel>(compiled), {}, nullptr, rng);
    const Font font;
    Vic vic(font);
    PlayScreen screen;
    screen.status = status;
    draw_play_screen(vic, state, screen);
    vic.compose(frame);
    return frame;
}

std::vector<std::uint32_t> route_frame(const LevelEntry& entry, const StatusValues& status,
                                       const Proof& proof) {
    // trail[i] is the position after tick i + 1, so the colour ramp follows the route in tick
    // order.
    std::vector<std::uint32_t> frame = level_start_frame(entry, status);
    const std::size_t n = proof.trail.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = marked(proof.trail[i]);
        const std::uint32_t colour = route_colour(i, n);
        plot(frame, p.x, p.y, colour);
        // Each step is marked two pixels wide.
        plot(frame, p.x + 1, p.y, colour);
        // Joins the steps of a fall or a climb, 2 pixels apart.
        if (i > 0) {
            const Point q = marked(proof.trail[i - 1]);
            // Integer halving fills the one missing pixel of a 2-pixel step; longer steps stay
            // broken.
            plot(frame, (p.x + q.x) / 2, (p.y + q.y) / 2, colour);
        }
    }
    for (const Defusal& d : proof.order) {
        // Ticks count from 1, so tick t is marked at trail[t - 1]. A tick of 0 or one past the
        // trail's end draws nothing.
        if (d.tick == 0 || d.tick > n) continue;
        const Point p = marked(proof.trail[d.tick - 1]);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                // Only the cells at Chebyshev distance 2 are set: the 16-pixel outline of a 5 by 5
                // square, with the route left visible inside it.
                if (std::max(std::abs(dx), std::abs(dy)) == 2)
                    plot(frame, p.x + dx, p.y + dy, 0xFFFFFF);
            }
        }
    }
    return frame;
}

Sheet contact_sheet(std::span<const std::vector<std::uint32_t>> frames, unsigned columns) {
    Sheet sheet;
    // No frames or zero columns gives a 0 by 0 sheet with no pixels.
    if (frames.empty() || columns == 0) return sheet;
    const auto count = static_cast<unsigned>(frames.size());
    // Rows round up, so 7 frames in 3 columns take 3 rows. With fewer frames than columns the
    // sheet is only as wide as the frames: 2 frames in 4 columns span 2 bitmaps.
    const unsigned rows = (count + columns - 1) / columns;
    const unsigned across = std::min(columns, count);
    sheet.width = across * BITMAP_WIDTH + (across + 1) * GAP;
    sheet.height = rows * BITMAP_HEIGHT + (rows + 1) * GAP;
    // Everything starts as gap colour, and each bitmap is then copied over its own cell.
    sheet.pixels.assign(std::size_t{sheet.width} * sheet.height, GAP_COLOUR);
    for (unsigned i = 0; i < count; ++i) {
        const unsigned left = GAP + (i % columns) * (BITMAP_WIDTH + GAP);
        const unsigned top = GAP + (i / columns) * (BITMAP_HEIGHT + GAP);
        const std::vector<std::uint32_t>& frame = frames[i];
        // A frame shorter than a full frame is skipped, and its cell stays grey.
        if (frame.size() < static_cast<std::size_t>(FRAME_PIXELS)) continue;
        for (unsigned y = 0; y < static_cast<unsigned>(BITMAP_HEIGHT); ++y) {
            // Only the bitmap area of each frame row is copied; the frame's border is cropped
            // away.
            const auto* from = &frame[std::size_t{y + BITMAP_TOP} * FRAME_WIDTH + BITMAP_LEFT];
            std::copy(from, from + BITMAP_WIDTH,
                      &sheet.pixels[std::size_t{top + y} * sheet.width + left]);
        }
    }
    return sheet;
}

}  // namespace zipfoot
