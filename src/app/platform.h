// Window glue that differs between systems: the aspect lock while the user
// drags an edge, the mute while the system runs a modal window loop, and
// the monitor's scale.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace zipfoot {

// Called with true when a move/resize loop or the system menu starts and
// with false when it ends.
using ModalLoopCallback = void (*)(bool in_modal_loop);

// Keeps the client area at the shape of `terms` (see aspect_terms) while an
// edge is dragged. Installing again replaces the terms. Returns false when
// this system gives no way to do it during the drag; the shell then
// corrects the size after each resize.
bool install_aspect_lock(SDL_Window* window, std::uint32_t terms, ModalLoopCallback on_modal_loop);

// Pixels per logical unit on a display (see dpi_scale): where window sizes
// are given in pixels whatever the monitor's scale (Windows, aware of each
// monitor's DPI), its scale; 1 where the window system scales by itself.
double display_scale(int display_index);

// A desktop session the user sits at: a display to show a message box on.
bool desktop_session();

}  // namespace zipfoot
