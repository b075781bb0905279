// The custom levels on disk: one ".zipfoot" file each in the levels folder.
#include "custom/level_store.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <system_error>

#include "base/paths.h"
#include "base/random.h"
#include "base/utf8.h"
#include "os/file_stamps.h"
#include "os/os.h"
#include "records/record_text.h"

namespace zipfoot {

namespace {

namespace fs = std::filesystem;

// Sorting the system's listing gives a fixed path order, which "the first file of an id" rules in
// read_folder, load_levels_from and find_level_file depend on.
std::vector<fs::path> sorted_level_files(const fs::path& folder) {
    std::vector<fs::path> paths = list_level_files(folder);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Nothing and nobody is at the path: not even a dangling link. A path whose
// state can't be learnt counts as free; writing there fails if it is not.
bool is_free(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // symlink_status does not follow links, so a dangling link counts as taken; a failed query
    // reports file_type::none, which is why none counts as free.
    return status.type() == fs::file_type::not_found || status.type() == fs::file_type::none;
}

bool holds_level(const fs::path& path, std::string_view id) {
    // Any reason the file is no level (unreadable, too big, not text, a broken rule) counts as not
    // holding the id. The whole file is read on every call.
    const auto level = read_level_file(path);
    const LevelFile* file = std::get_if<LevelFile>(&level);
    return file != nullptr && file->id == id;
}

constexpr std::string_view CANT_WRITE = "CAN'T WRITE THE FILE";
// The longest level name free_level_name builds, in bytes, number suffix included.
constexpr std::size_t NAME_LIMIT = 20;

// Bytes stay as they are (drawing copes with any); UTF-16 becomes UTF-8,
// with a lone surrogate as the replacement character.
void append_utf8(std::string& text, char32_t c) {
    // Standard UTF-8 lengths by code point range: one byte below 0x80, two below 0x800, three
    // below 0x10000, else four. For U+00E9: 0xC0|(0xE9>>6) gives 0xC3, then 0x80|(0xE9&0x3F) gives
    // 0xA9.
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <typename Char>
std::string to_text(std::basic_string_view<Char> name) {
    // One-byte names are copied byte for byte. Wider names are taken as UTF-16 units, whatever the
    // width of the native character.
    if constexpr (sizeof(Char) == 1) {
        return std::string(name.begin(), name.end());
    } else {
        std::u16string units;
        for (const Char c : name) units.push_back(static_cast<char16_t>(c));
        return utf16_text(units);
    }
}

// One folder's levels: the first file of each id in path order, with the
// time it was written; the files that are no level, or a second of one.
struct FolderLevel {
    LevelFile level;
    fs::path path;
    // The file's modification stamp, or 0 when it can't be read. An unstamped file therefore loses
    // to any stamped copy in load_level_folders.
    std::int64_t written = 0;
};
struct FolderLevels {
    std::map<std::string, FolderLevel> by_id;
    std::vector<LevelFault> faults;
};

// Filled in place: pushing a braced temporary here made g++ 12's
// AddressSanitizer build report a new-delete-type-mismatch as the
// temporary's path was freed.
void add_fault(std::vector<LevelFault>& faults, const fs::path& path, std::string message) {
    LevelFault& fault = faults.emplace_back();
    fault.path = path;
    // The file's own name as text, not the level's name. Fault lists are later sorted by it.
    fault.shown_name = file_name_text(path);
    fault.message = std::move(message);
}

FolderLevels read_folder(const fs::path& folder) {
    FolderLevels read;
    for (const fs::path& path : sorted_level_files(folder)) {
        auto result = read_level_file(path);
        if (const auto* message = std::get_if<std::string>(&result)) {
            add_fault(read.faults, path, *message);
            continue;
        }
        LevelFile& level = std::get<LevelFile>(result);
        // The map entry is created empty only for a new id and filled at the end of the loop. A
        // repeated id leaves the first file's entry as it was.
        const auto [it, fresh] = read.by_id.try_emplace(level.id);
        if (!fresh) {
            // Said, so that deleting the first brings nothing unseen into view.
            add_fault(read.faults, path, "SAME ID AS " + shown_name(it->second.level));
            continue;
        }
        const auto stamp = os::plain_file_stamp(path);
        it->second = {std::move(level), path, stamp ? stamp->modified : 0};
    }
    return read;
}

bool is_backup_folder(const LevelFolders& folders, const fs::path& folder) {
    // False when there is no backup folder. The folder is compared with same_folder, not by path
    // text.
    return folders.backup && same_folder(*folders.backup, folder);
}

// Saves the level into the folder; a previous file of the level in that
// folder, under another name, goes afterwards.
StoreMessage save_into(const fs::path& folder, const LevelFile& level,
                       const std::optional<fs::path>& previous) {
    // Nothing is written when the folder can't be made or isn't a folder.
    if (!make_folder(folder)) return std::string(CANT_WRITE);
    // When the stem matches, this may be the previous file's own path, since that file holds this
    // id.
    const fs::path target = level_file_name(folder, level.name, level.id);
    // The new file is written before the old one is removed, so a failed write leaves the previous
    // file in place.
    if (StoreMessage message = write_text_safely(target, write_level(level))) return message;
    // A previous file in the other folder is left for save_level to remove.
    if (previous && same_folder(previous->parent_path(), folder)) {
        // On a system that ignores letter case the old name may be the very
        // file just written.
        std::error_code error;
        // The file is kept when the two paths are the same file or the comparison fails, because
        // removing it would delete what was just written.
        if (!fs::equivalent(*previous, target, error) && !error) fs::remove(*previous, error);
    }
    return std::nullopt;
}

std::variant<fs::path, std::string> export_into(const fs::path& levels, const LevelFile& level) {
    // The name is chosen among the export folder's files, so a file holding an earlier export of
    // this id is overwritten, and other levels' files push it to stem-2 and so on.
    const fs::path folder = levels / EXPORT_FOLDER_NAME;
    if (!make_folder(levels) || !make_folder(folder)) return std::string(CANT_WRITE);
    const fs::path target = level_file_name(folder, level.name, level.id);
    if (StoreMessage message = write_text_safely(target, write_level(level))) return *message;
    return target;
}

// Only the low 16 bits are used, as four lowercase digits with the most significant first. For
// example, 0x1234abcd gives "abcd".
std::string hex4(std::uint64_t value) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text(4, '0');
    for (int i = 3; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = DIGITS[value & 0xF];
        value >>= 4;
    }
    return text;
}

}  // namespace

bool has_level_extension(os::NativeNameView file_name) {
    // A name whose only dot is its first character has no extension.
    const std::size_t dot = file_name.rfind('.');
    // rfind takes the last dot, so "a.b.zipfoot" has the extension "zipfoot" and ".zipfoot" has
    // none.
    if (dot == os::NativeNameView::npos || dot == 0) return false;
    const os::NativeNameView extension = file_name.substr(dot + 1);
    if (extension.size() != LEVEL_EXTENSION.size()) return false;
    for (std::size_t i = 0; i < LEVEL_EXTENSION.size(); ++i) {
        auto c = extension[i];
        // Only ASCII capitals are folded before comparing, so the match is case-blind for Latin
        // letters alone.
        if (c >= 'A' && c <= 'Z') c = static_cast<decltype(c)>(c - 'A' + 'a');
        if (c != static_cast<decltype(c)>(LEVEL_EXTENSION[i])) return false;
    }
    return true;
}

std::vector<fs::path> list_level_files(const fs::path& folder) {
    // Links are not levels, whatever they point at.
    std::vector<fs::path> paths;
    for (const os::FolderEntry& file : os::list_plain_files(folder, has_level_extension))
        paths.push_back(folder / file.name);
    return paths;
}

// A high surrogate followed by a low one makes one code point. For example, D83D DE00 gives
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Any other surrogate, including a high one at the end
// (next is 0), becomes U+FFFD.
std::string utf16_text(std::u16string_view name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char32_t c = name[i];
        const char32_t next = i + 1 < name.size() ? name[i + 1] : 0;
        if (c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        append_utf8(text, c);
    }
    return text;
}

std::string file_name_text(const fs::path& path) {
    // Only the last path component is converted; the folders don't show.
    const fs::path name = path.filename();
    return to_text(std::basic_string_view<fs::path::value_type>(name.native()));
}

std::string shown_file_name(std::string_view name) {
    std::string text;
    std::size_t pos = 0;
    // next_code_point advances pos, so each code point, not each byte, becomes one character. For
    // example, "my é.zipfoot" shows as "MY  .ZIPFOOT".
    while (pos < name.size()) {
        char32_t c = next_code_point(name, pos);
        if (c >= 'a' && c <= 'z') c = c - 'a' + 'A';
        text += c >= '!' && c <= '~' ? static_cast<char>(c) : ' ';
    }
    return text;
}

std::vector<fs::path> level_folders_of(const LevelFolders& folders) {
    // The levels folder comes first. Both load_level_folders and find_level_file replace an
    // earlier find only with a strictly newer stamp, so on a tie the levels folder's file wins.
    std::vector<fs::path> places = {folders.levels};
    if (const auto backup = backup_to_try(folders)) places.push_back(*backup);
    return places;
}

LevelBytes read_level_bytes(const fs::path& path) {
    auto result = os::read_plain_file(path, LEVEL_FILE_LIMIT);
    if (const auto* failure = std::get_if<os::ReadFailure>(&result)) {
        switch (*failure) {
            case os::ReadFailure::NotPlain: return {{}, "CAN'T READ IT"};
            case os::ReadFailure::TooBig: return {{}, "TOO BIG TO BE A LEVEL"};
            // A read that fails for any other reason is reported as "NOT A TEXT FILE", the same
            // message as invalid UTF-8.
            case os::ReadFailure::Failed: return {{}, "NOT A TEXT FILE"};
        }
    }
    std::string bytes = std::move(std::get<std::string>(result));
    if (!is_valid_utf8(bytes)) return {{}, "NOT A TEXT FILE"};
    return {std::move(bytes), {}};
}

std::variant<LevelFile, std::string> read_level_file(const fs::path& path) {
    const LevelBytes read = read_level_bytes(path);
    // A non-empty fault means the bytes were refused, so read_level only ever sees valid UTF-8
    // within the limit.
    if (!read.fault.empty()) return read.fault;
    return read_level(read.bytes);
}

std::vector<LevelFile> load_levels_from(const fs::path& folder) {
    std::vector<LevelFile> levels;
    std::set<std::string> ids;
    for (const fs::path& path : sorted_level_files(folder)) {
        auto read = read_level_file(path);
        LevelFile* level = std::get_if<LevelFile>(&read);
        // Unreadable files and later files with an id already seen are skipped without a message.
        if (level == nullptr || !ids.insert(level->id).second) continue;
        levels.push_back(std::move(*level));
    }
    std::sort(levels.begin(), levels.end(), [](const LevelFile& a, const LevelFile& b) {
        // Plain byte order of the names, then the id, so the order is the same whatever order the
        // system listed the files in.
        if (a.name != b.name) return a.name < b.name;
        return a.id < b.id;
    });
    return levels;
}

LoadedLevels load_level_folders(const std::optional<LevelFolders>& folders) {
    LoadedLevels loaded;
    // Without folders, nothing is read and every list is empty.
    if (!folders) return loaded;
    struct Chosen {
        FolderLevel found;
        bool in_backup = false;
    };
    std::map<std::string, Chosen> chosen;
    for (const fs::path& folder : level_folders_of(*folders)) {
        FolderLevels read = read_folder(folder);
        const bool backup = is_backup_folder(*folders, folder);
        for (auto& [id, found] : read.by_id) {
            // A level saved into the other folder while this one could not
            // take it: the file written last is the level as it is now.
            const auto [it, fresh] = chosen.try_emplace(id, Chosen{found, backup});
            // Only a strictly later stamp replaces the earlier choice. With equal stamps, or both
            // 0, the levels folder's file stays.
            if (!fresh && found.written > it->second.found.written) it->second = {found, backup};
        }
        // Faults of both folders are kept, but a file that loses to a newer one in the other
        // folder is not added as a fault.
        std::move(read.faults.begin(), read.faults.end(), std::back_inserter(loaded.faults));
    }
    for (auto& [id, level] : chosen) {
        // in_backup is taken from the winning file, so an id is listed there only when its current
        // version is the backup's.
        if (level.in_backup) loaded.in_backup.insert(id);
        loaded.levels.push_back(std::move(level.found.level));
    }
    std::sort(loaded.levels.begin(), loaded.levels.end(),
              [](const LevelFile& a, const LevelFile& b) {
                  if (a.name != b.name) return a.name < b.name;
                  return a.id < b.id;
              });
    std::sort(loaded.faults.begin(), loaded.faults.end(),
              [](const LevelFault& a, const LevelFault& b) {
                  // Names that show alike, such as "a.zipfoot" and "A.ZIPFOOT", fall back on path
                  // order so the sort is total.
                  const std::string shown_a = shown_file_name(a.shown_name);
                  const std::string shown_b = shown_file_name(b.shown_name);
                  if (shown_a != shown_b) return shown_a < shown_b;
                  return a.path < b.path;
              });
    return loaded;
}

std::vector<LevelFile> load_levels(const std::optional<LevelFolders>& folders) {
    return load_level_folders(folders).levels;
}

std::optional<fs::path> find_level_file(const fs::path& folder, std::string_view id) {
    for (const fs::path& path : sorted_level_files(folder)) {
        // Each file is read in full until one matches, so a search costs up to one read per level
        // file in the folder.
        if (holds_level(path, id)) return path;
    }
    return std::nullopt;
}

std::optional<fs::path> find_level_file(const LevelFolders& folders, std::string_view id) {
    std::optional<fs::path> newest;
    std::int64_t newest_written = 0;
    for (const fs::path& folder : level_folders_of(folders)) {
        const auto path = find_level_file(folder, id);
        if (!path) continue;
        const auto stamp = os::plain_file_stamp(*path);
        const std::int64_t written = stamp ? stamp->modified : 0;
        // The first file found is taken even with stamp 0; after that, only a strictly newer file
        // in the backup replaces it.
        if (!newest || written > newest_written) {
            newest = path;
            newest_written = written;
        }
    }
    return newest;
}

std::string level_file_stem(std::string_view name) {
    std::string stem;
    // Byte by byte, so each byte of a multi-byte character becomes its own dash. Runs of dashes
    // inside the stem are kept, for example "a  b" becomes "A--B".
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
            stem += c;
        } else if (c >= 'a' && c <= 'z') {
            stem += static_cast<char>(c - 'a' + 'A');
        } else {
            stem += '-';
        }
    }
    const std::size_t first = stem.find_first_not_of('-');
    if (first == std::string::npos) return "UNTITLED";
    // Dashes are trimmed at both ends only. For example, "my level!" gives "MY-LEVEL-", which is
    // trimmed to "MY-LEVEL".
    stem = stem.substr(first, stem.find_last_not_of('-') - first + 1);
    // Names that Windows keeps for its devices can't be files.
    const bool device = stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" ||
                        (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
                         stem[3] >= '0' && stem[3] <= '9');
    // For example, "com1" becomes "LEVEL-COM1", while "COM10" (five characters) is kept as it is.
    if (device) stem = "LEVEL-" + stem;
    return stem;
}

fs::path level_file_name(const fs::path& folder, std::string_view name, std::string_view id) {
    const std::string stem = level_file_stem(name);
    const std::string extension = "." + std::string(LEVEL_EXTENSION);
    // There is no upper bound: the loop ends only at a free name or a file that holds this id. For
    // example, if "MY-LEVEL.zipfoot" holds another id, "MY-LEVEL-2.zipfoot" is tried next.
    for (std::size_t n = 1;; ++n) {
        const std::string file =
            n == 1 ? stem + extension : stem + "-" + std::to_string(n) + extension;
        const fs::path candidate = folder / file;
        if (is_free(candidate) || holds_level(candidate, id)) return candidate;
    }
}

bool make_folder(const fs::path& folder) {
    std::error_code error;
    // The creation error is ignored. The answer comes from is_directory, so a folder that already
    // exists gives true and a plain file at the path gives false.
    fs::create_directories(folder, error);
    return fs::is_directory(folder, error);
}

StoreMessage write_text_safely(const fs::path& path, std::string_view text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    // A true result from os::write_file_safely is treated as failure here.
    if (os::write_file_safely(path, bytes)) return std::string(CANT_WRITE);
    return std::nullopt;
}

bool level_name_taken(const std::vector<LevelFile>& loaded, const LevelFile& level) {
    const std::string name = shown_name(level);
    return std::any_of(loaded.begin(), loaded.end(), [&](const LevelFile& other) {
        // Names are compared as shown_name gives them, and the level's own id is skipped, so
        // saving a level under its current name never counts as taken.
        return other.id != level.id && shown_name(other) == name;
    });
}

std::string free_level_name(const std::vector<LevelFile>& loaded, const LevelFile& level) {
    if (!level_name_taken(loaded, level)) return level.name;
    // The numbered names are built from the shown form, not from level.name.
    const std::string base = shown_name(level);
    LevelFile renamed = level;
    for (std::size_t n = 2;; ++n) {
        const std::string number = " " + std::to_string(n);
        // The number counts against the limit. For " 2", the base is cut to 18 bytes, trailing
        // spaces are dropped, then " 2" is added. The loop is unbounded and ends at the first free
        // name.
        std::string name = base.substr(0, NAME_LIMIT - number.size());
        while (!name.empty() && name.back() == ' ') name.pop_back();
        renamed.name = name + number;
        if (!level_name_taken(loaded, renamed)) return renamed.name;
    }
}

StoreMessage save_level(LevelFolders& folders, const LevelFile& level) {
    // Whichever folder takes the level, its file in the other one is an
    // older version and goes too, so that one level is one file.
    const std::optional<fs::path> backup = backup_to_try(folders);
    // Both old files are looked up before anything is written, so they name the versions that
    // existed before this save.
    const std::optional<fs::path> in_levels = find_level_file(folders.levels, level.id);
    const std::optional<fs::path> in_backup =
        backup ? find_level_file(*backup, level.id) : std::nullopt;
    std::error_code ignored;
    const StoreMessage failure = save_into(folders.levels, level, in_levels);
    if (!failure) {
        // Removal errors are ignored. A leftover older file loses to the new one in
        // load_level_folders only if its stamp is not later.
        if (in_backup) fs::remove(*in_backup, ignored);
        return std::nullopt;
    }
    if (backup && !save_into(*backup, level, in_backup)) {
        if (in_levels) fs::remove(*in_levels, ignored);
        return std::nullopt;
    }
    // When both folders fail, the levels folder's message is the one returned.
    return failure;
}

std::variant<fs::path, std::string> export_level(LevelFolders& folders, const LevelFile& level) {
    auto result = export_into(folders.levels, level);
    if (std::holds_alternative<fs::path>(result)) return result;
    if (const auto backup = backup_to_try(folders)) {
        auto again = export_into(*backup, level);
        if (std::holds_alternative<fs::path>(again)) return again;
    }
    // When both attempts fail, the first (levels folder) message is returned.
    return result;
}

StoreMessage delete_level(const LevelFolders& folders, const LevelFile& level) {
    bool found = false;
    bool stays = false;
    for (const fs::path& folder : level_folders_of(folders)) {
        const std::optional<fs::path> path = find_level_file(folder, level.id);
        if (!path) continue;
        found = true;
        std::error_code error;
        // fs::remove returns false when nothing was removed. Any file that stays, in either
        // folder, makes the whole delete fail.
        if (!fs::remove(*path, error) || error) stays = true;
    }
    if (!found || stays) return std::string("CAN'T DELETE IT");
    return std::nullopt;
}

std::string new_level_id(const std::optional<LevelFolders>& folders, std::uint64_t& rng_state) {
    std::set<std::string> taken;
    // Every level file of both folders is read to collect the taken ids. Ids held only by fault
    // files are not included.
    for (const LevelFile& level : load_levels(folders)) taken.insert(level.id);
    for (;;) {
        const std::string first = hex4(xorshift_next(rng_state) >> 32);
        // Each attempt advances the caller's generator twice and keeps bits 32 to 47 of each
        // output, giving eight lowercase hex digits.
        const std::string id = first + hex4(xorshift_next(rng_state) >> 32);
        if (!taken.contains(id)) return id;
    }
}

std::variant<LevelFile, std::string> copy_level(LevelFolders& folders,
                                                const std::vector<LevelFile>& loaded,
                                                const LevelFile& level, const std::string& name,
                                                std::uint64_t& rng_state) {
    // A name that is empty is refused before anything else is checked.
    if (name.empty()) return std::string("TYPE A NAME FOR THE COPY");
    LevelFile copy = level;
    copy.name = name;
    copy.id.clear();  // no level's: the copy's own name counts as taken too
    // The name is checked against the list the caller passed in, not against a fresh read of the
    // folders.
    if (level_name_taken(loaded, copy)) return std::string("A LEVEL HAS THAT NAME");
    // The id is drawn only after the name check passes, so a refused name leaves rng_state
    // unchanged.
    copy.id = new_level_id(folders, rng_state);
    if (StoreMessage message = save_level(folders, copy)) return *message;
    return copy;
}

}  // namespace zipfoot
