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

// A monitor: its whole rectangle, and the part of it windows may cover
// (without the task bar and the panels).
struct Monitor {
    WindowRect bounds;
    WindowRect usable;
};

// A saved placement is used only when a point just inside its title bar
// lies on some monitor: that monitor.
const Monitor* monitor_of_placement(int x, int y, std::span<const Monitor> monitors);

// The largest client width or height a window may ask for: the window
// systems refuse larger ones.
inline constexpr int MAX_WINDOW_SIDE = 16384;

// Pixels per logical unit from a monitor's dots per inch (96 is one to
// one); 1 when the monitor tells nothing sensible.
double dpi_scale(double dpi);

struct ClientSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ClientSize&, const ClientSize&) = default;
};

// `times` the display size in logical units, in pixels at that scale:
// the first window is 3 times the display, its minimum size once.
ClientSize logical_client_size(DisplaySize display, double times, double scale);

// Where the window was left: its outer top-left corner and client height.
struct SavedWindow {
    int x = 0;
    int y = 0;
    std::uint32_t height = 0;
};

// The client size of the display's shape that fits the area: the size
// itself when it fits, else the largest that does (at least 1 by 1). An
// empty area tells nothing: the size stays.
ClientSize fit_into(DisplaySize display, ClientSize size, const WindowRect& area);

// The first window: at the saved corner with the saved height (the width
// following the display's shape) when that corner lies on a monitor,
// else three times the display at the monitor's scale, to be centred (no
// position). Either fits the usable area of its monitor, the main monitor
// (the first) for a centred one: a stored size beyond the screen asks for
// a window nobody can see whole, and memory for every pixel of it.
struct FirstWindow {
    std::optional<WindowPoint> position;
    ClientSize size;
};
FirstWindow first_window(DisplaySize display, const std::optional<SavedWindow>& saved,
                         std::span<const Monitor> monitors, double scale);

// A client size the shell asked the window manager for. The resize events
// that answer it are the shell's own, not the player's; a window manager
// may round the size it grants by a pixel or two.
struct SizeRequest {
    ClientSize size;
    bool answered_by(ClientSize granted) const;
};

}  // namespace zipfoot
