// The import screen: the level files of the import folder and the new ones
// in the downloads folder, a preview of the chosen one, and copying it into
// the levels folder.
#include "custom/import_screen.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "custom/import_record.h"
#include "custom/level_rules.h"
#include "custom/level_store.h"

namespace zipfoot {

namespace {

namespace fs = std::filesystem;

// Bytes stay as they are (drawing copes with any); UTF-16 becomes UTF-8,
// with a lone surrogate as the replacement character.
void append_utf8(std::string& text, char32_t c) {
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

// Bytes stay as they are (drawing copes with any); the UTF-16 of Windows
// becomes UTF-8.
template <typename Char>
std::string to_text(std::basic_string_view<Char> name) {
    if constexpr (sizeof(Char) == 1) {
        return std::string(name.begin(), name.end());
    } else {
        std::u16string units;
        for (const Char c : name) units.push_back(static_cast<char16_t>(c));
        return utf16_text(units);
    }
}

// The levels folder and its import folder; why not when they can't be made.
std::optional<std::string> make_import_folders(const fs::path& levels) {
    if (!make_folder(levels)) return std::string("CAN'T WRITE THE FILE");
    if (!make_folder(levels / IMPORT_FOLDER_NAME)) return std::string("CAN'T MAKE THE FOLDER");
    return std::nullopt;
}

std::set<std::string> ids_in(const fs::path& folder) {
    std::set<std::string> ids;
    for (const LevelFile& level : load_levels_from(folder)) ids.insert(level.id);
    return ids;
}

void relist(ImportScreen& screen, const LevelFolders* folders) {
    const std::string selected = screen.candidate_at_cursor() != nullptr
                                     ? screen.candidate_at_cursor()->shown_name
                                     : std::string();
    const bool on_candidate = screen.candidate_at_cursor() != nullptr;
    screen.candidates = folders ? list_candidates(*folders) : std::vector<ImportCandidate>{};
    if (on_candidate) {
        const auto same =
            std::find_if(screen.candidates.begin(), screen.candidates.end(),
                         [&](const ImportCandidate& c) { return c.shown_name == selected; });
        if (same != screen.candidates.end())
            screen.cursor = static_cast<std::size_t>(same - screen.candidates.begin()) + 1;
    }
    if (!screen.wanted.empty()) {
        const auto wanted = std::find_if(
            screen.candidates.begin(), screen.candidates.end(),
            [&](const ImportCandidate& c) { return same_folder(c.path, screen.wanted); });
        if (wanted != screen.candidates.end()) {
            screen.cursor = static_cast<std::size_t>(wanted - screen.candidates.begin()) + 1;
            screen.wanted.clear();
        }
    }
    screen.cursor = std::min(screen.cursor, screen.candidates.size());
    keep_row_visible(screen.cursor, screen.top, LIST_ROWS_SHOWN);
}

void show(ImportScreen& screen, std::string message, bool ok = false) {
    screen.message = std::move(message);
    screen.last_ok = ok;
}

void import_level(ImportScreen& screen, ImportCandidate candidate, bool new_id,
                  CustomContext& context) {
    screen.pending = import_step::None{};
    LevelFolders* folders = context.places.folders();
    LevelFile level = std::get<LevelFile>(candidate.result);
    if (folders == nullptr) {
        show(screen, "NOWHERE TO KEEP LEVELS");
        return;
    }
    if (new_id) level.id = new_level_id(*folders, context.rng_state);
    if (StoreMessage failure = save_level(*folders, level)) {
        show(screen, *failure);
    } else if (candidate.from_downloads) {
        // A downloaded file stays; only its hash is remembered.
        std::set<std::uint64_t> known = read_imported(folders->levels);
        known.insert(candidate.hash);
        if (StoreMessage failure = write_imported(folders->levels, known)) {
            show(screen, *failure);
        } else {
            show(screen, "IMPORTED " + shown_name(level), true);
        }
    } else {
        std::error_code error;
        if (!fs::remove(candidate.path, error) || error) {
            show(screen, "CAN'T MOVE THE FILE");
        } else {
            show(screen, "IMPORTED " + shown_name(level), true);
        }
    }
    relist(screen, folders);
}

void update_none(ImportScreen& screen, const KeyInput& keys, CustomContext& context,
                 FiredKeys fired) {
    const std::size_t rows = screen.candidates.size() + 1;
    if (fired[Direction::Up] || fired[Direction::Down]) {
        screen.cursor = step_round(screen.cursor, rows, fired[Direction::Down]);
        keep_row_visible(screen.cursor, screen.top, LIST_ROWS_SHOWN);
        show(screen, {});
        return;
    }
    if (choose_pressed(keys, context.settings.keys)) {
        show(screen, {});
        LevelFolders* folders = context.places.folders();
        if (screen.cursor == 0) {
            if (folders == nullptr || context.places.open_folder(import_folder_of(*folders)))
                show(screen, "CAN'T OPEN IT - LOOK IN DOCUMENTS");
        } else if (const ImportCandidate* candidate = screen.candidate_at_cursor()) {
            if (const std::string* fault = candidate->fault()) {
                show(screen, *fault);
            } else {
                screen.pending = import_step::Preview{*candidate};
            }
        }
        return;
    }
    if (screen.frame_count % IMPORT_RELIST_EVERY == 0) relist(screen, context.places.folders());
}

}  // namespace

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
    const fs::path name = path.filename();
    return to_text(std::basic_string_view<fs::path::value_type>(name.native()));
}

ImportCandidate examine_file(const fs::path& path, bool from_downloads) {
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

std::vector<ImportCandidate> list_candidates(const LevelFolders& folders) {
    std::vector<ImportCandidate> candidates;
    for (const fs::path& path : list_level_files(import_folder_of(folders)))
        candidates.push_back(examine_file(path, false));
    if (folders.downloads) {
        const std::set<std::uint64_t> known = read_imported(folders.levels);
        const std::set<std::string> ids = ids_in(folders.levels);
        for (const fs::path& path : list_level_files(*folders.downloads)) {
            ImportCandidate candidate = examine_file(path, true);
            // Offered again once its level is gone from the levels folder,
            // or once the file changed.
            const auto* level = std::get_if<LevelFile>(&candidate.result);
            const bool imported =
                known.contains(candidate.hash) && level != nullptr && ids.contains(level->id);
            if (!imported) candidates.push_back(std::move(candidate));
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const ImportCandidate& a, const ImportCandidate& b) {
                         return a.shown_name < b.shown_name;
                     });
    return candidates;
}

ImportScreen open_import_screen(LevelPlaces& places) {
    ImportScreen screen;
    LevelFolders* folders = places.folders();
    if (folders == nullptr) {
        show(screen, "NOWHERE TO KEEP LEVELS");
        return screen;
    }
    if (auto failure = make_import_folders(folders->levels)) {
        if (const auto backup = backup_to_try(*folders)) {
            failure = make_import_folders(*backup);
            if (!failure) folders->levels = *backup;
        }
        if (failure) show(screen, *failure);
    }
    relist(screen, folders);
    return screen;
}

void choose_import_file(ImportScreen& screen, const LevelFolders* folders, const fs::path& file) {
    screen.wanted = file;
    relist(screen, folders);
}

bool update_import_screen(ImportScreen& screen, const KeyInput& keys, CustomContext& context) {
    ++screen.frame_count;
    const FiredKeys fired = screen.keys.update(keys, context.settings.keys);
    const bool choose = choose_pressed(keys, context.settings.keys);
    const bool escape = keys.was_pressed(KeyCode::Escape);
    if (auto* preview = std::get_if<import_step::Preview>(&screen.pending)) {
        if (escape) {
            screen.pending = import_step::None{};
        } else if (choose) {
            const LevelFile& level = std::get<LevelFile>(preview->candidate.result);
            LevelFolders* folders = context.places.folders();
            if (folders != nullptr && find_level_file(folders->levels, level.id)) {
                screen.pending = import_step::Duplicate{std::move(preview->candidate), 0};
            } else {
                import_level(screen, std::move(preview->candidate), false, context);
            }
        }
        return true;
    }
    if (auto* duplicate = std::get_if<import_step::Duplicate>(&screen.pending)) {
        if (escape) {
            screen.pending = import_step::None{};
        } else if (fired[Direction::Up] || fired[Direction::Down]) {
            duplicate->choice ^= 1;
        } else if (choose) {
            import_level(screen, std::move(duplicate->candidate), duplicate->choice == 1, context);
        }
        return true;
    }
    if (escape) return false;
    update_none(screen, keys, context, fired);
    return true;
}

}  // namespace zipfoot
