// Test helpers for custom levels: a short level to win, and a game whose
// level folders are a fresh temporary folder.
#include "support/custom_levels.h"

#include <system_error>

#include "base/check.h"
#include "records/record_file.h"
#include "render/draw_game.h"
#include "support/picture.h"
#include "vic/font.h"

namespace zipfoot::testing {

// Lays 38 single walkway pieces along y 176, one every 8 from x 8 to 304, so the start at x 40 and
// the bomb at x 72 are both over floor.
LevelFile winnable_level(const std::string& id, const std::string& name) {
    LevelFile level = new_level(id, "TST");
    level.name = name;
    for (std::int32_t x = 8; x <= 304; x += 8) level.pieces.push_back({x, 176, PieceKind::Walkway});
    level.start = Point{40, 176};
    level.bombs = {{72, 170}};
    return level;
}

// Only the downloads folder is made here; put creates any other folder it writes into.
TempLevelFolders::TempLevelFolders(const std::string& name)
    : root(fresh_temp_folder(name)),
      folders{std::nullopt, root / "Downloads", root / "Zipfoot-Custom-Levels"} {
    std::filesystem::create_directories(*folders.downloads);
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempLevelFolders::~TempLevelFolders() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// The callback holds this, so the returned places must not outlive the object; each folder is
// noted in opened whether or not open_fails is set.
LevelPlaces TempLevelFolders::places() {
    return LevelPlaces(folders, [this](const std::filesystem::path& folder) {
        opened.push_back(folder);
        return open_fails ? std::optional<std::string>("no file manager") : std::nullopt;
    });
}

std::filesystem::path TempLevelFolders::put(const std::filesystem::path& folder,
                                            const std::string& file, const LevelFile& level) const {
    std::filesystem::create_directories(folder);
    check(write_whole_file(folder / file, write_level(level)), "a test level file is written");
    return folder / file;
}

// Seed 7 is fixed so runs built from this config repeat exactly.
GameConfig config_with(TempLevelFolders& folders) {
    GameConfig config;
    config.seed = 7;
    config.places = folders.places();
    return config;
}

void save_screen(const Game& game, const std::string& name) {
    // The font is built on the first call and reused by later ones.
    static const Font font;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    draw_game(game, font, frame);
    save_picture(name, frame);
}

}  // namespace zipfoot::testing
