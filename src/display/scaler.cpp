// Scales the visible part of the frame into a window's client area, keeping
// the pixel shape, centred on black.
#include "display/scaler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "base/check.h"

namespace zipfoot {

void Scaler::set_geometry(double aspect, VisibleWindow visible) {
    // Values are compared exactly. Any change zeroes the built size, which makes the next
    // present_changes rebuild the maps and redraw everything.
    if (aspect == aspect_ && visible == visible_) return;
    aspect_ = aspect;
    visible_ = visible;
    built_width_ = 0;
    built_height_ = 0;
}

void Scaler::rebuild(int width, int height) {
    // The visible area's width in display units once the pixel shape is applied. The fit below
    // compares the two aspect ratios without dividing.
    const double dw = visible_.width * aspect_;
    const double dh = visible_.height;
    double out_w = 0;
    double out_h = 0;
    // std::round rounds halves away from zero.
    if (width * dh <= dw * height) {
        out_w = width;
        out_h = std::round(width * dh / dw);
    } else {
        out_h = height;
        out_w = std::round(height * dw / dh);
    }
    const int output_width =
        std::clamp(static_cast<int>(std::min<double>(out_w, width)), 1, std::max(width, 1));
    const int output_height =
        std::clamp(static_cast<int>(std::min<double>(out_h, height)), 1, std::max(height, 1));
    offset_x_ = (width - output_width) / 2;
    offset_y_ = (height - output_height) / 2;
    column_map_.resize(output_width);
    row_map_.resize(output_height);
    for (int i = 0; i < output_width; ++i) {
        // Nearest neighbour, rounding down. For example, with 320 columns over 800, i = 0 to 2 map
        // to column 0 and i = 3 maps to column 1. The 64-bit product avoids overflow.
        column_map_[i] =
            visible_.left + static_cast<int>(std::int64_t{i} * visible_.width / output_width);
    }
    for (int j = 0; j < output_height; ++j) {
        row_map_[j] =
            visible_.top + static_cast<int>(std::int64_t{j} * visible_.height / output_height);
    }
    built_width_ = width;
    built_height_ = height;
    ++rebuilds_;
}

void Scaler::present(std::span<const std::uint32_t> frame, std::uint32_t* target, int pitch,
                     int width, int height) {
    // A zero-sized target is skipped before any check or rebuild.
    if (width <= 0 || height <= 0) return;
    present_changes(frame, target, pitch, width, height);
}

RowSpan Scaler::present_changes(std::span<const std::uint32_t> frame, std::uint32_t* target,
                                int pitch, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    check(frame.size() >= static_cast<std::size_t>(FRAME_PIXELS),
          "frame buffer shorter than 384x272 pixels");
    // This must be worked out before rebuild, because rebuild sets the built size that it compares
    // against.
    const bool everything = !have_picture_ || width != built_width_ || height != built_height_;
    if (width != built_width_ || height != built_height_) rebuild(width, height);
    const int out_w = output_width();
    const int out_h = output_height();
    if (!everything) {
        // The frame rows that changed, then the output rows they feed.
        std::array<bool, FRAME_HEIGHT> changed{};
        bool any = false;
        // Only visible rows are compared; row_map_ never points outside them, so the other entries
        // of changed are never read.
        for (int y = visible_.top; y < static_cast<int>(visible_.top + visible_.height); ++y) {
            const std::size_t start = static_cast<std::size_t>(y) * FRAME_WIDTH + visible_.left;
            changed[y] = std::memcmp(frame.data() + start, last_frame_.data() + start,
                                     visible_.width * sizeof(std::uint32_t)) != 0;
            any = any || changed[y];
        }
        if (!any) return {};
        // {height, 0} is the empty span. Rows that did not change inside the span returned are
        // left as they were.
        RowSpan written{height, 0};
        for (int j = 0; j < out_h; ++j) {
            if (!changed[row_map_[j]]) continue;
            write_row(frame, target, pitch, j);
            written.first = std::min(written.first, offset_y_ + j);
            written.end = offset_y_ + j + 1;
        }
        // The stored frame is updated only when something changed. An unchanged frame returns at
        // the any check above.
        std::copy(frame.begin(), frame.begin() + FRAME_PIXELS, last_frame_.begin());
        return written;
    }
    // The bars around the picture are black; the picture covers the rest.
    for (int y = 0; y < height; ++y) {
        std::uint32_t* line = target + std::int64_t{y} * pitch;
        if (y < offset_y_ || y >= offset_y_ + out_h) {
            std::fill_n(line, width, 0u);
            continue;
        }
        std::fill_n(line, offset_x_, 0u);
        std::fill(line + offset_x_ + out_w, line + width, 0u);
    }

    for (int j = 0; j < out_h; ++j) write_row(frame, target, pitch, j);
    // The first full draw also sizes last_frame_, which the row comparisons above read.
    last_frame_.assign(frame.begin(), frame.begin() + FRAME_PIXELS);
    have_picture_ = true;
    return {0, height};
}

void Scaler::write_row(std::span<const std::uint32_t> frame, std::uint32_t* target, int pitch,
                       int j) const {
    const int out_w = output_width();
    std::uint32_t* row = target + std::int64_t{offset_y_ + j} * pitch + offset_x_;
    // A row that repeats the one above (written just before) is a copy.
    if (j > 0 && row_map_[j] == row_map_[j - 1]) {
        std::memcpy(row, row - pitch, out_w * sizeof(std::uint32_t));
        return;
    }
    const std::uint32_t* source = frame.data() + row_map_[j] * FRAME_WIDTH;
    // Each output pixel takes the nearest source column from column_map_, so there is no blending.
    for (int i = 0; i < out_w; ++i) row[i] = source[column_map_[i]];
}

}  // namespace zipfoot
