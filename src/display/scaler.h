// Scales the visible part of the frame into a window's client area, keeping
// the pixel shape, centred on black.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "vic/frame.h"

namespace zipfoot {

// Client rows [first, end); empty when first >= end.
struct RowSpan {
    int first = 0;
    int end = 0;
    bool empty() const { return end <= first; }
    friend bool operator==(const RowSpan&, const RowSpan&) = default;
};

class Scaler {
  public:
    // Pixel aspect (width of a frame pixel relative to its height) and the
    // visible part of the frame; a change makes the next present rebuild.
    void set_geometry(double aspect, VisibleWindow visible);

    // Draws the picture into a client area of width by height pixels whose
    // rows start `pitch` pixels apart. Nothing happens for an empty area.
    void present(std::span<const std::uint32_t> frame, std::uint32_t* target, int pitch, int width,
                 int height);

    // As present, for a target that still holds the last picture presented
    // into it: only the rows whose frame rows changed since are written.
    // After a change of size or geometry, or forget_picture, everything is.
    // Returns the client rows written; none when nothing changed.
    RowSpan present_changes(std::span<const std::uint32_t> frame, std::uint32_t* target, int pitch,
                            int width, int height);

    // The target no longer holds the last picture (a new surface, a window
    // the system asks to paint afresh).
    void forget_picture() { have_picture_ = false; }

    double aspect() const { return aspect_; }
    VisibleWindow visible() const { return visible_; }
    int offset_x() const { return offset_x_; }
    int offset_y() const { return offset_y_; }
    int output_width() const { return static_cast<int>(column_map_.size()); }
    int output_height() const { return static_cast<int>(row_map_.size()); }
    // How many times the maps were built; they are rebuilt only on a change.
    int rebuilds() const { return rebuilds_; }

  private:
    void rebuild(int width, int height);
    void write_row(std::span<const std::uint32_t> frame, std::uint32_t* target, int pitch,
                   int j) const;

    double aspect_ = 1.0;
    VisibleWindow visible_ = visible_window(0);
    int built_width_ = 0;  // 0: rebuild on the next present
    int built_height_ = 0;
    int offset_x_ = 0;
    int offset_y_ = 0;
    std::vector<int> column_map_;  // frame x per output column
    std::vector<int> row_map_;     // frame y per output row
    int rebuilds_ = 0;
    std::vector<std::uint32_t> last_frame_;  // the frame presented last
    bool have_picture_ = false;
};

}  // namespace zipfoot
