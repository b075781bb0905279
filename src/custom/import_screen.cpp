// The import screen: the level files of the import folder and the new ones
// in the downloads folder, a preview of the chosen one, and copying it into
// the levels folder.
#include "custom/import_screen.h"

#include <algorithm>
#include <system_error>

#include "base/paths.h"
#include "custom/import_record.h"
#include "custom/level_store.h"
#include "os/file_stamps.h"

namespace zipfoot {

namespace {

namespace fs = std::filesystem;

// The levels folder and its import folder; why not when they can't be made.
std::optional<std::string> make_import_folders(const fs::path& levels) {
    if (!make_folder(levels)) return std::string("CAN'T WRITE THE FILE");
    if (!make_folder(levels / IMPORT_FOLDER_NAME)) return std::string("CAN'T MAKE THE FOLDER");
    return std::nullopt;
}

ImportLook look_of(const LevelFolders& folders, const ImportScreen& screen) {
    ImportLook look;
    look.level_folders = level_folders_of(folders);
    for (const fs::path& levels : look.level_folders)
        look.import_folders.push_back(levels / IMPORT_FOLDER_NAME);
    look.downloads = folders.downloads;
    look.remembered = screen.remembered;
    look.asked_for = screen.asked_for;
    return look;
}

void keep_cursor_row_visible(ImportScreen& screen) {
    screen.cursor = std::min(screen.cursor, screen.candidates.size());
    keep_row_visible(screen.cursor, screen.top, LIST_ROWS_SHOWN);
}

// Puts the cursor on `path` when it is on offer; false when it isn't.
bool put_cursor_on(ImportScreen& screen, const fs::path& path) {
    const auto found =
        std::find_if(screen.candidates.begin(), screen.candidates.end(),
                     [&](const ImportCandidate& c) { return same_folder(c.path, path); });
    if (found == screen.candidates.end()) return false;
    screen.cursor = static_cast<std::size_t>(found - screen.candidates.begin()) + 1;
    return true;
}

// Takes the worker's newest list, if there is one; the cursor stays on its
// file when the file is still on offer, and goes to the file waited for as
// soon as that is offered, whether the list changed for it or not.
void take_answer(ImportScreen& screen) {
    if (!screen.lister) return;
    if (auto found = screen.lister->answer()) {
        const ImportCandidate* selected = screen.candidate_at_cursor();
        const fs::path chosen = selected != nullptr ? selected->path : fs::path();
        screen.candidates = std::move(*found);
        screen.listed = true;
        if (selected != nullptr) put_cursor_on(screen, chosen);
    }
    if (!screen.wanted.empty() && put_cursor_on(screen, screen.wanted)) screen.wanted.clear();
    keep_cursor_row_visible(screen);
}

void ask_for_look(ImportScreen& screen, const LevelFolders* folders) {
    if (screen.lister == nullptr || folders == nullptr) return;
    screen.lister->ask(look_of(*folders, screen));
    take_answer(screen);
}

void show(ImportScreen& screen, std::string message, bool ok = false) {
    screen.message = std::move(message);
    screen.last_ok = ok;
}

// A plain file that really lies in one of the player's own import folders:
// the folder is no link, and the file's folder resolves to it. Only such a
// file is ever deleted; from anywhere else files are only read.
bool in_own_import_folder(const LevelFolders& folders, const fs::path& file) {
    if (!os::plain_file_stamp(file)) return false;
    std::error_code error;
    const fs::path real_folder = fs::canonical(file.parent_path(), error);
    if (error) return false;
    for (const fs::path& levels : level_folders_of(folders)) {
        const fs::path import = levels / IMPORT_FOLDER_NAME;
        if (!is_existing_directory(import)) continue;
        const fs::path real_import = fs::canonical(import, error);
        if (!error && real_import == real_folder) return true;
    }
    return false;
}

// Whether the file still holds the bytes the preview showed: its stamp as
// when it was read, and the same bytes.
bool still_as_read(const ImportCandidate& candidate) {
    const auto stamp = os::plain_file_stamp(candidate.path);
    if (!stamp || *stamp != candidate.stamp) return false;
    const LevelBytes read = read_level_bytes(candidate.path);
    return read.fault.empty() && fnv1a(read.bytes) == candidate.hash;
}

// The hashes go into imported.txt of the first of the player's folders
// that takes it.
bool write_known(const LevelFolders& folders, const std::set<std::uint64_t>& hashes) {
    for (const fs::path& levels : level_folders_of(folders)) {
        if (!write_imported(levels, hashes)) return true;
    }
    return false;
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
    // No two levels share a name: the player can't rename it here, so a
    // taken name gets a number.
    level.name = free_level_name(load_levels(*folders), level);
    if (StoreMessage failure = save_level(*folders, level)) {
        show(screen, *failure);
        return;
    }
    show(screen, "IMPORTED " + shown_name(level), true);
    if (!candidate.from_downloads && in_own_import_folder(*folders, candidate.path)) {
        // A file rewritten since the preview is another version: it stays,
        // to be offered in its turn.
        std::error_code error;
        if (still_as_read(candidate) && (!fs::remove(candidate.path, error) || error))
            show(screen, "CAN'T MOVE THE FILE");
    } else {
        // Files from elsewhere stay where they are; only their hash is
        // remembered. The level is in all the same when the record can't be
        // written, and the file is not offered again while the game runs.
        std::set<std::uint64_t> known;
        for (const fs::path& levels : level_folders_of(*folders))
            known.merge(read_imported(levels));
        screen.remembered.insert(candidate.hash);
        known.insert(screen.remembered.begin(), screen.remembered.end());
        write_known(*folders, known);
    }
    // Gone from the list at once, before the folders are looked at again.
    std::erase_if(screen.candidates,
                  [&](const ImportCandidate& c) { return c.path == candidate.path; });
    keep_cursor_row_visible(screen);
    ask_for_look(screen, folders);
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
        if (screen.cursor == 0) {
            if (screen.import_folder.empty() || context.places.open_folder(screen.import_folder))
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
    if (screen.frame_count % IMPORT_RELIST_EVERY == 0)
        ask_for_look(screen, context.places.folders());
}

}  // namespace

ImportScreen open_import_screen(LevelPlaces& places) {
    ImportScreen screen;
    LevelFolders* folders = places.folders();
    if (folders == nullptr) {
        show(screen, "NOWHERE TO KEEP LEVELS");
        return screen;
    }
    screen.import_folder = import_folder_of(*folders);
    if (auto failure = make_import_folders(folders->levels)) {
        if (const auto backup = backup_to_try(*folders)) {
            failure = make_import_folders(*backup);
            if (!failure) screen.import_folder = *backup / IMPORT_FOLDER_NAME;
        }
        if (failure) show(screen, *failure);
    }
    screen.lister =
        std::make_unique<ImportLister>(places.looks_in_background(), places.each_look());
    ask_for_look(screen, folders);
    return screen;
}

void choose_import_file(ImportScreen& screen, const LevelFolders* folders, const fs::path& file) {
    screen.wanted = file;
    screen.asked_for = file;
    ask_for_look(screen, folders);
}

bool update_import_screen(ImportScreen& screen, const KeyInput& keys, CustomContext& context) {
    ++screen.frame_count;
    take_answer(screen);
    const FiredKeys fired = screen.keys.update(keys, context.settings.keys);
    const bool choose = choose_pressed(keys, context.settings.keys);
    const bool escape = keys.was_pressed(KeyCode::Escape);
    if (auto* preview = std::get_if<import_step::Preview>(&screen.pending)) {
        if (escape) {
            screen.pending = import_step::None{};
        } else if (choose) {
            const LevelFile& level = std::get<LevelFile>(preview->candidate.result);
            LevelFolders* folders = context.places.folders();
            if (folders != nullptr && find_level_file(*folders, level.id)) {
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
