// Where the custom levels live for this run, how to show a folder to the
// player, and how the import screen looks at its folders: found once from
// the system (or given by a test or the screenshot run) and kept.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "records/data_folders.h"

namespace zipfoot {

class LevelPlaces {
  public:
    using Resolve = std::function<std::optional<LevelFolders>()>;
    using OpenFolder = std::function<std::optional<std::string>(const std::filesystem::path&)>;

    // Nowhere to keep levels and no file manager.
    LevelPlaces() = default;
    // Folders found when first needed, tried again while none are found.
    LevelPlaces(Resolve resolve, OpenFolder open);
    // Folders known from the start.
    LevelPlaces(LevelFolders folders, OpenFolder open);

    // The kept folders, resolving them now when they are not yet known;
    // nullptr when there is nowhere to keep levels.
    LevelFolders* folders();
    // The kept folders, or for a look only, folders found now and not kept.
    std::optional<LevelFolders> peek() const;

    // Shows the folder in the file manager; why not when it can't.
    std::optional<std::string> open_folder(const std::filesystem::path& folder) const;

    // The import screen looks at its folders on a worker thread, so that no
    // frame waits on the disk: the game does. Otherwise it looks at once,
    // and what it finds is fixed by the keys alone (the screenshot run,
    // replays and tests). `each_look` runs on the worker before every look.
    void look_in_background(std::function<void()> each_look = {});
    bool looks_in_background() const { return in_background_; }
    const std::function<void()>& each_look() const { return each_look_; }

  private:
    Resolve resolve_;
    OpenFolder open_;
    std::optional<LevelFolders> kept_;
    bool in_background_ = false;
    std::function<void()> each_look_;
};

}  // namespace zipfoot
