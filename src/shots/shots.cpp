// The screenshot run: fresh games driven by scripted keys, a PNG of every
// screen written into a folder.
#include "shots/shots.h"

#include <system_error>
#include <vector>

#include "game/game.h"
#include "input/key_input.h"
#include "os/os.h"
#include "records/data_folders.h"
#include "render/draw_game.h"
#include "shots/png.h"
#include "vic/font.h"
#include "vic/frame.h"

namespace zipfoot {

namespace {

constexpr std::uint64_t SHOTS_SEED = 7;

// A game driven like the real one: keys go down and up between updates.
class ShotSession {
  public:
    ShotSession(const std::filesystem::path& folder, const Font& font,
                std::vector<std::uint32_t>& frame)
        : folder_(folder), font_(font), frame_(frame), game_(fresh_config()) {}

    void updates(int count) {
        for (int i = 0; i < count; ++i) {
            game_.update(keys_);
            keys_.clear_tick();
        }
    }
    void tap(KeyCode key, int then_updates) {
        keys_.key_event(key, true, false);
        keys_.key_event(key, false, false);
        updates(then_updates);
    }
    std::optional<std::string> shot(const std::string& name) {
        draw_game(game_, font_, frame_);
        const std::filesystem::path path = folder_ / (name + ".png");
        if (auto error = write_png(path, frame_)) {
            return "can't write " + os::path_text(path) + ": " + *error;
        }
        return std::nullopt;
    }

  private:
    static GameConfig fresh_config() {
        GameConfig config;
        config.seed = SHOTS_SEED;
        // Default settings, the stored high scores; nothing is written back.
        config.high_scores = load_high_scores_from(resolve_data_folder());
        return config;
    }

    const std::filesystem::path& folder_;
    const Font& font_;
    std::vector<std::uint32_t>& frame_;
    KeyInput keys_;
    Game game_;
};

}  // namespace

std::optional<std::string> run_shots(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "can't make the folder " + os::path_text(folder) + ": " + error.message();
    const Font font = Font::load();
    std::vector<std::uint32_t> frame(FRAME_PIXELS);

    ShotSession screens(folder, font, frame);
    screens.updates(30);
    if (auto failed = screens.shot("01_title")) return failed;
    return std::nullopt;
}

}  // namespace zipfoot
