// The custom level screens: the list with its menus, the import screen with
// its preview, and a custom level's picture as the builder shows it.
#include "render/custom_screens.h"

#include <array>

#include "art/sprite_art.h"
#include "base/utf8.h"
#include "custom/level_store.h"
#include "render/builder_screen.h"
#include "render/front_end.h"
#include "render/play_screen.h"
#include "render/text.h"
#include "vic/palette.h"

namespace zipfoot {

namespace {

void draw_list_rows(Vic& vic, const CustomList& list) {
    // Shows at most LIST_ROWS_SHOWN rows starting at list.top, stopping at the last row. Rows are
    // 12 pixels apart from y=40.
    for (std::size_t i = 0; i < LIST_ROWS_SHOWN && list.top + i < list.row_count(); ++i) {
        const std::size_t row = list.top + i;
        const LevelFile* level = list.level_of_row(row);
        // A row with neither a level nor a fault keeps this text.
        std::string text = "NEW LEVEL";
        if (level != nullptr) {
            // The name is padded to 20 columns and the author to 3, so the BEATEN marks line up.
            // Those marks show only in build mode.
            text = padded(shown_name(*level), 20) + " " + padded(level->author, 3) + " ";
            if (list.build_mode && level->beaten) text += "BEATEN";
        } else if (const LevelFault* fault = list.fault_of_row(row)) {
            // As the import screen shows a file that is no level.
            text = import_row_text(fault->shown_name) + " BAD";
        }
        const bool selected = row == list.cursor;
        draw_text(vic, 32, 40 + 12 * static_cast<int>(i), marked(selected, text),
                  selected ? colour::Yellow : colour::White);
    }
}

// Lists one level's actions under its name. A refused action keeps its place and shows its reason
// in brackets.
void draw_actions(Vic& vic, const LevelFile& level, std::uint8_t selected) {
    draw_panel(vic, 6, 34, 5, 10);
    draw_centred(vic, 40, shown_name(level), colour::LightGreen);
    for (std::size_t i = 0; i < LEVEL_ACTIONS.size(); ++i) {
        const auto refusal = action_refusal(level, i);
        std::string text(LEVEL_ACTIONS[i]);
        if (refusal) text += " (" + *refusal + ")";
        const bool chosen = i == selected;
        // The chosen row is yellow even when refused, so the cursor stays visible on a grayed
        // action.
        const std::uint8_t ink = chosen ? colour::Yellow : refusal ? colour::Gray : colour::White;
        draw_text(vic, 56, 56 + 12 * static_cast<int>(i), marked(chosen, text), ink);
    }
}

void draw_list_menu(Vic& vic, const CustomList& list) {
    // The actions panel needs a level at the cursor and draws nothing without one. The other menus
    // do not use the level.
    const LevelFile* level = list.level_at_cursor();
    if (const auto* actions = std::get_if<list_menu::Actions>(&list.menu)) {
        if (level != nullptr) draw_actions(vic, *level, actions->item);
    } else if (const auto* confirm = std::get_if<list_menu::ConfirmDelete>(&list.menu)) {
        draw_panel(vic, 6, 34, 10, 3);
        const std::array<std::string_view, 2> items = {"KEEP THIS LEVEL", "DELETE IT"};
        draw_menu_list(vic, 7, 10, items, confirm->choice);
    } else if (const auto* copy = std::get_if<list_menu::CopyName>(&list.menu)) {
        draw_text_entry(vic, "COPY AS", copy->entry, list.frame_count);
    } else if (std::holds_alternative<list_menu::Exported>(list.menu)) {
        draw_panel(vic, 6, 34, 9, 5);
        draw_text(vic, 128, 72, "EXPORTED", colour::Yellow);
        draw_text(vic, 56, 88, "IT IS IN THE EXPORT FOLDER", colour::White);
        draw_text(vic, 68, 104, "JUMP OPEN IT   ESC BACK", colour::LightGray);
    }
}

void draw_import_list(Vic& vic, const ImportScreen& screen) {
    blue_screen(vic);
    draw_text(vic, 104, 8, "IMPORT A LEVEL", colour::Yellow);
    draw_centred(vic, 24, "FROM DOWNLOADS OR THE IMPORT FOLDER", colour::LightGray);
    // Row 0 is the folder entry, so candidate k sits at row k + 1: two candidates make three rows.
    const std::size_t rows = screen.candidates.size() + 1;
    for (std::size_t i = 0; i < LIST_ROWS_SHOWN && screen.top + i < rows; ++i) {
        const std::size_t row = screen.top + i;
        std::string text = "OPEN THE IMPORT FOLDER";
        if (row > 0) {
            const ImportCandidate& candidate = screen.candidates[row - 1];
            text = import_row_text(candidate.shown_name);
            if (candidate.fault()) text += " BAD";
        }
        const bool selected = row == screen.cursor;
        draw_text(vic, 8, 40 + 12 * static_cast<int>(i), marked(selected, text),
                  selected ? colour::Yellow : colour::White);
    }
    // While a lister is still gathering files, that is said instead of the empty-list text. Both
    // stand at y=80 over the rows.
    if (!screen.listed && screen.lister) {
        draw_centred(vic, 80, "LOOKING FOR FILES", colour::White);
    } else if (screen.candidates.empty()) {
        draw_text(vic, 96, 80, "NO FILES WAITING", colour::White);
    }
    // The screen's message, green when the last step succeeded and red otherwise, hides the fault
    // of the candidate at the cursor.
    if (!screen.message.empty()) {
        draw_centred(vic, 160, screen.message,
                     screen.last_ok ? colour::LightGreen : colour::LightRed);
    } else if (const ImportCandidate* candidate = screen.candidate_at_cursor();
               candidate && candidate->fault()) {
        draw_centred(vic, 160, *candidate->fault(), colour::LightRed);
    }
    draw_text(vic, 36, 184, "JUMP OR ENTER CHOOSE   ESC BACK", colour::White);
}

void draw_preview(Vic& vic, const LevelFile& level, bool border_colour_option) {
    // The level fills the field, with its name and author below.
    draw_level_view(vic, level, border_colour_option);
    draw_centred(vic, 184, shown_name(level) + " BY " + level.author, colour::Yellow);
    draw_text(vic, 72, 192, "JUMP IMPORT   ESC BACK", colour::White);
}

}  // namespace

std::string marked(bool selected, std::string_view text) {
    // Both prefixes are two characters wide, so selected and other lines start their text in the
    // same column.
    return std::string(selected ? "> " : "  ") + std::string(text);
}

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text);
    // Counts code points rather than bytes, so a multi-byte UTF-8 character fills one column. Text
    // already as wide or wider comes back unchanged.
    for (std::size_t n = code_point_count(result); n < width; ++n) result += ' ';
    return result;
}

CompiledLevel drawable_level(const LevelFile& level) {
    // Goes through make_playable_level, then copies its name and definition and the file's own
    // colour fields into a CompiledLevel. The entry's def() is dereferenced, so it must hold one.
    const LevelEntry entry = make_playable_level(level);
    CompiledLevel drawn;
    drawn.name = entry.name;
    drawn.def = *entry.def();
    drawn.colors = level.colors;
    drawn.background = level.background;
    drawn.bomb_colour = level.bombcolor;
    drawn.uprope_colour = level.uprope;
    drawn.downrope_colour = level.downrope;
    return drawn;
}

void draw_level_view(Vic& vic, const LevelFile& level, bool border_colour_option) {
    const CompiledLevel drawn = drawable_level(level);
    // The border colour comes from the third of the level's colours and the border colour option.
    draw_level(vic, drawn, {}, level_border_colour(drawn.colors[2], border_colour_option));
    const SpriteCatalogue& art = sprite_catalogue();
    // A level without a start draws no hero. The start is drawn 10 pixels above its point,
    // matching the builder's start cursor.
    if (level.start) {
        vic.add_sprite(art[sprite::Hero], level.start->x, level.start->y - 10).colour = colour::Red;
    }
    // Every flier is the same kind, birds or bats by the level's flag, in that kind's colour.
    for (const Point& flier : level.fliers) {
        vic.add_sprite(art[level.birds ? sprite::Bird : sprite::Bat], flier.x, flier.y).colour =
            level.birds ? level.birdcolor : level.batcolor;
    }
}

std::string import_row_text(std::string_view shown_name) {
    // Keeps the first 30 chars of what shown_file_name makes of the name.
    return shown_file_name(shown_name).substr(0, 30);
}

void draw_custom_list(Vic& vic, const CustomList* shown) {
    // The blue screen is painted even with no list, so a missing list gives an empty blue screen.
    blue_screen(vic);
    if (shown == nullptr) return;
    const CustomList& list = *shown;
    draw_text(vic, 108, 16, "CUSTOM LEVELS", colour::Yellow);
    draw_list_rows(vic, list);
    // With no rows at all, tells how to build or import a level.
    if (list.row_count() == 0) {
        draw_text(vic, 108, 80, "NO LEVELS YET", colour::White);
        draw_centred(vic, 96, "B ON THE TITLE SCREEN BUILDS ONE", colour::LightGray);
        draw_centred(vic, 104, "I ON THE TITLE SCREEN IMPORTS ONE", colour::LightGray);
    }
    // Said of the level at the cursor, and on NEW LEVEL of where new ones go.
    const LevelFile* level = list.level_at_cursor();
    const bool kept_in_backup =
        level != nullptr ? list.kept_in_backup(*level) : list.in_backup && list.cursor == 0;
    // Only the builder's list mentions the backup folder.
    if (list.build_mode && kept_in_backup)
        draw_text(vic, 60, 152, "KEPT IN THE BACKUP FOLDER", colour::LightGray);
    // A message hides the fault of the row at the cursor.
    if (!list.message.empty()) {
        draw_centred(vic, 168, list.message, colour::LightRed);
    } else if (const LevelFault* fault = list.fault_at_cursor()) {
        draw_centred(vic, 168, fault->message, colour::LightRed);
    }
    if (list.build_mode) {
        draw_text(vic, 36, 184, "JUMP OR ENTER CHOOSE   ESC BACK", colour::White);
    } else {
        draw_text(vic, 44, 184, "JUMP OR ENTER PLAY   ESC BACK", colour::White);
    }
    // The menu comes last, so its panel lies over the rows and lines.
    draw_list_menu(vic, list);
}

void draw_import(Vic& vic, const ImportScreen* shown, bool border_colour_option) {
    // Without an import screen, only the blue screen is drawn.
    if (shown == nullptr) {
        blue_screen(vic);
        return;
    }
    const ImportScreen& screen = *shown;
    // A preview takes the whole screen in place of the list. Its candidate's result must hold a
    // LevelFile, or std::get throws std::bad_variant_access.
    if (const auto* preview = std::get_if<import_step::Preview>(&screen.pending)) {
        draw_preview(vic, std::get<LevelFile>(preview->candidate.result), border_colour_option);
        return;
    }
    draw_import_list(vic, screen);
    // The duplicate question lies over the list, which is drawn first.
    if (const auto* duplicate = std::get_if<import_step::Duplicate>(&screen.pending)) {
        draw_panel(vic, 6, 34, 8, 5);
        draw_text(vic, 84, 64, "YOU HAVE THIS LEVEL", colour::Yellow);
        const std::array<std::string_view, 2> items = {"REPLACE IT", "KEEP BOTH"};
        draw_menu_list(vic, 9, 10, items, duplicate->choice);
    }
}

}  // namespace zipfoot
