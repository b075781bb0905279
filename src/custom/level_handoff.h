// A level file the game is started with (a double-click on it, or
// "zipfoot FILE.zipfoot"): read once, checked, and put where the import
// screen offers it.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "records/data_folders.h"

namespace zipfoot {

// Reads the file (never through a link, never more than a level file's
// limit) and checks it as the import screen checks its files. A level that
// can be imported is then offered: a file already in the import folder, or
// in the downloads folder and not yet imported from there, stays where it
// is; any other is copied into the import folder with the safe write, under
// its own name (with the extension "zipfoot"), or name-2, name-3 ... when
// another file holds that name. The file itself is never written. The path
// of the file now on offer, or the import screen's message for why not.
std::variant<std::filesystem::path, std::string> hand_over_level_file(
    const std::filesystem::path& file, const LevelFolders& folders);

}  // namespace zipfoot
