// Window-shape arithmetic: display sizes, the aspect lock while an edge is
// dragged, centring and restoring a saved placement.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "vic/frame.h"

namespace zipfoot {

// The pixel aspect and visible part of the frame that the settings ask for.
struct DisplayGeometry {
    double aspect = 1.0;
    VisibleWindow visible = visible_window(0);
    friend bool operator==(const DisplayGeometry&, const DisplayGeometry&) = default;
};

// Pixel aspect: the TV's squashed pixels differ between PAL and NTSC.
constexpr double pixel_aspect(bool tv_pixels, bool pal) {
    if (!tv_pixels) return 1.0;
    return pal ? 0.9365 : 0.75;
}

struct DisplaySize {
    double width;
    double height;
};

// Visible width times the aspect by the visible height.
DisplaySize display_size(const DisplayGeometry& geometry);

// The aspect lock's data: round(width x 16) and round(height x 16), each
// within 0-65535, packed as width term x 65536 + height term.
std::uint32_t aspect_terms(DisplaySize size);

// Windowed client width for a client height at the display's shape.
int client_width_for_height(DisplaySize size, int client_height);

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The window edge being dragged, in the order the system numbers them.
enum class DragEdge : std::uint8_t {
    Left = 1,
    Right,
    Top,
    TopLeft,
    TopRight,
    Bottom,
    BottomLeft,
    BottomRight
};

// The proposed outer rectangle corrected so the client area keeps the
// shape of the terms. frame_width and frame_height are the window's
// outer size minus its client size.
WindowRect lock_aspect(WindowRect proposed, DragEdge edge, int frame_width, int frame_height,
                       std::uint32_t terms);

struct WindowPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const WindowPoint&, const WindowPoint&) = default;
};

// Outer top-left that centres a window of the given outer size on a
// monitor's full rectangle.
WindowPoint centred_position(const WindowRect& monitor, int window_width, int window_height);

// A saved placement is used only when a point just inside its title bar
// lies on some monitor.
bool placement_on_a_monitor(int x, int y, std::span<const WindowRect> monitors);

}  // namespace zipfoot
