// Test helpers for custom levels: a short level to win, and a game whose
// level folders are a fresh temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "custom/level_file.h"
#include "custom/level_places.h"
#include "support/game_driver.h"

namespace zipfoot::testing {

// A floor across the field, the start at (40, 176) and one bomb just to
// the right: holding RIGHT wins it in a moment.
LevelFile winnable_level(const std::string& id, const std::string& name);

// Level folders under a fresh temporary folder, with a downloads folder
// beside them; the folders the file manager was asked to show are noted.
struct TempLevelFolders {
    explicit TempLevelFolders(const std::string& name);
    ~TempLevelFolders();
    TempLevelFolders(const TempLevelFolders&) = delete;
    TempLevelFolders& operator=(const TempLevelFolders&) = delete;

    // Places for a game; the file manager fails while `open_fails` is set.
    LevelPlaces places();
    // Writes the level's text into a file of the folder.
    std::filesystem::path put(const std::filesystem::path& folder, const std::string& file,
                              const LevelFile& level) const;

    std::filesystem::path root;
    LevelFolders folders;
    std::vector<std::filesystem::path> opened;
    bool open_fails = false;
};

// A game's config with these folders and the screenshot run's seed.
GameConfig config_with(TempLevelFolders& folders);

// Draws the game's current screen into <build>/pictures/<name>.png.
void save_screen(const Game& game, const std::string& name);

}  // namespace zipfoot::testing
