// zipfoot_playthrough FOLDER [--only N]: plays every built-in level in the
// real game at the starting speed, with its hazards on and GOD MODE on, along
// the route the prover found, and writes each play as a recording
// (playthrough-NN.txt) that `zipfoot --replay` shows in a window. Prints,
// per level, how many of its bombs were defused and whether it was won; a
// picture shows where the hero first fell (death-NN.png), or where a route
// that didn't win left him (route-end-NN.png).
//
// The keys are the ones a player would press: the level menu's chord from
// the title, GOD MODE's chord, the level menu again to start the level
// afresh, then the arrows and Space, each held until the game-speed clock
// has ticked on it. Hazards the prover leaves out can spoil a route (a
// running bomb waits in one place at a time, a dragon's stair is built in
// play), so a level not won here is a hint to look, not a fault by itself.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "level/level_table.h"
#include "os/os.h"
#include "play/hero.h"
#include "prover/prover.h"
#include "render/draw_game.h"
#include "replay/recording.h"
#include "replay/replayer.h"
#include "shots/png.h"
#include "tool_args.h"
#include "vic/frame.h"

namespace {

using namespace zipfoot;

// Feeds a game and writes down every key event and tick it was given.
class KeyPlayer {
  public:
    explicit KeyPlayer(Recording& recording)
        : recording_(recording), game_(replay_config(recording)) {}

    Game& game() { return game_; }

    void hold(const std::vector<KeyCode>& wanted) {
        for (std::size_t i = held_.size(); i-- > 0;) {
            if (std::find(wanted.begin(), wanted.end(), held_[i]) != wanted.end()) continue;
            event(RecordedKind::Release, held_[i]);
            held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        for (const KeyCode key : wanted) {
            if (std::find(held_.begin(), held_.end(), key) != held_.end()) continue;
            event(RecordedKind::Press, key);
            held_.push_back(key);
        }
    }
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i) {
            recording_.add_tick();
            game_.update(keys_);
            keys_.clear_tick();
        }
    }
    // A key pressed and let go, then a few ticks for the screen to take it.
    void tap(std::vector<KeyCode> chord, int ticks = 4) {
        hold(chord);
        tick();
        hold({});
        tick(ticks);
    }
    bool tick_until(Screen screen, int limit) {
        for (int i = 0; i < limit && game_.screen != screen; ++i) tick();
        return game_.screen == screen;
    }

  private:
    void event(RecordedKind kind, KeyCode key) {
        recording_.add_key(kind, key);
        keys_.key_event(key, kind == RecordedKind::Press, false);
    }

    Recording& recording_;
    Game game_;
    KeyInput keys_;
    std::vector<KeyCode> held_;
};

std::vector<KeyCode> keys_of(const Controls& controls) {
    std::vector<KeyCode> keys;
    if (controls.up) keys.push_back(KeyCode::Up);
    if (controls.down) keys.push_back(KeyCode::Down);
    if (controls.left) keys.push_back(KeyCode::Left);
    if (controls.right) keys.push_back(KeyCode::Right);
    if (controls.jump) keys.push_back(KeyCode::Space);
    return keys;
}

struct Outcome {
    std::string note;  // empty when the level was reached as planned
    // The frame where the hero first fell, or where the route left him.
    std::optional<std::vector<std::uint32_t>> death;
    std::uint32_t defused = 0;
    std::uint32_t bombs = 0;
    bool won = false;
};

const Font& font() {
    static const Font shared;
    return shared;
}

// From the title to the level's first frame of play, GOD MODE on.
std::optional<std::string> start_level(KeyPlayer& player, std::size_t index) {
    auto choose = [&] {
        player.tap({KeyCode::LeftShift, KeyCode::L});
        if (player.game().screen != Screen::LevelMenu) return false;
        return true;
    };
    player.tick(10);
    if (!choose()) return "the level menu did not open from the title";
    for (std::size_t i = 0; i < index; ++i) player.tap({KeyCode::Down}, 1);
    player.tap({KeyCode::Enter}, 1);
    if (!player.tick_until(Screen::Playing, 2000)) return "the level did not start";
    player.tap({KeyCode::LeftShift, KeyCode::G}, 1);
    if (!player.game().god_mode) return "GOD MODE did not come on";
    // Afresh from the menu, with GOD MODE on from its first frame.
    if (!choose()) return "the level menu did not open from play";
    player.hold({KeyCode::Enter});
    player.tick();
    player.hold({});
    if (!player.tick_until(Screen::Playing, 2000)) return "the level did not start again";
    if (!player.game().play || player.game().play->frame_count != 0)
        return "play had begun before the route";
    return std::nullopt;
}

Outcome play_level(KeyPlayer& player, std::size_t index, const Proof& proof) {
    Outcome outcome;
    if (auto failure = start_level(player, index)) {
        outcome.note = *failure;
        return outcome;
    }
    Game& game = player.game();
    const std::uint8_t speed = game.player().speed;
    outcome.bombs = static_cast<std::uint32_t>(game.play->defused.size());
    // Each control held as the prover held it: until the clock ticks on it,
    // or for nine frames when it doesn't.
    for (const Controls& controls : proof.controls) {
        player.hold(keys_of(controls));
        for (int frame = 0; frame < 9 && game.screen == Screen::Playing && game.play; ++frame) {
            PlayState ahead = *game.play;
            const bool ticks = next_step_flag(ahead, speed);
            player.tick();
            if (ticks) break;
        }
        if (game.screen != Screen::Playing || !game.play) break;
        if (!outcome.death && game.play->hero.state == HeroState::Dying) {
            outcome.note = "died at route tick " + std::to_string(&controls - &proof.controls[0]) +
                           " at (" + std::to_string(game.play->hero.x) + ", " +
                           std::to_string(game.play->hero.y) + ")";
            outcome.death.emplace(FRAME_PIXELS);
            draw_game(game, font(), *outcome.death);
        }
        std::uint32_t defused = 0;
        for (const std::uint8_t flag : game.play->defused) defused += flag != 0;
        outcome.defused = std::max(outcome.defused, defused);
    }
    player.hold({});
    for (int i = 0; i < 600 && game.screen == Screen::Playing; ++i) player.tick();
    outcome.won = game.screen == Screen::LevelComplete || game.screen == Screen::TowerCleared ||
                  game.screen == Screen::MissionCompleted;
    if (!outcome.won && !outcome.death && game.play) {
        outcome.note = "the route ended at (" + std::to_string(game.play->hero.x) + ", " +
                       std::to_string(game.play->hero.y) + ") with the level not won";
        outcome.death.emplace(FRAME_PIXELS);
        draw_game(game, font(), *outcome.death);
    }
    if (outcome.won) outcome.defused = outcome.bombs;
    // Back to the title, as a player leaving would.
    player.tick_until(Screen::GetReady, 1200);
    player.tap({KeyCode::Escape}, 2);
    player.tap({KeyCode::Y}, 20);
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* USAGE = "usage: zipfoot_playthrough FOLDER [--only N]\n";
    std::string fault = "no folder given";
    const std::optional<tools::ToolArgs> args = tools::parse_tool_args(argc, argv, fault);
    const bool asked = args && args->help;
    if (!args || asked || !args->folder) {
        if (!asked) std::fprintf(stderr, "zipfoot_playthrough: %s\n", fault.c_str());
        std::fputs(USAGE, asked ? stdout : stderr);
        return asked ? 0 : 2;
    }
    const std::filesystem::path folder = *args->folder;
    const std::optional<std::size_t> only = args->only;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "zipfoot_playthrough: can't make the folder %s\n",
                     folder.string().c_str());
        return 2;
    }

    const std::vector<LevelEntry> entries = builtin_levels();
    int not_won = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (only && *only != i + 1) continue;
        const Proof proof = prove(entries[i]);
        Recording recording;
        recording.seed = 1000 + i;
        KeyPlayer player(recording);
        const Outcome outcome = proof.cleared
                                    ? play_level(player, i, proof)
                                    : Outcome{"the prover found no route", {}, 0, 0, false};
        recording.digest = game_digest(player.game());
        if (outcome.death) {
            char picture[48];
            std::snprintf(picture, sizeof picture, "%s-%02zu.png",
                          outcome.note.starts_with("died") ? "death" : "route-end", i + 1);
            const auto png = encode_png(*outcome.death);
            if (os::write_file_safely(folder / picture, png)) return 2;
        }
        char name[48];
        std::snprintf(name, sizeof name, "playthrough-%02zu.txt", i + 1);
        const std::string text = format_recording(recording);
        if (const auto failure = os::write_file_safely(
                folder / name, std::vector<std::uint8_t>(text.begin(), text.end()))) {
            std::fprintf(stderr, "zipfoot_playthrough: can't write %s: %s\n", name,
                         failure->c_str());
            return 2;
        }
        std::printf("%2zu %-18s %2u of %2u bombs  %-4s %s\n", i + 1, entries[i].name.c_str(),
                    outcome.defused, outcome.bombs, outcome.won ? "WON" : "", outcome.note.c_str());
        std::fflush(stdout);
        not_won += outcome.won ? 0 : 1;
    }
    return not_won == 0 ? 0 : 1;
}
