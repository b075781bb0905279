// The monkey soak: the real game update driven at full speed by weighted
// random keys.
#include "support/monkey.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's runtime; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "records/record_file.h"
#include "render/draw_game.h"
#include "support/custom_levels.h"
#include "vic/font.h"
#include "vic/frame.h"

namespace zipfoot::testing {
namespace {

namespace fs = std::filesystem;
using K = KeyCode;

constexpr std::array<std::string_view, PLACE_COUNT> PLACE_NAMES = {
    "title",         "options",     "keys",           "level menu",     "climb select",
    "custom list",   "builder",     "import",         "include custom", "players",
    "get ready",     "playing",     "level complete", "tower cleared",  "mission completed",
    "player out",    "game over",   "new high score", "pause",          "quit confirmation",
    "climb copper",  "climb steel", "climb glass",    "climb custom",   "climb full",
    "climb shuffle",
};

// How often each key is pressed: mostly what moves the game on and the
// hero about, now and then anything at all.
struct Weighted {
    KeyCode key;
    std::uint32_t weight;
    bool with_shift;
};
constexpr Weighted KEY_WEIGHTS[] = {
    {K::Enter, 40, false},    {K::Escape, 8, false},  {K::Up, 30, false},
    {K::Down, 30, false},     {K::Left, 40, false},   {K::Right, 40, false},
    {K::Space, 30, false},    {K::Digit1, 10, false}, {K::Digit2, 6, false},
    {K::Digit3, 5, false},    {K::Digit4, 4, false},  {K::Digit5, 3, false},
    {K::Digit6, 3, false},    {K::Digit9, 4, false},  {K::KeypadEnter, 3, false},
    {K::O, 5, false},         {K::P, 5, false},       {K::B, 6, false},
    {K::I, 4, false},         {K::N, 6, false},       {K::Y, 3, false},
    {K::E, 3, false},         {K::U, 3, false},       {K::T, 3, false},
    {K::D, 2, false},         {K::C, 2, false},       {K::X, 2, false},
    {K::S, 2, false},         {K::Minus, 2, false},   {K::Equals, 2, false},
    {K::Backspace, 3, false}, {K::Delete, 2, false},  {K::L, 5, true},
    {K::G, 1, true},          {K::C, 1, true},        {K::F11, 1, false},
};
// Any key at all, now and then.
constexpr std::uint32_t ANY_KEY_WEIGHT = 12;

// On some screens a player reaches for other keys: on the title for the
// custom levels, import and the options as often as for a game.
struct ScreenBoost {
    Screen screen;
    Weighted key;
};
constexpr ScreenBoost SCREEN_BOOSTS[] = {
    {Screen::Title, {K::B, 12, false}},
    {Screen::Title, {K::I, 12, false}},
    {Screen::Title, {K::O, 10, false}},
    {Screen::Title, {K::L, 10, true}},
    // Out of the menus again, so that games are played to their end.
    {Screen::Options, {K::Escape, 20, false}},
    {Screen::Keys, {K::Escape, 20, false}},
    {Screen::LevelMenu, {K::Escape, 20, false}},
    {Screen::CustomList, {K::Escape, 20, false}},
    {Screen::Import, {K::Escape, 20, false}},
    {Screen::ClimbSelect, {K::Digit2, 8, false}},
    {Screen::ClimbSelect, {K::Digit3, 8, false}},
    {Screen::ClimbSelect, {K::Digit4, 8, false}},
    {Screen::ClimbSelect, {K::Digit5, 8, false}},
    {Screen::ClimbSelect, {K::Digit6, 8, false}},
    // The question about custom levels: yes as often as no.
    {Screen::IncludeCustom, {K::Y, 6, false}},
};

// Keys pressed less on some screens: in play, a quit now and then rather
// than every half minute, so that games also end with the last life.
struct ScreenDamp {
    Screen screen;
    KeyCode key;
    std::uint32_t weight;
};
constexpr ScreenDamp SCREEN_DAMPS[] = {
    {Screen::Playing, K::Escape, 1},
    {Screen::GetReady, K::Escape, 1},
};

class Monkey {
  public:
    explicit Monkey(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull | 1) {}

    // The key events of one tick, into the keyboard.
    void act(std::uint64_t tick, const Game& game, KeyInput& keys) {
        for (auto held = held_.begin(); held != held_.end();) {
            if (held->second <= tick) {
                keys.key_event(held->first, false, false);
                held = held_.erase(held);
            } else {
                ++held;
            }
        }
        if (below(6) != 0) return;  // a key every sixth tick or so
        bool shift = false;
        const KeyCode key = pick(game, shift);
        if (std::any_of(held_.begin(), held_.end(),
                        [&](const auto& h) { return h.first == key; })) {
            keys.key_event(key, true, true);  // the system's repeat
            return;
        }
        if (shift) {
            keys.key_event(K::LeftShift, true, false);
            held_.push_back({K::LeftShift, tick + 2});
        }
        keys.key_event(key, true, false);
        // Moving keys are held a while, the rest tapped.
        const bool moving = key == K::Left || key == K::Right || key == K::Up || key == K::Down;
        held_.push_back({key, tick + 1 + below(moving ? 60 : 4)});
    }

  private:
    std::uint64_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

    KeyCode pick(const Game& game, bool& shift) {
        const Screen screen = game.screen;
        std::vector<Weighted> weights(std::begin(KEY_WEIGHTS), std::end(KEY_WEIGHTS));
        // GOD MODE on: switched off again soon, or no life would ever be
        // lost and no game would end with the last one.
        if (game.god_mode) weights.push_back({K::G, 40, true});
        for (const ScreenDamp& damp : SCREEN_DAMPS) {
            if (damp.screen != screen) continue;
            for (Weighted& w : weights) {
                if (w.key == damp.key && !w.with_shift) w.weight = damp.weight;
            }
        }
        for (const ScreenBoost& boost : SCREEN_BOOSTS) {
            if (boost.screen == screen) weights.push_back(boost.key);
        }
        std::uint32_t total = ANY_KEY_WEIGHT;
        for (const Weighted& w : weights) total += w.weight;
        std::uint64_t roll = below(total);
        for (const Weighted& w : weights) {
            if (roll < w.weight) {
                shift = w.with_shift;
                return w.key;
            }
            roll -= w.weight;
        }
        return static_cast<KeyCode>(below(KEY_CODE_COUNT));
    }

    std::uint64_t state_;
    std::vector<std::pair<KeyCode, std::uint64_t>> held_;  // key, tick to let go
};

std::size_t place_of_screen(Screen screen) {
    return static_cast<std::size_t>(screen);
}

std::size_t count_files(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        count += it->is_regular_file(error);
    }
    return count;
}

}  // namespace

std::string place_name(std::size_t place) {
    return place < PLACE_NAMES.size() ? std::string(PLACE_NAMES[place]) : "?";
}

bool monkey_reaches(std::size_t place) {
    return place != static_cast<std::size_t>(Screen::TowerCleared);
}

std::optional<std::int64_t> live_heap_bytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#else
    return std::nullopt;
#endif
}

SoakReport run_soak(const SoakOptions& options, const fs::path& work) {
    const fs::path folder = work / ("zipfoot-soak-" + std::to_string(options.seed));
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder / "Downloads", error);
    // A player's custom levels: one beaten, so that the custom climb and the
    // question about custom levels come up and a game can be won, and one
    // not beaten yet.
    fs::create_directories(folder / "Custom", error);
    LevelFile easy = winnable_level("50a4ea51", "SOAK EASY");
    easy.beaten = true;
    write_whole_file(folder / "Custom" / "soak_easy.zipfoot", write_level(easy));
    write_whole_file(folder / "Custom" / "soak_new.zipfoot",
                     write_level(winnable_level("50a4ae77", "SOAK NEW")));

    GameConfig config;
    config.seed = options.seed;
    // Any score enters the table until it is full.
    config.high_scores.entries = {{"SOK", 1}};
    config.data_folder = [folder] { return std::optional(folder); };
    LevelFolders levels;
    levels.levels = folder / "Custom";
    levels.downloads = folder / "Downloads";
    // Never a real file manager.
    config.places = LevelPlaces(levels, [](const fs::path&) {
        return std::optional<std::string>("no file manager in the soak");
    });

    SoakReport report;
    Game game(std::move(config));
    Monkey monkey(options.seed);
    KeyInput keys;
    const Font font;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);

    std::array<bool, PLACE_COUNT> was_in{};
    std::size_t stuck_place = place_of_screen(game.screen);
    std::uint64_t stuck_since = 0;
    Screen previous_screen = game.screen;
    const std::uint64_t last_window_start =
        options.ticks > options.heap_window ? options.ticks - options.heap_window : 0;

    for (std::uint64_t tick = 0; tick < options.ticks; ++tick) {
        if (!options.idle) monkey.act(tick, game, keys);
        // What it asks of the shell goes unheard: the window itself is not here.
        game.update(keys);
        keys.clear_tick();
        if (options.draw_every != 0 && tick % options.draw_every == 0) draw_game(game, font, frame);

        std::array<bool, PLACE_COUNT> now{};
        now[place_of_screen(game.screen)] = true;
        now[static_cast<std::size_t>(Place::Paused)] = game.paused;
        now[static_cast<std::size_t>(Place::QuitConfirmation)] = game.quit_question_showing();
        // A climb starts as the number of players is chosen.
        if (previous_screen == Screen::Players && game.screen != Screen::Players &&
            game.in_game()) {
            now[static_cast<std::size_t>(Place::ClimbCopper) +
                static_cast<std::size_t>(game.session.climb)] = true;
        }
        previous_screen = game.screen;
        for (std::size_t p = 0; p < PLACE_COUNT; ++p) {
            if (now[p] && !was_in[p]) ++report.entered[p];
        }
        was_in = now;

        // A screen, or the pause or confirmation over it, held too long.
        const std::size_t place = game.quit_question_showing()
                                      ? static_cast<std::size_t>(Place::QuitConfirmation)
                                  : game.paused ? static_cast<std::size_t>(Place::Paused)
                                                : place_of_screen(game.screen);
        if (place != stuck_place) {
            stuck_place = place;
            stuck_since = tick;
        } else if (tick - stuck_since >= options.stuck_ticks) {
            report.failures.push_back("no key left the " + place_name(place) + " for " +
                                      std::to_string(options.stuck_ticks) + " ticks (from tick " +
                                      std::to_string(stuck_since) + ")");
            report.ticks = tick + 1;
            return report;
        }

        if (const auto heap = live_heap_bytes()) {
            if (tick < options.heap_window) {
                report.heap_first = std::max(report.heap_first.value_or(0), *heap);
            }
            if (tick >= last_window_start) {
                report.heap_last = std::max(report.heap_last.value_or(0), *heap);
            }
        }
        report.ticks = tick + 1;
    }
    if (report.heap_first && report.heap_last &&
        *report.heap_last - *report.heap_first > options.heap_growth_limit) {
        report.failures.push_back("the heap grew by " +
                                  std::to_string(*report.heap_last - *report.heap_first) +
                                  " bytes between the first and the last window");
    }
    report.files_left = count_files(folder);
    if (report.failures.empty()) fs::remove_all(folder, error);
    return report;
}

}  // namespace zipfoot::testing
