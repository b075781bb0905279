// The builder's screen: the level on the field, the blinking cursor, the
// status and message lines, and the dialogs over the field.
#include "render/builder_screen.h"

#include <array>
#include <map>

#include "art/sprite_art.h"
#include "level/terrain.h"
#include "render/custom_screens.h"
#include "render/text.h"
#include "vic/palette.h"

namespace zipfoot {

namespace {

// Builds a cursor picture from a unit's mask. Bit 31 of each row word is column 0, so column c
// tests 0x80000000 >> c. Set bits become pixel value 2, the same value as the eraser's rows, and
// all other pixels stay 0.
SpriteImage image_of_mask(const UnitMask& mask) {
    SpriteImage image;
    image.width = mask.width;
    image.height = mask.height;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (unsigned r = 0; r < image.height; ++r) {
        for (unsigned c = 0; c < image.width; ++c) {
            if (mask.draw[r] & (0x80000000u >> c)) image.pixels[r * image.width + c] = 2;
        }
    }
    return image;
}

// Draws nothing for 6 of every 20 frames (frame_count % 20 from 14 to 19), which makes the cursor
// blink. While erasing, the eraser is shown whatever the tool.
void draw_cursor(Vic& vic, const Builder& b) {
    if (b.frame_count % 20 >= 14) return;
    const SpriteCatalogue& art = sprite_catalogue();
    if (b.erasing) {
        vic.add_sprite(eraser_cursor(), b.x, b.y).colour = colour::LightRed;
        return;
    }
    // A tool with a piece kind uses that piece's cursor. Tools without one fall through to the
    // bomb, start and flier branches, and any tool reaching the last branch that is not the bird
    // draws the bat.
    if (const auto kind = tool_piece(b.tool)) {
        vic.add_sprite(unit_cursor(*kind), b.x, b.y).colour = colour::White;
    } else if (b.tool == BuilderTool::Bomb) {
        vic.add_sprite(unit_cursor(PieceKind::Bomb), b.x, b.y).colour = colour::White;
    } else if (b.tool == BuilderTool::Start) {
        // The start is the hero drawn 10 pixels above the cursor, as draw_level_view draws a
        // level's start, so a placed start appears where the cursor showed it.
        vic.add_sprite(art[sprite::Hero], b.x, b.y - 10).colour = colour::Red;
    } else {
        const bool bird = b.tool == BuilderTool::Bird;
        // Fliers take the level's own bird or bat colour.
        vic.add_sprite(art[bird ? sprite::Bird : sprite::Bat], b.x, b.y).colour =
            bird ? b.level.birdcolor : b.level.batcolor;
    }
}

// The tool name is padded to 10 columns, then X and Y are each right-aligned in 3 columns. A
// 6-letter name gets 4 spaces before " X ".
void draw_status(Vic& vic, const Builder& b) {
    const std::string line = padded(tool_name(b.tool), 10) + " X " + pad_number(b.x, 3, ' ') +
                             " Y " + pad_number(b.y, 3, ' ');
    draw_text(vic, 0, 184, line, colour::Yellow);
    // BEATEN wins over NOT SAVED. With neither, the empty text draws nothing at the right edge.
    const std::string_view state = b.level.beaten ? "BEATEN" : b.unsaved ? "NOT SAVED" : "";
    // Right-aligned at 8 pixels per character: the 9 characters of NOT SAVED start 72 pixels from
    // the right edge.
    draw_text(vic, BITMAP_WIDTH - 8 * static_cast<int>(state.size()), 184, state,
              colour::LightGreen);
}

void draw_message_line(Vic& vic, const Builder& b, const GameKeys& keys) {
    // A pending message takes the line. Otherwise only the building state and the settings page
    // have a hint, and every other menu leaves the line blank.
    if (!b.message.empty()) {
        draw_centred(vic, 192, b.message, colour::LightRed);
    } else if (std::holds_alternative<builder_menu::Building>(b.menu)) {
        draw_centred(vic, 192, builder_hint(keys), colour::LightGray);
    } else if (const auto* page = std::get_if<builder_menu::SettingsPage>(&b.menu)) {
        draw_centred(vic, 192, settings_hint(b.level, page->row), colour::LightRed);
    }
}

void draw_palette(Vic& vic, const Builder& b, std::uint8_t selected) {
    draw_panel(vic, 6, 34, 1, 18);
    for (std::size_t i = 0; i < PALETTE_ITEMS.size(); ++i) {
        // Items stand 12 pixels apart from y=8.
        const bool refused = palette_refusal(b.level, i).has_value();
        std::string text(PALETTE_ITEMS[i]);
        // Items 5 and 6 are the fliers. When refused they carry flier_reason's text, with i == 6
        // telling which of the two is asked about.
        const bool flier = i == 5 || i == 6;
        if (flier && refused) text = padded(text, 4) + " (" + flier_reason(b.level, i == 6) + ")";
        // Later assignments win: yellow for the selection over gray for a refusal, over light
        // green for items from index 7 on.
        std::uint8_t ink = colour::White;
        if (i >= 7) ink = colour::LightGreen;
        if (refused) ink = colour::Gray;
        if (i == selected) ink = colour::Yellow;
        draw_text(vic, 56, 8 + 12 * static_cast<int>(i), marked(i == selected, text), ink);
    }
}

void draw_settings_page(Vic& vic, const Builder& b, std::uint8_t selected) {
    draw_panel(vic, 1, 39, 2, 17);
    for (std::size_t i = 0; i < SETTINGS_ROWS.size(); ++i) {
        // Rows from SETTINGS_COLORS_ROW on show only their label. Earlier rows pad the label to 14
        // columns and add the level's value.
        const bool alone = i >= SETTINGS_COLORS_ROW;
        const std::string text = alone ? std::string(SETTINGS_ROWS[i])
                                       : padded(SETTINGS_ROWS[i], 14) + settings_value(b.level, i);
        // A row with a hint is grayed. The same hint is what draw_message_line shows in red when
        // that row is selected.
        std::uint8_t ink = settings_hint(b.level, i).empty() ? colour::White : colour::Gray;
        if (i == selected) ink = colour::Yellow;
        draw_text(vic, 16, 16 + 12 * static_cast<int>(i), marked(i == selected, text), ink);
    }
}

void draw_colours_page(Vic& vic, const Builder& b, std::uint8_t selected) {
    draw_panel(vic, 6, 34, 3, 17);
    std::array<std::string, COLOUR_ROWS.size()> items;
    for (std::size_t i = 0; i < COLOURS_BACK_ROW; ++i) {
        // Each row before the back row reads its colour from the level. Only the low four bits
        // pick the name, so the index stays 0 to 15 for any stored value.
        const std::uint32_t colour = colours_field(i)->access.get(b.level);
        items[i] = padded(COLOUR_ROWS[i], 11) + std::string(COLOUR_NAMES[colour & 0x0F]);
    }
    // The back row is its label alone.
    items[COLOURS_BACK_ROW] = std::string(COLOUR_ROWS[COLOURS_BACK_ROW]);
    draw_menu_list(vic, 7, 3, items, selected);
}

}  // namespace

const SpriteImage& unit_cursor(PieceKind kind) {
    // The map is a function-local static built on the first call for five kinds, so returned
    // references stay valid. Any other kind gets the bomb's picture.
    static const std::map<PieceKind, SpriteImage> cursors = [] {
        std::map<PieceKind, SpriteImage> made;
        for (const PieceKind k : {PieceKind::Walkway, PieceKind::Ladder, PieceKind::UpRope,
                                  PieceKind::DownRope, PieceKind::Bomb}) {
            made.emplace(k, image_of_mask(*unit_mask(k)));
        }
        return made;
    }();
    const auto found = cursors.find(kind);
    return found != cursors.end() ? found->second : cursors.at(PieceKind::Bomb);
}

const SpriteImage& eraser_cursor() {
    // A 4 by 8 outline, built once on the first call.
    static const SpriteImage eraser = SpriteImage::from_rows({
        "2222",
        "2..2",
        "2..2",
        "2..2",
        "2..2",
        "2..2",
        "2..2",
        "2222",
    });
    return eraser;
}

void draw_text_entry(Vic& vic, std::string_view title, const TextEntry& entry,
                     std::uint32_t frame_count) {
    draw_panel(vic, 6, 34, 8, 8);
    draw_centred(vic, 72, title, colour::Yellow);
    draw_centred(vic, 88, shown_entry(entry, frame_count), colour::White);
    draw_text(vic, 60, 104, "TYPE, OR UP DOWN AND JUMP", colour::LightGray);
    draw_text(vic, 68, 120, "ENTER DONE   ESC CANCEL", colour::LightGray);
}

void draw_builder(Vic& vic, const Builder* builder, const Settings& settings) {
    if (builder == nullptr) return;
    const Builder& b = *builder;
    // The level goes down first, then the cursor only while building, then at most one dialog for
    // the current menu, and the status and message lines last.
    draw_level_view(vic, b.level, settings.border_color);
    const bool building = std::holds_alternative<builder_menu::Building>(b.menu);
    if (building) draw_cursor(vic, b);
    if (const auto* palette = std::get_if<builder_menu::Palette>(&b.menu)) {
        draw_palette(vic, b, palette->item);
    } else if (const auto* page = std::get_if<builder_menu::SettingsPage>(&b.menu)) {
        draw_settings_page(vic, b, page->row);
    } else if (const auto* colours = std::get_if<builder_menu::ColoursPage>(&b.menu)) {
        draw_colours_page(vic, b, colours->row);
    } else if (const auto* typing = std::get_if<builder_menu::TextEntry>(&b.menu)) {
        draw_text_entry(vic, typing->initials ? "INITIALS" : "LEVEL NAME", typing->entry,
                        b.frame_count);
    } else if (const auto* exit = std::get_if<builder_menu::ExitMenu>(&b.menu)) {
        // The exit menu's panel and list are drawn inline here.
        draw_panel(vic, 6, 34, 10, 5);
        draw_menu_list(vic, 7, 10, EXIT_ITEMS, exit->choice);
    }
    draw_status(vic, b);
    draw_message_line(vic, b, settings.keys);
}

}  // namespace zipfoot
