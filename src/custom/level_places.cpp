// Where the custom levels live for this run, and how to show a folder.
#include "custom/level_places.h"

namespace zipfoot {

// The folders stay unknown until folders() or peek() first runs resolve.
LevelPlaces::LevelPlaces(Resolve resolve, OpenFolder open)
    : resolve_(std::move(resolve)), open_(std::move(open)) {}

LevelPlaces::LevelPlaces(LevelFolders folders, OpenFolder open)
    : open_(std::move(open)), kept_(std::move(folders)) {}

// A failed resolve is not kept, so each later call tries again. Once found, the folders are kept
// and the same pointer comes back every time.
LevelFolders* LevelPlaces::folders() {
    if (!kept_ && resolve_) kept_ = resolve_();
    return kept_ ? &*kept_ : nullptr;
}

// What peek resolves is never stored, so a look from const code does not fix the folders.
std::optional<LevelFolders> LevelPlaces::peek() const {
    if (kept_ || !resolve_) return kept_;
    return resolve_();
}

std::optional<std::string> LevelPlaces::open_folder(const std::filesystem::path& folder) const {
    if (!open_) return std::string("no file manager");
    return open_(folder);
}

void LevelPlaces::look_in_background(std::function<void()> each_look) {
    in_background_ = true;
    each_look_ = std::move(each_look);
}

}  // namespace zipfoot
