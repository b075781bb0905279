// Linux window glue: the aspect lock as the X11 window manager's aspect hints.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <initializer_list>

#include "app/platform.h"

namespace zipfoot {

bool install_aspect_lock(SDL_Window* window, std::uint32_t terms, ModalLoopCallback) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    const int width_term = static_cast<int>(terms >> 16);
    const int height_term = static_cast<int>(terms & 0xFFFF);
    if (width_term == 0 || height_term == 0) return false;
    Display* display = info.info.x11.display;
    const Window x_window = info.info.x11.window;
    // Keep the hints SDL set (minimum size and so on) and add the aspect.
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return false;
    long supplied = 0;
    if (!XGetWMNormalHints(display, x_window, hints, &supplied)) hints->flags = 0;
    hints->flags |= PAspect;
    hints->min_aspect.x = hints->max_aspect.x = width_term;
    hints->min_aspect.y = hints->max_aspect.y = height_term;
    XSetWMNormalHints(display, x_window, hints);
    XFree(hints);
    XFlush(display);
    return true;
}

// X11 sizes are pixels and desktops scale nothing for us; the DPI X reports
// is a guess from the screen's millimetres, so it is left alone.
double display_scale(int) {
    return 1.0;
}

bool desktop_session() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return true;
    }
    return false;
}

}  // namespace zipfoot
