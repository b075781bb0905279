// The files the import screen offers, found away from the frame.
#include "custom/import_lister.h"

#include <algorithm>

#include "custom/import_record.h"
#include "custom/level_rules.h"
#include "custom/level_store.h"

namespace zipfoot {

namespace {

// The list in the order it is shown: by the names as the player reads them
// (capitals), then the import folder's files before the downloaded ones.
template <typename Seen>
bool shown_before(const Seen* a, const Seen* b) {
    if (a->order != b->order) return a->order < b->order;
    if (a->candidate.shown_name != b->candidate.shown_name)
        return a->candidate.shown_name < b->candidate.shown_name;
    if (a->candidate.from_downloads != b->candidate.from_downloads)
        return !a->candidate.from_downloads;
    return a->candidate.path < b->candidate.path;
}

}  // namespace

ImportCandidate examine_file(const std::filesystem::path& path, bool from_downloads) {
    ImportCandidate candidate;
    candidate.path = path;
    candidate.shown_name = file_name_text(path);
    candidate.from_downloads = from_downloads;
    const LevelBytes read = read_level_bytes(path);
    if (!read.fault.empty()) {
        candidate.result = read.fault;
        return candidate;
    }
    candidate.hash = fnv1a(read.bytes);
    candidate.result = read_level(read.bytes);
    if (const LevelFile* level = std::get_if<LevelFile>(&candidate.result)) {
        if (RuleMessage refusal = playable_rule(*level, true)) candidate.result = *refusal;
    }
    return candidate;
}

std::optional<std::vector<const ImportCandidate*>> ImportCatalogue::look(
    const ImportLook& look, const std::atomic<bool>& stop) {
    files_read_ = 0;
    // What is not seen in this look is forgotten.
    std::unordered_map<Key, Seen> files;
    std::unordered_map<Key, SeenLevel> levels;

    std::set<std::string> kept_ids;
    std::set<std::uint64_t> known = look.remembered;
    for (const std::filesystem::path& folder : look.level_folders) {
        known.merge(read_imported(folder));
        for (os::StampedFile& file : os::list_plain_files(folder, has_level_extension)) {
            if (stop) return std::nullopt;
            const Key key = file.path.native();
            auto old = levels_.find(key);
            SeenLevel seen;
            if (old != levels_.end() && old->second.stamp == file.stamp) {
                seen = std::move(old->second);
            } else {
                seen.stamp = file.stamp;
                const auto read = read_level_file(file.path);
                if (const LevelFile* level = std::get_if<LevelFile>(&read)) seen.id = level->id;
                ++files_read_;
            }
            if (seen.id) kept_ids.insert(*seen.id);
            levels.insert_or_assign(key, std::move(seen));
        }
    }

    std::vector<const Seen*> offered;
    auto examine = [&](const std::filesystem::path& folder, bool from_downloads) {
        for (os::StampedFile& file : os::list_plain_files(folder, has_level_extension)) {
            if (stop) return false;
            const Key key = file.path.native();
            if (files.contains(key)) continue;  // a folder named twice
            auto old = files_.find(key);
            Seen seen;
            if (old != files_.end() && old->second.candidate.stamp == file.stamp &&
                old->second.candidate.from_downloads == from_downloads) {
                seen = std::move(old->second);
            } else {
                seen.candidate = examine_file(file.path, from_downloads);
                seen.candidate.stamp = file.stamp;
                seen.order = shown_file_name(seen.candidate.shown_name);
                ++files_read_;
            }
            const auto it = files.emplace(key, std::move(seen)).first;
            const ImportCandidate& candidate = it->second.candidate;
            // Offered again once its level is gone from the player's levels,
            // or once the file changed.
            const LevelFile* level = std::get_if<LevelFile>(&candidate.result);
            const bool imported =
                known.contains(candidate.hash) && level != nullptr && kept_ids.contains(level->id);
            if (!imported) offered.push_back(&it->second);
        }
        return true;
    };
    for (const std::filesystem::path& folder : look.import_folders) {
        if (!examine(folder, false)) return std::nullopt;
    }
    if (look.downloads && !examine(*look.downloads, true)) return std::nullopt;

    std::sort(offered.begin(), offered.end(), shown_before<Seen>);
    files_ = std::move(files);
    levels_ = std::move(levels);
    std::vector<const ImportCandidate*> found;
    found.reserve(offered.size());
    for (const Seen* seen : offered) found.push_back(&seen->candidate);
    return found;
}

ImportLister::ImportLister(bool in_background, LookHook on_look) : on_look_(std::move(on_look)) {
    if (in_background) worker_ = std::thread([this] { work(); });
}

ImportLister::~ImportLister() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void ImportLister::ask(ImportLook look) {
    if (!worker_.joinable()) {
        if (on_look_) on_look_();
        if (const auto found = catalogue_.look(look, stop_)) publish(*found);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        wish_ = std::move(look);
    }
    wake_.notify_all();
}

std::optional<std::vector<ImportCandidate>> ImportLister::answer() {
    const std::lock_guard lock(mutex_);
    std::optional<std::vector<ImportCandidate>> found = std::move(found_);
    found_.reset();
    return found;
}

void ImportLister::work() {
    for (;;) {
        ImportLook look;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || wish_.has_value(); });
            if (stop_) return;
            look = std::move(*wish_);
            wish_.reset();
        }
        if (on_look_) on_look_();
        const auto found = catalogue_.look(look, stop_);
        if (!found) return;
        publish(*found);
    }
}

void ImportLister::publish(const std::vector<const ImportCandidate*>& found) {
    // The list is copied out only when it changed: a folder of thousands of
    // files that stays as it is costs the frame nothing.
    std::vector<std::pair<std::filesystem::path::string_type, os::FileStamp>> signature;
    signature.reserve(found.size());
    for (const ImportCandidate* candidate : found)
        signature.emplace_back(candidate->path.native(), candidate->stamp);
    if (answered_ && signature == last_) return;
    std::vector<ImportCandidate> copied;
    copied.reserve(found.size());
    for (const ImportCandidate* candidate : found) copied.push_back(*candidate);
    const std::lock_guard lock(mutex_);
    found_ = std::move(copied);
    last_ = std::move(signature);
    answered_ = true;
}

}  // namespace zipfoot
