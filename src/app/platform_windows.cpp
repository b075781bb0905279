// Windows window glue: the aspect lock as a hook on the window procedure,
// which also reports the system's modal move/resize and menu loops.
#include <SDL_syswm.h>
#include <commctrl.h>
#include <windows.h>

#include "app/platform.h"
#include "display/window_shape.h"

namespace zipfoot {

namespace {

constexpr UINT_PTR SUBCLASS_ID = 0x5A46;  // "ZF"
// The hook's data is also kept as a window property, to find it again when
// the lock is installed anew: MinGW's comctl32 has no GetWindowSubclass.
constexpr const wchar_t* LOCK_PROPERTY = L"ZipfootAspectLock";

struct LockData {
    std::uint32_t terms;
    ModalLoopCallback on_modal_loop;
};

LRESULT CALLBACK aspect_lock_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                  DWORD_PTR ref_data) {
    const auto* data = reinterpret_cast<const LockData*>(ref_data);
    switch (message) {
        case WM_ENTERSIZEMOVE:
        case WM_ENTERMENULOOP:
            if (data->on_modal_loop != nullptr) data->on_modal_loop(true);
            break;
        case WM_EXITSIZEMOVE:
        case WM_EXITMENULOOP:
            if (data->on_modal_loop != nullptr) data->on_modal_loop(false);
            break;
        case WM_SIZING: {
            RECT window_rect;
            RECT client_rect;
            if (!GetWindowRect(hwnd, &window_rect) || !GetClientRect(hwnd, &client_rect)) break;
            const int frame_width =
                (window_rect.right - window_rect.left) - (client_rect.right - client_rect.left);
            const int frame_height =
                (window_rect.bottom - window_rect.top) - (client_rect.bottom - client_rect.top);
            auto* proposed = reinterpret_cast<RECT*>(lparam);
            const WindowRect locked =
                lock_aspect({proposed->left, proposed->top, proposed->right, proposed->bottom},
                            static_cast<DragEdge>(wparam), frame_width, frame_height, data->terms);
            *proposed = RECT{locked.left, locked.top, locked.right, locked.bottom};
            return TRUE;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, aspect_lock_proc, SUBCLASS_ID);
            RemovePropW(hwnd, LOCK_PROPERTY);
            delete data;
            break;
        default: break;
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
}

}  // namespace

double display_scale(int display_index) {
    // Aware of each monitor's DPI, SDL gives and takes sizes in pixels.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(display_index, nullptr, &dpi, nullptr) != 0) return 1.0;
    return dpi_scale(dpi);
}

bool install_aspect_lock(SDL_Window* window, std::uint32_t terms, ModalLoopCallback on_modal_loop) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return false;
    const HWND hwnd = info.info.win.window;
    if (auto* old = static_cast<LockData*>(GetPropW(hwnd, LOCK_PROPERTY))) {
        old->terms = terms;
        return true;
    }
    auto* data = new LockData{terms, on_modal_loop};
    if (!SetPropW(hwnd, LOCK_PROPERTY, data)) {
        delete data;
        return false;
    }
    if (!SetWindowSubclass(hwnd, aspect_lock_proc, SUBCLASS_ID,
                           reinterpret_cast<DWORD_PTR>(data))) {
        RemovePropW(hwnd, LOCK_PROPERTY);
        delete data;
        return false;
    }
    return true;
}

// A GUI program on Windows always has the desktop.
bool desktop_session() {
    return true;
}

}  // namespace zipfoot
