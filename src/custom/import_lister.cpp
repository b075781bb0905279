// The files the import screen offers, found away from the frame.
#include "custom/import_lister.h"

#include <algorithm>

#include "custom/import_record.h"
#include "custom/level_rules.h"
#include "custom/level_store.h"

namespace zipfoot {

namespace {

// Of a folder whose own stamp is as before, this many files are looked at
// in turn at each look, for one written over in place.
constexpr std::size_t IN_TURN = 256;
// Every so many looks a folder is listed whole whatever its stamp says: two
// changes within the stamp's own grain must not hide a new file for long.
constexpr std::uint64_t LIST_WHOLE_EVERY = 8;

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// A file's path and stamp as one number, to tell cheaply whether the list
// on offer changed.
std::uint64_t mark_of(const std::filesystem::path& path, const os::FileStamp& stamp,
                      bool from_downloads) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const auto c : path.native()) hash = mix(hash, static_cast<std::uint64_t>(c));
    hash = mix(hash, stamp.size);
    hash = mix(hash, static_cast<std::uint64_t>(stamp.modified));
    hash = mix(hash, static_cast<std::uint64_t>(stamp.changed));
    hash = mix(hash, stamp.identity);
    return mix(hash, from_downloads ? 1 : 0);
}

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

void ImportCatalogue::read(Seen& seen, const std::filesystem::path& path,
                           const os::FileStamp& stamp, bool from_downloads, bool player_levels) {
    ++files_read_;
    changed_ = true;
    if (player_levels) {
        const auto level = read_level_file(path);
        const LevelFile* file = std::get_if<LevelFile>(&level);
        seen.id = file != nullptr ? std::optional<std::string>(file->id) : std::nullopt;
        seen.candidate.path = path;
    } else {
        seen.candidate = examine_file(path, from_downloads);
        seen.order = shown_file_name(seen.candidate.shown_name);
    }
    seen.candidate.stamp = stamp;
    seen.settled = !os::too_recent(stamp, now_);
    seen.mark = mark_of(path, stamp, from_downloads);
}

bool ImportCatalogue::refresh(Folder& folder, const std::filesystem::path& path,
                              bool from_downloads, bool player_levels,
                              const std::atomic<bool>& stop) {
    const auto stamp = os::folder_stamp(path);
    const bool whole =
        !stamp || !folder.stamp || *stamp != *folder.stamp || looks_ % LIST_WHOLE_EVERY == 0;
    if (!whole) {
        const std::size_t count = std::min(IN_TURN, folder.names.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (stop) return false;
            folder.next %= folder.names.size();
            const os::NativeName& name = *folder.names[folder.next++];
            Seen& seen = folder.files.at(name);
            const auto now = os::plain_file_stamp(path / name);
            if (!now) {
                // Gone though the folder looks the same: listed whole next time.
                folder.stamp.reset();
                break;
            }
            if (*now != seen.candidate.stamp || !seen.settled)
                read(seen, path / name, *now, from_downloads, player_levels);
        }
        return true;
    }
    // Kept are the files still there and as they were; the rest is read.
    std::vector<os::FolderEntry> entries = os::list_plain_files(path, has_level_extension);
    for (os::FolderEntry& entry : entries) {
        if (stop) return false;
        const auto [it, fresh] = folder.files.try_emplace(std::move(entry.name));
        Seen& seen = it->second;
        if (fresh || !seen.settled || seen.candidate.stamp != entry.stamp)
            read(seen, path / it->first, entry.stamp, from_downloads, player_levels);
        seen.listed = looks_;
    }
    if (std::erase_if(folder.files,
                      [this](const auto& file) { return file.second.listed != looks_; }) > 0)
        changed_ = true;
    folder.names.clear();
    folder.names.reserve(folder.files.size());
    for (const auto& [name, seen] : folder.files) folder.names.push_back(&name);
    // A folder changed just now may change again under the same stamp.
    folder.stamp = stamp && !os::too_recent(*stamp, now_) ? stamp : std::nullopt;
    folder.next = 0;
    return true;
}

bool ImportCatalogue::look(const ImportLook& look, const std::atomic<bool>& stop) {
    ++looks_;
    files_read_ = 0;
    now_ = clock_();
    // Only the folders named now are kept.
    auto keep_only = [this](std::unordered_map<os::NativeName, Folder>& folders,
                            const std::set<os::NativeName>& named) {
        if (std::erase_if(folders, [&](const auto& entry) { return !named.contains(entry.first); }))
            changed_ = true;
    };

    std::set<std::string> kept_ids;
    std::set<std::uint64_t> known = look.remembered;
    std::set<os::NativeName> named;
    for (const std::filesystem::path& path : look.level_folders) {
        known.merge(read_imported(path));
        if (!named.insert(path.native()).second) continue;
        Folder& folder = levels_[path.native()];
        if (!refresh(folder, path, false, true, stop)) return false;
        for (const auto& [name, seen] : folder.files) {
            if (seen.id) kept_ids.insert(*seen.id);
        }
    }
    keep_only(levels_, named);

    named.clear();
    auto refresh_offering = [&](const std::filesystem::path& path, bool from_downloads) {
        if (!named.insert(path.native()).second) return true;  // a folder named twice
        return refresh(offering_[path.native()], path, from_downloads, false, stop);
    };
    for (const std::filesystem::path& path : look.import_folders) {
        if (!refresh_offering(path, false)) return false;
    }
    if (look.downloads && !refresh_offering(*look.downloads, true)) return false;
    keep_only(offering_, named);

    // A file is offered again once its level is gone from the player's
    // levels, or once the file changed. Worked out again only when a file
    // or what counts as imported changed.
    std::uint64_t filter_mark = mix(0, known.size());
    for (const auto c : look.asked_for.native())
        filter_mark = mix(filter_mark, static_cast<std::uint64_t>(c));
    for (const std::uint64_t hash : known) filter_mark = mix(filter_mark, hash);
    for (const std::string& id : kept_ids) {
        for (const char c : id) filter_mark = mix(filter_mark, static_cast<unsigned char>(c));
        filter_mark = mix(filter_mark, 0x100);
    }
    if (!changed_ && filter_mark == filter_mark_) return true;
    changed_ = false;
    filter_mark_ = filter_mark;
    std::uint64_t sum = 0;
    std::uint64_t count = 0;
    for (auto& [path, folder] : offering_) {
        for (auto& [name, seen] : folder.files) {
            const ImportCandidate& candidate = seen.candidate;
            const LevelFile* level = std::get_if<LevelFile>(&candidate.result);
            seen.offered = candidate.path == look.asked_for ||
                           !(known.contains(candidate.hash) && level != nullptr &&
                             kept_ids.contains(level->id));
            if (seen.offered) {
                sum += seen.mark;
                ++count;
            }
        }
    }
    offer_mark_ = mix(sum, count);
    return true;
}

std::vector<const ImportCandidate*> ImportCatalogue::offered() const {
    std::vector<const Seen*> offered;
    for (const auto& [path, folder] : offering_) {
        for (const auto& [name, seen] : folder.files) {
            if (seen.offered) offered.push_back(&seen);
        }
    }
    std::sort(offered.begin(), offered.end(), shown_before<Seen>);
    std::vector<const ImportCandidate*> candidates;
    candidates.reserve(offered.size());
    for (const Seen* seen : offered) candidates.push_back(&seen->candidate);
    return candidates;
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
        if (catalogue_.look(look, stop_)) publish();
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
        if (!catalogue_.look(look, stop_)) return;
        publish();
    }
}

void ImportLister::publish() {
    // The list is copied out only when it changed: a folder of thousands of
    // files that stays as it is costs the frame nothing.
    const std::uint64_t mark = catalogue_.offer_mark();
    if (answered_ && mark == last_mark_) return;
    std::vector<ImportCandidate> copied;
    for (const ImportCandidate* candidate : catalogue_.offered()) copied.push_back(*candidate);
    const std::lock_guard lock(mutex_);
    found_ = std::move(copied);
    last_mark_ = mark;
    answered_ = true;
}

}  // namespace zipfoot
