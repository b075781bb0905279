// Scales the visible part of the frame into a window's client area, keeping
// the pixel shape, centred on black.
#include "display/scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/check.h"

namespace zipfoot {

void Scaler::set_geometry(double aspect, VisibleWindow visible) {
    if (aspect == aspect_ && visible == visible_) return;
    aspect_ = aspect;
    visible_ = visible;
    built_width_ = 0;
    built_height_ = 0;
}

void Scaler::rebuild(int width, int height) {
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
    if (width <= 0 || height <= 0) return;
    check(frame.size() >= static_cast<std::size_t>(FRAME_PIXELS),
          "frame buffer shorter than 384x272 pixels");
    if (width != built_width_ || height != built_height_) rebuild(width, height);
    // The bars around the picture are black; the picture covers the rest.
    const int out_w = output_width();
    const int out_h = output_height();
    for (int y = 0; y < height; ++y) {
        std::uint32_t* line = target + std::int64_t{y} * pitch;
        if (y < offset_y_ || y >= offset_y_ + out_h) {
            std::fill_n(line, width, 0u);
            continue;
        }
        std::fill_n(line, offset_x_, 0u);
        std::fill(line + offset_x_ + out_w, line + width, 0u);
    }

    for (int j = 0; j < out_h; ++j) {
        std::uint32_t* row = target + std::int64_t{offset_y_ + j} * pitch + offset_x_;
        if (j > 0 && row_map_[j] == row_map_[j - 1]) {
            std::memcpy(row, row - pitch, out_w * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* source = frame.data() + row_map_[j] * FRAME_WIDTH;
        for (int i = 0; i < out_w; ++i) row[i] = source[column_map_[i]];
    }
}

}  // namespace zipfoot
