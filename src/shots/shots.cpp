// The screenshot run: fresh games driven by scripted keys, a PNG of every
// screen and of every built-in level in each of its situations written into
// a folder.
#include "shots/shots.h"

#include <system_error>
#include <variant>
#include <vector>

#include "custom/level_file.h"
#include "custom/level_store.h"
#include "game/game.h"
#include "input/key_input.h"
#include "level/level_table.h"
#include "os/os.h"
#include "play/play_state.h"
#include "records/data_folders.h"
#include "records/font_file.h"
#include "render/draw_game.h"
#include "shots/png.h"
#include "shots/shot_setups.h"
#include "vic/font.h"
#include "vic/frame.h"

namespace zipfoot {

namespace {

namespace fs = std::filesystem;
using Failure = std::optional<std::string>;

// Every game of the run starts from this seed, so two runs give the same pictures.
constexpr std::uint64_t SHOTS_SEED = 7;

// What every game of the run shares: where the pictures go, the font, the
// frame, the stored high scores (read once), and the levels folder of the
// custom-level steps.
struct Run {
    fs::path folder;
    Font font = load_font();
    // One frame buffer of FRAME_PIXELS, redrawn and reused for every shot.
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(FRAME_PIXELS);
    HighScoreTable high_scores = load_high_scores_from(resolve_data_folders());
    // Set only while the run's own levels folder exists; games made while it is empty get no level
    // places.
    std::optional<LevelFolders> levels;

    // A fresh game: default settings, the seed 7, nothing written back.
    GameConfig config() const {
        // High scores are copied from the table read once, and nothing is written back.
        GameConfig config;
        config.seed = SHOTS_SEED;
        config.high_scores = high_scores;
        if (levels) config.places = LevelPlaces(*levels, nullptr);
        return config;
    }

    // Each shot draws the game into the shared frame and writes it as name.png in the folder;
    // failures name the path.
    Failure shot(const Game& game, const std::string& name) {
        draw_game(game, font, frame);
        const fs::path path = folder / (name + ".png");
        if (auto error = write_png(path, frame)) {
            return "can't write " + os::path_text(path) + ": " + *error;
        }
        return std::nullopt;
    }
};

// A game driven like the real one: keys go down and up between updates.
class Session {
  public:
    // Every session is a new game from the run's configuration, so none carries state from
    // another.
    explicit Session(Run& run) : run_(run), game(run.config()) {}

    void updates(int count) {
        for (int i = 0; i < count; ++i) {
            game.update(keys_);
            keys_.clear_tick();
        }
    }
    void hold(KeyCode key) { keys_.key_event(key, true, false); }
    void release(KeyCode key) { keys_.key_event(key, false, false); }
    // Press and release both happen before the next update, then the given number of updates run.
    void tap(KeyCode key, int then_updates) {
        hold(key);
        release(key);
        updates(then_updates);
    }
    Failure shot(const std::string& name) { return run_.shot(game, name); }

  private:
    Run& run_;
    KeyInput keys_;

  public:
    Game game;
};

// Returns the first failure from the enclosing function; the do/while makes the macro one
// statement after an if.
#define TRY(step)                                     \
    do {                                              \
        if (Failure failed_ = (step)) return failed_; \
    } while (false)

// One session runs through the front-end screens in order, each shot taken after a fixed number of
// updates. The shot names are numbered in that order.
Failure screens(Run& run) {
    Session s(run);
    s.updates(30);
    TRY(s.shot("01_title"));
    s.updates(420);
    TRY(s.shot("02_title_scores"));
    s.tap(KeyCode::O, 2);
    TRY(s.shot("03_options"));
    s.tap(KeyCode::Digit9, 2);
    s.tap(KeyCode::Down, 1);
    s.tap(KeyCode::Down, 1);
    s.tap(KeyCode::Enter, 1);
    TRY(s.shot("03_options_keys"));
    for (int i = 0; i < 3; ++i) s.tap(KeyCode::Escape, 2);
    s.tap(KeyCode::Enter, 2);
    TRY(s.shot("04_select"));
    s.tap(KeyCode::Digit1, 2);
    TRY(s.shot("05_players"));
    s.tap(KeyCode::Digit1, 20);
    TRY(s.shot("06_ready"));
    s.updates(160);
    TRY(s.shot("07_playing"));
    s.hold(KeyCode::Right);
    s.updates(90);
    s.release(KeyCode::Right);
    TRY(s.shot("08_walked"));
    s.hold(KeyCode::Space);
    s.updates(6);
    s.release(KeyCode::Space);
    TRY(s.shot("09_jump"));
    s.tap(KeyCode::Minus, 2);
    return s.shot("10_speed_tenth");
}

// Each end screen gets its own session, so one set-up never sees another's state.
Failure end_screens(Run& run) {
    {
        Session s(run);
        set_up_game_over(s.game);
        TRY(s.shot("11_game_over"));
    }
    {
        Session s(run);
        set_up_mission_completed(s.game);
        TRY(s.shot("11b_mission_completed"));
    }
    Session s(run);
    // The third level of the table; until the table holds one, no shot.
    if (!start_shot_game(s.game, 2)) return std::nullopt;
    // Shift and L are held together for exactly one update.
    s.hold(KeyCode::LeftShift);
    s.hold(KeyCode::L);
    s.updates(1);
    s.release(KeyCode::L);
    s.release(KeyCode::LeftShift);
    return s.shot("12_level_menu");
}

// A finished little level of bats: floors, a slope, a ladder and ropes.
LevelFile roof_garden(const std::string& id) {
    // The floors are 38 pieces at y 176 (x 8 to 304) and 24 at y 144 (x 40 to 224). A slope of 8
    // pieces rises 2 per 8 across, from (232, 142) to (288, 128), and a ladder of 5 pieces stands
    // at x 64.
    LevelFile level = new_level(id, "QXV");
    level.name = "THE ROOF GARDEN TOP!";
    level.beaten = true;
    level.darts = 2;
    level.start = Point{152, 176};
    const auto add = [&](std::int32_t x, std::int32_t y, PieceKind kind) {
        level.pieces.push_back({x, y, kind});
    };
    for (std::int32_t x = 8; x <= 304; x += 8) add(x, 176, PieceKind::Walkway);
    for (std::int32_t x = 40; x <= 224; x += 8) add(x, 144, PieceKind::Walkway);
    for (std::int32_t i = 0; i < 8; ++i) add(232 + 8 * i, 142 - 2 * i, PieceKind::Walkway);
    for (std::int32_t y = 136; y <= 168; y += 8) add(64, y, PieceKind::Ladder);
    add(160, 150, PieceKind::UpRope);
    add(160, 158, PieceKind::UpRope);
    add(120, 140, PieceKind::DownRope);
    level.bombs = {{240, 170}, {88, 138}, {272, 120}};
    level.fliers = {{208, 60}, {112, 60}};
    return level;
}

// The run's own levels folder: made under a fresh name in the output folder,
// so that nothing of the player's there (a folder, a link) is used, and
// removed, with what the run put in it, when the run ends, however it ends.
class OwnLevelsFolder {
  public:
    OwnLevelsFolder() = default;
    // Copying is deleted, so only one object ever removes the folder.
    OwnLevelsFolder(const OwnLevelsFolder&) = delete;
    OwnLevelsFolder& operator=(const OwnLevelsFolder&) = delete;
    ~OwnLevelsFolder() { remove(); }

    // Makes the uniquely named folder, then its import and export subfolders. run.levels is set
    // only after all three exist, so a failed make leaves games without custom level places.
    Failure make(Run& run) {
        auto made = os::make_unique_folder(run.folder, SHOTS_LEVELS_PREFIX);
        if (const auto* error = std::get_if<std::string>(&made)) {
            return "can't make the custom levels folder in " + os::path_text(run.folder) + ": " +
                   *error;
        }
        folder_ = std::get<fs::path>(made);
        LevelFolders folders;
        folders.levels = *folder_;
        for (const fs::path& sub : {import_folder_of(folders), export_folder_of(folders)}) {
            std::error_code error;
            if (!fs::create_directory(sub, error)) {
                return "can't make the custom levels folder " + os::path_text(sub);
            }
        }
        run.levels = folders;
        return std::nullopt;
    }

    Failure remove() {
        if (!folder_) return std::nullopt;
        const fs::path folder = *folder_;
        // Cleared before removal, so a second call, or the destructor after a failed removal, does
        // nothing.
        folder_.reset();
        // The folder is the run's own: removing never follows a link inside.
        std::error_code error;
        // The error_code form reports failure instead of throwing.
        fs::remove_all(folder, error);
        if (error) return "can't remove " + os::path_text(folder) + ": " + error.message();
        return std::nullopt;
    }

  private:
    std::optional<fs::path> folder_;
};

// Needs run.levels, set by OwnLevelsFolder::make. A finished level and an empty draft are saved,
// then the list, its menu and the builder's screens are shot in order.
Failure custom_levels(Run& run) {
    LevelFile draft = new_level("1b2c3d4e", "TOV");
    draft.name = "DRAFT";
    for (const LevelFile& level : {roof_garden("0a1b2c3d"), draft}) {
        if (StoreMessage failed = save_level(*run.levels, level)) {
            return "can't save the level " + level.name + " into " +
                   os::path_text(run.levels->levels) + ": " + *failed;
        }
    }
    Session s(run);
    s.tap(KeyCode::B, 2);
    s.tap(KeyCode::Down, 1);
    s.tap(KeyCode::Down, 1);
    TRY(s.shot("13_custom_list"));
    s.tap(KeyCode::Enter, 1);
    TRY(s.shot("13_custom_list_menu"));
    s.tap(KeyCode::Enter, 5);
    TRY(s.shot("14_builder"));
    s.tap(KeyCode::Enter, 1);
    TRY(s.shot("14_builder_menu"));
    for (int i = 0; i < 6; ++i) s.tap(KeyCode::Down, 1);
    s.tap(KeyCode::Enter, 1);
    TRY(s.shot("14_builder_settings"));
    s.tap(KeyCode::Enter, 1);
    TRY(s.shot("14_builder_name"));
    s.tap(KeyCode::Escape, 1);
    for (int i = 0; i < 9; ++i) s.tap(KeyCode::Down, 1);
    s.tap(KeyCode::Enter, 1);
    return s.shot("14_builder_colors");
}

Failure import_files(Run& run) {
    const fs::path import = import_folder_of(*run.levels);
    // One file holds a level as write_level writes it; the other holds text that is not a level.
    const std::vector<std::pair<fs::path, std::string>> files = {
        {import / "from-tov.zipfoot", write_level(roof_garden("2c3d4e5f"))},
        {import / "broken.zipfoot", "not a level"},
    };
    for (const auto& [path, text] : files) {
        if (StoreMessage failed = write_text_safely(path, text)) {
            return "can't write " + os::path_text(path) + ": " + *failed;
        }
    }
    Session s(run);
    s.tap(KeyCode::I, 2);
    s.tap(KeyCode::Down, 1);
    TRY(s.shot("15_import"));
    s.tap(KeyCode::Down, 1);
    s.tap(KeyCode::Enter, 1);
    return s.shot("15_import_picture");
}

// The plain shot, the revealed shot, the hidden-walkway and hidden-bomb shots, and the Falling
// set-up share the first game. Every other situation gets a fresh game started at the same entry,
// so no set-up sees another's changes.
Failure level_shots(Run& run, std::size_t k, const std::string& label) {
    const std::string name = "level_" + label;
    Session first(run);
    start_shot_game(first.game, k);
    TRY(first.shot(name));
    PlayState& play = *first.game.play;
    if (play.cell_mask) {
        reveal_cells(play);
        TRY(first.shot(name + "_revealed"));
    }
    if (play.level.def.vanishing) {
        set_vanishing_phase(play, 0);
        TRY(first.shot(name + "_walkways_hidden"));
        set_vanishing_phase(play, 1);
        TRY(first.shot(name + "_bombs_hidden"));
    }
    for (const SituationName& situation : SITUATIONS) {
        const bool fresh = situation.situation != Situation::Falling;
        std::optional<Session> later;
        if (fresh) {
            later.emplace(run);
            start_shot_game(later->game, k);
        }
        Session& s = fresh ? *later : first;
        if (set_up_situation(s.game, situation.situation)) {
            TRY(s.shot(name + std::string(situation.suffix)));
        }
    }
    return std::nullopt;
}

}  // namespace

// Labels are the stage number padded to two digits, with a letter per entry when a stage has
// several. For example, a stage 3 of two entries gives "03a" and "03b", and a single-entry stage
// 12 gives "12". Entries outside every range keep an empty label.
std::vector<std::string> level_labels(std::span<const LevelEntry> table) {
    std::vector<std::string> labels(table.size());
    const std::vector<StageRange> all = stages(table);
    for (std::size_t s = 0; s < all.size(); ++s) {
        const StageRange range = all[s];
        for (std::size_t e = range.first; e < range.end; ++e) {
            const std::string number = std::to_string(s + 1);
            labels[e] = (number.size() < 2 ? "0" : "") + number;
            if (range.end - range.first > 1)
                labels[e] += static_cast<char>('a' + (e - range.first));
        }
    }
    return labels;
}

// The first failure stops the run.
std::optional<std::string> run_shots(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return "can't make the folder " + os::path_text(folder) + ": " + error.message();
    Run run;
    run.folder = folder;

    TRY(screens(run));
    TRY(end_screens(run));
    {
        OwnLevelsFolder levels;
        TRY(levels.make(run));
        TRY(custom_levels(run));
        TRY(import_files(run));
        // Cleared before the folder is removed, so no later game's configuration points at it; an
        // early return from the block still removes the folder through the destructor.
        run.levels.reset();
        TRY(levels.remove());
    }

    const std::vector<LevelEntry> table = builtin_levels();
    const std::vector<std::string> labels = level_labels(table);
    // Each built-in level is shot under its label, in table order.
    for (std::size_t k = 0; k < table.size(); ++k) TRY(level_shots(run, k, labels[k]));
    return std::nullopt;
}

}  // namespace zipfoot
