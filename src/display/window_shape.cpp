// Window-shape arithmetic: display sizes, the aspect lock while an edge is
// dragged, centring and restoring a saved placement.
#include "display/window_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zipfoot {

// The display's width is the visible width stretched by the pixel aspect, while its height stays
// in frame rows; for example, 320 visible columns at aspect 0.75 give a width of 240.
DisplaySize display_size(const DisplayGeometry& geometry) {
    return {geometry.visible.width * geometry.aspect, static_cast<double>(geometry.visible.height)};
}

// Each side is scaled by 16 and rounded, then clamped to 16 bits so that neither term can spill
// into the other half. For example, 240 by 200 gives terms 3840 and 3200, packed as 3840 << 16 |
// 3200.
std::uint32_t aspect_terms(DisplaySize size) {
    const auto term = [](double value) {
        return static_cast<std::uint32_t>(std::clamp(std::round(value * 16.0), 0.0, 65535.0));
    };
    return term(size.width) << 16 | term(size.height);
}

// Rounds to the nearest pixel: a display of 240 by 200 at client height 600 gives 720.
int client_width_for_height(DisplaySize size, int client_height) {
    return static_cast<int>(std::round(size.width * client_height / size.height));
}

// Each client side is kept at least 1, even when the proposed rectangle is smaller than the frame.
// The products are taken in 64 bits because a side times a 16-bit term can pass the int range.
// Integer division truncates: a client width of 961 with terms 3840 and 3200 gives a height of 961
// * 3200 / 3840 = 800.
WindowRect lock_aspect(WindowRect proposed, DragEdge edge, int frame_width, int frame_height,
                       std::uint32_t terms) {
    const std::int64_t width_term = terms >> 16;
    const std::int64_t height_term = terms & 0xFFFF;
    std::int64_t client_width = std::max(1, proposed.width() - frame_width);
    std::int64_t client_height = std::max(1, proposed.height() - frame_height);
    // A top or bottom drag keeps the dragged height and derives the width. Every other edge or
    // corner keeps the width and derives the height. A zero term leaves the proposed side as it
    // is.
    if (edge == DragEdge::Top || edge == DragEdge::Bottom) {
        if (height_term != 0) client_width = client_height * width_term / height_term;
    } else if (width_term != 0) {
        client_height = client_width * height_term / width_term;
    }
    const int width = static_cast<int>(client_width + frame_width);
    const int height = static_cast<int>(client_height + frame_height);
    WindowRect result = proposed;
    // The dragged side moves and the opposite side stays anchored: left-hand drags keep the right
    // edge, all others keep the left edge.
    if (edge == DragEdge::Left || edge == DragEdge::TopLeft || edge == DragEdge::BottomLeft) {
        result.left = result.right - width;
    } else {
        result.right = result.left + width;
    }
    // Likewise, top drags keep the bottom edge, and all others keep the top edge.
    if (edge == DragEdge::Top || edge == DragEdge::TopLeft || edge == DragEdge::TopRight) {
        result.top = result.bottom - height;
    } else {
        result.bottom = result.top + height;
    }
    return result;
}

// The leftover space is halved on each axis. A window larger than the monitor is clamped to 0
// leftover, so it sits at the monitor's top-left corner rather than past it.
WindowPoint centred_position(const WindowRect& monitor, int window_width, int window_height) {
    return {monitor.left + std::max(0, monitor.width() - window_width) / 2,
            monitor.top + std::max(0, monitor.height() - window_height) / 2};
}

// The test point lies 48 to the right of and 16 below the saved outer corner, which is within the
// title bar. The sums use 64 bits so that corners near the int limits can't overflow. The first
// monitor whose bounds (right and bottom exclusive) hold the point wins; the result is nullptr
// when none does.
const Monitor* monitor_of_placement(int x, int y, std::span<const Monitor> monitors) {
    const std::int64_t px = std::int64_t{x} + 48;
    const std::int64_t py = std::int64_t{y} + 16;
    const auto found = std::find_if(monitors.begin(), monitors.end(), [&](const Monitor& m) {
        const WindowRect& b = m.bounds;
        return px >= b.left && px < b.right && py >= b.top && py < b.bottom;
    });
    return found == monitors.end() ? nullptr : &*found;
}

// The negated test also sends NaN to 1, because every comparison with NaN is false. A dpi of 144
// gives a scale of 1.5.
double dpi_scale(double dpi) {
    // Scales beyond 8 times are no monitor's.
    if (!(dpi > 0.0 && dpi <= 96.0 * 8)) return 1.0;
    return dpi / 96.0;
}

// Each side is rounded and clamped to 1..MAX_WINDOW_SIDE; a display of 240 by 200 at 3 times and
// scale 1.5 gives 1080 by 900.
ClientSize logical_client_size(DisplaySize display, double times, double scale) {
    const auto side = [&](double logical) {
        return static_cast<int>(
            std::clamp(std::round(logical * times * scale), 1.0, double{MAX_WINDOW_SIDE}));
    };
    return {side(display.width), side(display.height)};
}

// Example: a display of 240 by 200, a size of 1080 by 900 and an area of 1000 by 700. The height
// starts at min(900, 700) = 700. The width cap gives 1000.5 * 200 / 240 = 833, so the height stays
// 700. The width for 700 is 840, which fits, so the result is 840 by 700.
ClientSize fit_into(DisplaySize display, ClientSize size, const WindowRect& area) {
    if (area.width() <= 0 || area.height() <= 0) return size;
    if (size.width <= area.width() && size.height <= area.height()) return size;
    // The tallest height whose width, rounded as the window's is, still fits.
    int height = std::min(size.height, area.height());
    height =
        std::min(height, static_cast<int>((area.width() + 0.5) * display.height / display.width));
    while (height > 1 && client_width_for_height(display, height) > area.width()) --height;
    height = std::max(1, height);
    return {std::max(1, client_width_for_height(display, height)), height};
}

FirstWindow first_window(DisplaySize display, const std::optional<SavedWindow>& saved,
                         std::span<const Monitor> monitors, double scale) {
    // A stored height is capped in unsigned arithmetic before the cast to int, so a value past the
    // int range can't turn negative.
    if (saved && saved->height >= 1) {
        if (const Monitor* monitor = monitor_of_placement(saved->x, saved->y, monitors)) {
            // Heights past any window's are cut to the monitor first.
            const int height = static_cast<int>(std::min<std::uint32_t>(
                saved->height, static_cast<std::uint32_t>(MAX_WINDOW_SIDE)));
            const ClientSize size = fit_into(
                display, {client_width_for_height(display, height), height}, monitor->usable);
            // fit_into leaves the size unchanged for an empty usable area, so the width may still
            // be out of range. Such a placement falls through to the default window.
            if (size.width >= 1 && size.width <= MAX_WINDOW_SIDE && size.height <= MAX_WINDOW_SIDE)
                return {WindowPoint{saved->x, saved->y}, size};
        }
    }
    // The default window is three times the display at this scale, fitted into the first monitor's
    // usable area, with no position.
    ClientSize size = logical_client_size(display, 3.0, scale);
    if (!monitors.empty()) size = fit_into(display, size, monitors.front().usable);
    return {std::nullopt, size};
}

// Allows 2 pixels either way on each side: a request of 840 by 700 is answered by 842 by 699, but
// not by 843 by 700.
bool SizeRequest::answered_by(ClientSize granted) const {
    return std::abs(granted.width - size.width) <= 2 && std::abs(granted.height - size.height) <= 2;
}

}  // namespace zipfoot
