// The application record and the window shell's event loop: ticks on their
// deadlines, one redraw per wake, the window kept in shape.
#include "app/app.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/clock.h"
#include "app/platform.h"
#include "app/sdl_keys.h"
#include "records/data_folders.h"
#include "render/draw_game.h"
#include "render/icon.h"

namespace zipfoot {

namespace {

std::vector<WindowRect> monitors() {
    std::vector<WindowRect> rects;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            rects.push_back({bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h});
        }
    }
    return rects;
}

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The window manager's frame around the client area, when it tells.
Borders borders_of(SDL_Window* window) {
    Borders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0)
        return Borders{};
    return b;
}

void set_icon(SDL_Window* window) {
    auto pixels = window_icon_rgba();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), ICON_SIZE, ICON_SIZE, 32,
                                                           ICON_SIZE * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// The system's move, resize and menu loops stop our ticks: keep quiet meanwhile.
void mute_for_modal_loop(bool in_loop) {
    set_muted(MuteReason::WindowModal, in_loop);
}

}  // namespace

void fatal_start_up(const char* step) {
    std::fprintf(stderr, "%s: %s\n", step, SDL_GetError());
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

App::App() : frame_(FRAME_PIXELS, 0) {
    GameConfig config;
    config.seed = wall_clock_seed();
    const auto data_folder = resolve_data_folder();
    config.data_folder = resolve_data_folder;
    config.settings = load_settings_from(data_folder);
    config.high_scores = load_high_scores_from(data_folder);
    geometry_ = wanted_geometry(config.settings);
    scaler_.set_geometry(geometry_.aspect, geometry_.visible);
    game_ = std::make_unique<Game>(std::move(config));
    last_window_ = game_->settings.window;
    audio_.emplace(AudioOutput::open());
    game_->music.attach(audio_->synth());
    font_ = Font::load();
    schedule_.restart(monotonic_ns());
}

App::~App() {
    // The sound stops before the window goes.
    audio_.reset();
    if (staging_ != nullptr) SDL_FreeSurface(staging_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

DisplayGeometry App::wanted_geometry(const Settings& s) {
    return {pixel_aspect(s.pixels == Pixels::C64Tv, s.video == Video::Pal),
            visible_window(static_cast<std::uint8_t>(s.border))};
}

std::int64_t App::period_ns() const {
    return game_->settings.video == Video::Pal ? PAL_TICK_NS : NTSC_TICK_NS;
}

bool App::is_fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void App::create_window() {
    if (window_ != nullptr) return;
    const DisplaySize display = display_size(geometry_);
    const Settings& s = game_->settings;
    const auto screens = monitors();
    std::optional<WindowPoint> restored;
    int width = static_cast<int>(std::lround(3 * display.width));
    int height = static_cast<int>(std::lround(3 * display.height));
    if (s.window && placement_on_a_monitor(s.window->x, s.window->y, screens)) {
        restored = WindowPoint{s.window->x, s.window->y};
        height = static_cast<int>(
            std::max<std::uint32_t>(1, std::min<std::uint32_t>(s.window->height, 1 << 15)));
        width = std::max(1, client_width_for_height(display, height));
    }
    window_ = SDL_CreateWindow("Zipfoot", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) fatal_start_up("create window");
    set_icon(window_);
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::lround(display.width)),
                             static_cast<int>(std::lround(display.height)));
    aspect_locked_by_system_ =
        install_aspect_lock(window_, aspect_terms(display), mute_for_modal_loop);
    SDL_ShowWindow(window_);
    if (restored) {
        const Borders b = borders_of(window_);
        SDL_SetWindowPosition(window_, restored->x + b.left, restored->y + b.top);
    } else {
        centre_window();
    }
    if (SDL_GetWindowSurface(window_) == nullptr) fatal_start_up("presentation surface");
    if (s.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    schedule_.restart(monotonic_ns());
}

int App::run() {
    create_window();
    SDL_Event event;
    while (!exit_requested_) {
        const std::int64_t wait = schedule_.next_tick() - monotonic_ns();
        if (wait > 0) {
            const int ms = static_cast<int>((wait + 999'999) / 1'000'000);
            if (SDL_WaitEventTimeout(&event, ms) != 0) handle_event(event);
        }
        while (!exit_requested_ && SDL_PollEvent(&event) != 0) handle_event(event);
        if (!exit_requested_) wait_point();
    }
    return EXIT_SUCCESS;
}

void App::handle_event(const SDL_Event& event) {
    audio_->handle_event(event);
    switch (event.type) {
        case SDL_QUIT: end(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handle_key(event.key); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (!aspect_locked_by_system_ && !is_fullscreen() &&
                        (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0) {
                        // No aspect lock during the drag here: correct the shape afterwards.
                        int w = 0;
                        int h = 0;
                        SDL_GetWindowSize(window_, &w, &h);
                        const int wanted = client_width_for_height(display_size(geometry_), h);
                        if (h > 0 && std::abs(wanted - w) > 1)
                            SDL_SetWindowSize(window_, wanted, h);
                    }
                    record_placement();
                    redraw();
                    break;
                case SDL_WINDOWEVENT_MOVED: record_placement(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: keys_.focus_lost(); break;
                case SDL_WINDOWEVENT_EXPOSED: redraw(); break;
                case SDL_WINDOWEVENT_CLOSE: end(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void App::handle_key(const SDL_KeyboardEvent& key) {
    const auto code = key_from_scancode(key.keysym.scancode);
    if (!code) return;
    switch (keys_.key_event(*code, key.state == SDL_PRESSED, key.repeat != 0)) {
        case WindowKey::ToggleFullscreen: toggle_fullscreen(); break;
        case WindowKey::CentreWindow:
            centre_window();
            record_placement();
            break;
        case WindowKey::None: break;
    }
}

void App::wait_point() {
    const int ran = schedule_.run_due(monotonic_ns(), period_ns(), [this] {
        if (!exit_requested_) tick();
    });
    if (ran > 0 && !exit_requested_) redraw();
}

void App::tick() {
    audio_->synth()->set_volume(master_gain(game_->settings.volume));
    game_->update(keys_);
    keys_.clear_tick();
    apply_display_geometry();
    const bool fullscreen_toggle = game_->request_fullscreen_toggle;
    const bool quit = game_->request_quit;
    game_->request_fullscreen_toggle = false;
    game_->request_quit = false;
    if (fullscreen_toggle) toggle_fullscreen();
    if (quit) end();
}

void App::apply_display_geometry() {
    const DisplayGeometry wanted = wanted_geometry(game_->settings);
    if (wanted == geometry_) return;
    geometry_ = wanted;
    scaler_.set_geometry(geometry_.aspect, geometry_.visible);
    if (window_ == nullptr) return;
    const DisplaySize display = display_size(geometry_);
    aspect_locked_by_system_ =
        install_aspect_lock(window_, aspect_terms(display), mute_for_modal_loop);
    SDL_SetWindowMinimumSize(window_, static_cast<int>(std::lround(display.width)),
                             static_cast<int>(std::lround(display.height)));
    if (!is_fullscreen()) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (h > 0) SDL_SetWindowSize(window_, std::max(1, client_width_for_height(display, h)), h);
        // Setting the size resets the window manager's hints.
        aspect_locked_by_system_ =
            install_aspect_lock(window_, aspect_terms(display), mute_for_modal_loop);
    }
    redraw();
}

void App::redraw() {
    if (window_ == nullptr) return;
    draw_game(*game_, font_, frame_);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;
    const Uint32 format = surface->format->format;
    const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* target = surface;
    if (!direct) {
        // Another layout: draw in ours and let SDL convert.
        if (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h) {
            if (staging_ != nullptr) SDL_FreeSurface(staging_);
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                      SDL_PIXELFORMAT_RGB888);
            if (staging_ == nullptr) return;
        }
        target = staging_;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    scaler_.present(frame_, static_cast<std::uint32_t*>(target->pixels), target->pitch / 4,
                    target->w, target->h);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (!direct) SDL_BlitSurface(staging_, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(window_);
}

void App::record_placement() {
    if (window_ == nullptr || is_fullscreen()) return;
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    const Borders b = borders_of(window_);
    last_window_ = WindowPlacement{x - b.left, y - b.top, static_cast<std::uint32_t>(w),
                                   static_cast<std::uint32_t>(h)};
}

void App::toggle_fullscreen() {
    if (window_ == nullptr) return;
    const bool to_fullscreen = !is_fullscreen();
    SDL_SetWindowFullscreen(window_, to_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (game_->settings.fullscreen != to_fullscreen) {
        game_->settings.fullscreen = to_fullscreen;
        game_->save_settings();
    }
    redraw();
}

void App::centre_window() {
    if (window_ == nullptr || is_fullscreen()) return;
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Borders b = borders_of(window_);
    const WindowPoint outer =
        centred_position({bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h},
                         w + b.left + b.right, h + b.top + b.bottom);
    SDL_SetWindowPosition(window_, outer.x + b.left, outer.y + b.top);
}

void App::end() {
    record_placement();
    if (last_window_ != game_->settings.window) {
        game_->settings.window = last_window_;
        game_->save_settings();
    }
    exit_requested_ = true;
}

}  // namespace zipfoot
