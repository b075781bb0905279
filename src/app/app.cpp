// The application record and the window shell's event loop: ticks on their
// deadlines, one redraw per wake, the window kept in shape.
#include "app/app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/platform.h"
#include "app/sdl_keys.h"
#include "game/window_title.h"
#include "os/os.h"
#include "records/data_folders.h"
#include "records/font_file.h"
#include "records/high_scores.h"
#include "records/record_file.h"
#include "records/settings.h"
#include "render/draw_game.h"
#include "render/icon.h"
#include "replay/replay_levels.h"

namespace zipfoot {

namespace {

// How long the shell waits for the window manager to answer a size it
// asked for, and to tell the frame around a new window.
constexpr std::int64_t OWN_RESIZE_WAIT_NS = 1'000'000'000;
constexpr std::int64_t FRAMING_WAIT_NS = 2'000'000'000;

// The monitors, the main one first; a usable area SDL can't tell is empty.
std::vector<Monitor> monitors() {
    std::vector<Monitor> found;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        Monitor monitor{{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h}, {}};
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0) {
            monitor.usable = {usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
        }
        found.push_back(monitor);
    }
    return found;
}

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool known() const { return top != 0 || left != 0 || bottom != 0 || right != 0; }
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

// SDL's drivers that show nothing to anybody.
bool headless_driver(const char* name) {
    if (name == nullptr) return true;
    return SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0 ||
           SDL_strcasecmp(name, "evdev") == 0;
}

// A list of drivers separated by commas (as SDL_VIDEODRIVER) names the driver.
bool listed_in(const char* asked, const char* name) {
    if (asked == nullptr || name == nullptr) return false;
    std::string_view list(asked);
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string entry(list.substr(0, comma));
        if (SDL_strcasecmp(entry.c_str(), name) == 0) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

// Where a new window of that client size is centred on the main monitor,
// before it has a frame.
WindowPoint centred_on_main_monitor(ClientSize size) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    return centred_position({bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h},
                            size.width, size.height);
}

}  // namespace

bool message_box_wanted(const char* asked, const char* current, bool desktop_session) {
    if (!desktop_session) return false;
    if (current != nullptr && headless_driver(current)) return false;
    for (const char* headless : {"dummy", "offscreen"}) {
        if (listed_in(asked, headless)) return false;
    }
    return true;
}

void fatal_start_up(const char* step) {
    const std::string message = std::string(step) + ": " + SDL_GetError();
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    if (message_box_wanted(SDL_GetHint(SDL_HINT_VIDEODRIVER), SDL_GetCurrentVideoDriver(),
                           desktop_session())) {
        const std::string text = "Zipfoot could not start.\n\n" + message;
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Zipfoot", text.c_str(), nullptr);
    }
    std::exit(EXIT_FAILURE);
}

bool display_missing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return headless_driver(driver) && !listed_in(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver);
}

App::App(DataFolderFinder data_folder, std::function<std::int64_t()> clock)
    : App(std::move(data_folder), std::move(clock), false) {}

App::App(DataFolderFinder data_folder, std::function<std::int64_t()> clock, bool replaying)
    : clock_(std::move(clock)), frame_(FRAME_PIXELS, 0) {
    GameConfig config;
    config.seed = wall_clock_seed();
    seed_ = config.seed;
    const DataFolders folders = data_folder ? data_folder() : DataFolders{};
    // A save cut short by a kill left its temporary file: not in a replay,
    // which touches nothing of the player's.
    if (!replaying) {
        remove_stale_record_temporaries(folders, {SETTINGS_FILE_NAME, HIGH_SCORES_FILE_NAME});
    }
    config.data_folder = std::move(data_folder);
    config.settings = load_settings_from(folders);
    config.high_scores = load_high_scores_from(folders);
    // Found when a custom level screen first needs them.
    config.places = LevelPlaces(resolve_level_folders, os::open_folder);
    // A Downloads folder of thousands of files must never hold up a frame.
    config.places.look_in_background();
    geometry_ = wanted_geometry(config.settings);
    scaler_.set_geometry(geometry_.aspect, geometry_.visible);
    game_ = std::make_unique<Game>(std::move(config));
    last_window_ = game_->settings.window;
    font_ = load_font();
    schedule_.restart(now());
}

App::App(DataFolderFinder data_folder, Recording replay, std::function<std::int64_t()> clock)
    : App(std::move(data_folder), std::move(clock), true) {
    // The recorded game, in this player's window, with the player's custom
    // levels, and nothing of the player's written.
    std::error_code error;
    const std::filesystem::path scratch = std::filesystem::temp_directory_path(error);
    GameConfig config = replay_config(
        replay, error ? LevelPlaces{} : replay_level_places(resolve_level_folders, scratch));
    config.settings.window = game_->settings.window;
    game_ = std::make_unique<Game>(std::move(config));
    geometry_ = wanted_geometry(game_->settings);
    scaler_.set_geometry(geometry_.aspect, geometry_.visible);
    seed_ = replay.seed;
    replay_ = std::move(replay);
    replayer_.emplace(*replay_);
}

std::optional<std::string> App::start_recording(const std::filesystem::path& path) {
    Recording recording;
    recording.seed = seed_;
    recording.settings = game_->settings;
    recording.high_scores = game_->high_scores;
    recording_ = std::move(recording);
    recording_path_ = path;
    const std::string text = format_recording(*recording_);
    const auto error = os::write_file_safely(
        path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (error) recording_.reset();
    return error;
}

bool App::write_recording() {
    const std::string text = format_recording(*recording_);
    const auto error = os::write_file_safely(
        recording_path_, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (error && !recording_failed_) {
        std::fprintf(stderr, "recording %s: %s\n", os::path_text(recording_path_).c_str(),
                     error->c_str());
    }
    recording_failed_ = error.has_value();
    return !error;
}

void App::record_held_changes(const std::vector<KeyCode>& before) {
    const auto holds = [](const std::vector<KeyCode>& keys, KeyCode key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    for (const KeyCode key : before) {
        if (!holds(keys_.held, key)) recording_->add_key(RecordedKind::Release, key);
    }
    for (const KeyCode key : keys_.held) {
        if (!holds(before, key)) recording_->add_key(RecordedKind::Press, key);
    }
}

void App::finish_replay() {
    judge(ReplayEnding::RecordingDone);
    replayer_.reset();
    keys_ = KeyInput{};
}

void App::judge(ReplayEnding ending) {
    if (!replay_ || replay_matched_.has_value()) return;
    const ReplayEnd verdict = judge_replay(*replay_, game_digest(*game_), ending);
    replay_matched_ = verdict.verdict == ReplayVerdict::AsRecorded;
    exit_status_ = verdict.exit_status;
    std::fprintf(stderr, "%s\n", verdict.message.c_str());
    std::fflush(stderr);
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

bool App::is_normal() const {
    if (window_ == nullptr) return false;
    return (SDL_GetWindowFlags(window_) &
            (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0;
}

void App::create_window() {
    if (window_ != nullptr) return;
    title_ = window_title(*game_);
    if (display_missing()) {
        SDL_SetError("no display to show the window on");
        fatal_start_up("create window");
    }
    real_display_ = !headless_driver(SDL_GetCurrentVideoDriver());
    const DisplaySize display = display_size(geometry_);
    const Settings& s = game_->settings;
    std::optional<SavedWindow> saved;
    if (s.window) saved = SavedWindow{s.window->x, s.window->y, s.window->height};
    const double scale = display_scale(0);
    FirstWindow first = first_window(display, saved, monitors(), scale);
    // Made where it belongs as far as can be told before it has a frame:
    // moving a shown window keeps some window systems busy a while.
    const auto create = [&] {
        const WindowPoint at =
            first.position ? *first.position : centred_on_main_monitor(first.size);
        return SDL_CreateWindow(title_.c_str(), at.x, at.y, first.size.width, first.size.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    };
    window_ = create();
    if (window_ == nullptr && first.position) {
        // A saved window this system will not make: the default one instead.
        first = first_window(display, std::nullopt, {}, scale);
        window_ = create();
    }
    if (window_ == nullptr) fatal_start_up("create window");
    set_icon(window_);
    set_minimum_size(display);
    aspect_locked_by_system_ =
        install_aspect_lock(window_, aspect_terms(display), mute_for_modal_loop);
    intended_height_ = first.size.height;
    SDL_ShowWindow(window_);
    restored_at_ = first.position;
    // With the frame's size known, the frame goes where it belongs now. Some
    // window managers tell it only after the window is shown: then it is
    // placed once they do.
    if (borders_of(window_).known()) {
        place_as_first_asked();
    } else {
        place_when_framed_ = real_display_;
    }
    framing_until_ = now() + FRAMING_WAIT_NS;
    if (SDL_GetWindowSurface(window_) == nullptr) fatal_start_up("presentation surface");
    if (s.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The first frame first; the sound device, slow to open, after it.
    redraw();
    open_sound();
    schedule_.restart(now());
}

void App::open_sound() {
    if (audio_) return;
    audio_.emplace(AudioOutput::open());
    game_->music.attach(audio_->synth());
}

int App::run() {
    create_window();
    SDL_Event event;
    while (!exit_requested_) {
        const std::int64_t wait = schedule_.next_tick() - now();
        if (wait > 0) {
            const int ms = static_cast<int>((wait + 999'999) / 1'000'000);
            if (SDL_WaitEventTimeout(&event, ms) != 0) handle_event(event);
        }
        while (!exit_requested_ && SDL_PollEvent(&event) != 0) handle_event(event);
        if (!exit_requested_) wait_point();
    }
    return exit_status_;
}

void App::handle_event(const SDL_Event& event) {
    if (audio_) audio_->handle_event(event);
    const bool pad_input = event.type == SDL_CONTROLLERBUTTONDOWN ||
                           event.type == SDL_CONTROLLERBUTTONUP ||
                           event.type == SDL_CONTROLLERAXISMOTION;
    // The recording has the pads too until it ends.
    if (pad_input && replayer_) return;
    const std::vector<KeyCode> held_before = keys_.held;
    if (pads_.handle_event(event, keys_, game_->settings.keys)) {
        // A pad is recorded as the keys it pressed and let go, so that the
        // recording replays without it.
        if (recording_) record_held_changes(held_before);
        return;
    }
    switch (event.type) {
        case SDL_QUIT: end(); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: handle_key(event.key); break;
        case SDL_WINDOWEVENT:
            window_framed();
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: size_changed(); break;
                case SDL_WINDOWEVENT_MOVED: record_placement(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (replayer_) break;
                    if (recording_) recording_->add_key(RecordedKind::FocusLost, KeyCode::Space);
                    keys_.focus_lost();
                    pads_.focus_lost();
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                    // The system lost what the window showed: all of it again.
                    scaler_.forget_picture();
                    request_redraw();
                    break;
                case SDL_WINDOWEVENT_CLOSE: end(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void App::size_changed() {
    scaler_.forget_picture();
    request_redraw();
    if (window_ == nullptr) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // While the window manager answers a size the shell asked for, perhaps
    // in steps, the player's height stays what it was.
    bool own = false;
    if (own_resize_) {
        own = now() <= own_resize_until_;
        if (!own || own_resize_->answered_by({w, h})) own_resize_.reset();
    }
    if (leaving_fullscreen_until_ != 0 && is_normal()) {
        // Back from fullscreen: the window manager restores the old size,
        // perhaps reshaped; the player's height and the current shape count.
        const bool in_time = now() <= leaving_fullscreen_until_;
        leaving_fullscreen_until_ = 0;
        if (in_time && intended_height_ > 0) {
            const ClientSize wanted{
                std::max(1, client_width_for_height(display_size(geometry_), intended_height_)),
                intended_height_};
            if (!SizeRequest{wanted}.answered_by({w, h})) resize_client(wanted);
            own = true;
        }
    }
    if (!own && h > 0 && is_normal()) {
        intended_height_ = h;
        if (!aspect_locked_by_system_) {
            // No aspect lock during the drag here: correct the shape afterwards.
            const int wanted = client_width_for_height(display_size(geometry_), h);
            if (std::abs(wanted - w) > 1) resize_client({std::max(1, wanted), h});
        }
    }
    record_placement();
}

void App::window_framed() {
    if (!place_when_framed_ || window_ == nullptr) return;
    if (now() > framing_until_) {
        place_when_framed_ = false;
        return;
    }
    if (!borders_of(window_).known()) return;
    place_when_framed_ = false;
    place_as_first_asked();
}

void App::place_as_first_asked() {
    if (restored_at_) {
        if (is_normal()) place_window(*restored_at_);
    } else {
        centre_window();
    }
}

void App::handle_key(const SDL_KeyboardEvent& key) {
    const auto code = key_from_scancode(key.keysym.scancode);
    if (!code) return;
    // The recording has the keyboard until it ends.
    if (replayer_) return;
    const bool press = key.state == SDL_PRESSED;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // Alt+Enter is the window's, never the game's Enter.
    if (recording_ && !(alt && *code == KeyCode::Enter)) {
        recording_->add_key(!press            ? RecordedKind::Release
                            : key.repeat != 0 ? RecordedKind::Repeat
                                              : RecordedKind::Press,
                            *code);
    }
    switch (keys_.key_event(*code, press, key.repeat != 0, alt)) {
        case WindowKey::ToggleFullscreen: toggle_fullscreen(); break;
        case WindowKey::CentreWindow:
            place_when_framed_ = false;
            centre_window();
            record_placement();
            break;
        case WindowKey::None: break;
    }
}

void App::wait_point() {
    const int ran = schedule_.run_due(now(), period_ns(), [this] {
        if (!exit_requested_) tick();
    });
    if (ran > 0) {
        request_redraw();
        show_title();
    }
    // Everything this wake asked for, drawn and presented once.
    if (redraw_wanted_ && !exit_requested_) redraw();
}

void App::tick() {
    if (replayer_ && !replayer_->next_tick(keys_)) finish_replay();
    game_->music.synth().set_volume(master_gain(game_->settings.volume));
    const ShellRequests asked = game_->update(keys_);
    for (const MuteReason reason : {MuteReason::QuitConfirmation, MuteReason::OptionsOverPlay,
                                    MuteReason::LevelMenuOverPlay}) {
        set_muted(reason, game_->silenced(reason));
    }
    keys_.clear_tick();
    if (recording_) {
        recording_->add_tick();
        // Often enough that a game that stops short still leaves most of itself.
        constexpr std::uint64_t WRITE_EVERY_TICKS = 500;
        if (game_->tick_count % WRITE_EVERY_TICKS == 0) write_recording();
    }
    apply_display_geometry();
    if (asked.toggle_fullscreen) toggle_fullscreen();
    if (asked.quit) {
        // A recording usually ends so: the replay says how it came out.
        if (replayer_) {
            judge(replayer_->ticks_remain() ? ReplayEnding::GameQuitEarly : ReplayEnding::GameQuit);
        }
        end();
    }
}

void App::show_title() {
    std::string title = window_title(*game_);
    if (window_ == nullptr || title == title_) return;
    title_ = std::move(title);
    SDL_SetWindowTitle(window_, title_.c_str());
}

void App::apply_display_geometry() {
    const DisplayGeometry wanted = wanted_geometry(game_->settings);
    if (wanted == geometry_) return;
    geometry_ = wanted;
    scaler_.set_geometry(geometry_.aspect, geometry_.visible);
    request_redraw();
    if (window_ == nullptr) return;
    const DisplaySize display = display_size(geometry_);
    // The new shape before the new size, so that the window manager holds
    // the window to the shape the size is meant for.
    aspect_locked_by_system_ =
        install_aspect_lock(window_, aspect_terms(display), mute_for_modal_loop);
    set_minimum_size(display);
    // Always from the height the player chose, never from what a window
    // manager made of an earlier request: toggling back and forth ends
    // where it began.
    if (is_normal()) {
        resize_client(
            {std::max(1, client_width_for_height(display, intended_height_)), intended_height_});
    }
}

void App::resize_client(ClientSize size) {
    own_resize_ = SizeRequest{size};
    own_resize_until_ = now() + OWN_RESIZE_WAIT_NS;
    SDL_SetWindowSize(window_, size.width, size.height);
}

void App::set_minimum_size(DisplaySize display) {
    const int index = SDL_GetWindowDisplayIndex(window_);
    const ClientSize minimum = logical_client_size(display, 1.0, display_scale(std::max(0, index)));
    SDL_SetWindowMinimumSize(window_, minimum.width, minimum.height);
}

void App::redraw() {
    redraw_wanted_ = false;
    if (window_ == nullptr) return;
    // Nobody sees a hidden or minimised window: ticks and sound go on.
    if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) return;
    draw_game(*game_, font_, frame_);
    ++redraws_;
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
    // A new surface holds nothing of the last picture.
    if (target != shown_surface_ || target->pixels != shown_pixels_) scaler_.forget_picture();
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const RowSpan rows =
        scaler_.present_changes(frame_, static_cast<std::uint32_t*>(target->pixels),
                                target->pitch / 4, target->w, target->h);
    shown_surface_ = target;
    shown_pixels_ = target->pixels;
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    // An unchanged picture is not sent again; a changed one only in part.
    if (rows.empty()) return;
    SDL_Rect changed{0, rows.first, surface->w, rows.end - rows.first};
    if (!direct) {
        SDL_Rect to = changed;
        SDL_BlitSurface(staging_, &changed, surface, &to);
    }
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    ++presents_;
}

void App::record_placement() {
    // A window nobody saw (no real display) leaves the stored one alone.
    if (!real_display_ || !is_normal()) return;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    const Borders b = borders_of(window_);
    const int height = intended_height_ > 0 ? intended_height_ : h;
    last_window_ = WindowPlacement{x - b.left, y - b.top, static_cast<std::uint32_t>(w),
                                   static_cast<std::uint32_t>(height)};
}

void App::toggle_fullscreen() {
    if (window_ == nullptr) return;
    const bool to_fullscreen = !is_fullscreen();
    leaving_fullscreen_until_ = to_fullscreen ? 0 : now() + OWN_RESIZE_WAIT_NS;
    SDL_SetWindowFullscreen(window_, to_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (game_->settings.fullscreen != to_fullscreen) {
        game_->settings.fullscreen = to_fullscreen;
        game_->save_settings();
    }
    request_redraw();
}

void App::centre_window() {
    if (!is_normal()) return;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Borders b = borders_of(window_);
    place_window(centred_position({bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h},
                                  w + b.left + b.right, h + b.top + b.bottom));
}

void App::place_window(WindowPoint outer) {
    const Borders b = borders_of(window_);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // Asked to stay where it is, X11's SDL waits in vain for the move.
    if (x == outer.x + b.left && y == outer.y + b.top) return;
    SDL_SetWindowPosition(window_, outer.x + b.left, outer.y + b.top);
}

void App::end() {
    // Closed while the recording still had ticks to play.
    if (replayer_) {
        judge(replayer_->ticks_remain() ? ReplayEnding::Stopped : ReplayEnding::RecordingDone);
    }
    if (recording_ && !exit_requested_) {
        recording_->digest = game_digest(*game_);
        write_recording();
    }
    record_placement();
    if (last_window_ != game_->settings.window) {
        game_->settings.window = last_window_;
        game_->save_settings();
    }
    exit_requested_ = true;
}

}  // namespace zipfoot
