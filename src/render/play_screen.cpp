// Drawing a level in play: terrain units, bombs and edits, the hidden cells,
// the sprite layers, the status rows and the pause notice.
#include "render/play_screen.h"

#include <algorithm>
#include <vector>

#include "play/sprites.h"
#include "render/text.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

// Ladders and down-ropes skip every bitmap row from 176 down, so those rows keep whatever walkway
// pixels are already there.
constexpr int FLOOR_ROW = 176;  // ladders and down-ropes stop above it

// Walkways show in phase 2 and in any odd phase. Phase 0 gives false, 1 and 2 give true, and so
// would 3.
bool shows_walkways(std::uint8_t phase) {
    return phase == 2 || (phase & 1) != 0;
}

// The colour a kind draws in at a vanishing phase.
std::uint8_t kind_colour(const CompiledLevel& level, PieceKind kind, std::uint8_t phase) {
    // Walkways and up-ropes fall to the background in phase 0, bombs and treasures in phase 1, and
    // ladders and down-ropes always keep their colour. Every other kind inks in the background, so
    // its draw bits erase.
    const std::uint8_t background = level.background;
    switch (kind) {
        case PieceKind::Walkway: return shows_walkways(phase) ? level.colors[0] : background;
        case PieceKind::Ladder: return level.colors[1];
        case PieceKind::UpRope: return shows_walkways(phase) ? level.uprope_colour : background;
        case PieceKind::DownRope: return level.downrope_colour;
        case PieceKind::Bomb:
        case PieceKind::Treasure: return phase == 1 ? background : level.bomb_colour;
        default: return background;
    }
}

// Unit i sits at (x + i*dx, y + i*dy). For example, a count of 3 with dx 32 puts units at x, x+32
// and x+64. A count of zero or less draws nothing.
void draw_piece(Vic& vic, const CompiledLevel& level, const Piece& piece, std::uint8_t phase) {
    for (std::int32_t i = 0; i < piece.count; ++i) {
        draw_unit(vic, level, piece.kind, piece.picture, piece.x + i * piece.dx,
                  piece.y + i * piece.dy, phase);
    }
}

// Prize bombs are left out of draw_level's bomb loop.
bool is_prize(const BombDef& bomb) {
    return std::holds_alternative<bomb::Prize>(bomb.kind);
}

void draw_edit(Vic& vic, const CompiledLevel& level, const TerrainEdit& edit, std::uint8_t phase) {
    const std::vector<BombDef>& bombs = level.def.bombs;
    if (const auto* piece = std::get_if<PieceEdit>(&edit)) {
        draw_piece(vic, level, piece->piece, phase);
    } else if (const auto* burn = std::get_if<BurnMark>(&edit)) {
        // A burn mark with a negative x is skipped.
        if (burn->at.x < 0) return;
        const std::optional<BurningFloors>& burning = level.def.burning;
        // A level with burning floors draws its own burn kind and picture; otherwise the plain
        // Burn unit with picture 0 is used.
        draw_unit(vic, level, burning ? burning->burn_kind : PieceKind::Burn,
                  burning ? burning->burn_picture : 0, burn->at.x, burn->at.y, phase);
    } else if (const auto* show = std::get_if<ShowBomb>(&edit)) {
        // An index past the level's bombs is ignored, both here and for HideBomb.
        if (show->bomb >= bombs.size()) return;
        draw_unit(vic, level, PieceKind::Bomb, 0, bombs[show->bomb].x, bombs[show->bomb].y, phase);
    } else if (const auto* hide = std::get_if<HideBomb>(&edit)) {
        if (hide->bomb >= bombs.size()) return;
        // The picture shows a defused bomb's changes complete at once.
        const BombDef& bomb = bombs[hide->bomb];
        // The bomb's cell is first wiped with a NoWalkway unit, and then the pieces it changes are
        // drawn over it.
        draw_unit(vic, level, PieceKind::NoWalkway, 0, bomb.x, bomb.y, phase);
        for (const Piece& piece : bomb.changes) draw_piece(vic, level, piece, phase);
    }
}

}  // namespace

std::uint8_t level_border_colour(std::optional<std::uint8_t> tower_colour,
                                 bool border_colour_option) {
    if (!border_colour_option) return colour::Black;
    if (!tower_colour) return colour::LightBlue;
    // Only the low four bits are kept, so a tower colour of 0x1E gives 0x0E.
    return *tower_colour & 0x0F;
}

LevelPicture level_picture(const PlayState& state) {
    // The spans and the mask pointer refer to data inside state, so the picture is valid only
    // while state lives and is unchanged.
    return {state.terrain.log, state.defused, state.vanishing_phase,
            state.cell_mask ? &*state.cell_mask : nullptr};
}

void draw_unit(Vic& vic, const CompiledLevel& level, PieceKind kind, std::uint8_t picture,
               std::int32_t x, std::int32_t y, std::uint8_t vanishing_phase) {
    // Kinds with no mask draw nothing.
    const UnitMask* mask = unit_mask(kind, picture);
    if (mask == nullptr) return;
    // A unit lying wholly outside the bitmap is rejected at once. Partly visible units are clipped
    // row by row and column by column below.
    if (x <= -32 || x >= BITMAP_WIDTH || y <= -8 || y >= BITMAP_HEIGHT) return;
    const std::uint8_t background = level.background;
    for (int r = 0; r < mask->height; ++r) {
        const int row = y + r;
        if (row < 0 || row >= BITMAP_HEIGHT) continue;
        const std::uint32_t draw = mask->draw[static_cast<std::size_t>(r)];
        const std::uint32_t erase = mask->erase[static_cast<std::size_t>(r)];
        if ((draw | erase) == 0) continue;
        // Ladders and down-ropes stop above the floor rows, leaving the
        // walkways there whole.
        const bool floor_clipped =
            row >= FLOOR_ROW && (kind == PieceKind::Ladder || kind == PieceKind::DownRope);
        if (floor_clipped) continue;
        const std::uint8_t ink = kind_colour(level, kind, vanishing_phase);
        for (int c = 0; c < mask->width; ++c) {
            const int column = x + c;
            if (column < 0 || column >= BITMAP_WIDTH) continue;
            // Column c reads the row word from its top bit down. A set draw bit inks the pixel, a
            // set erase bit paints background, and a pixel with neither bit set keeps what is
            // already there.
            const std::uint32_t bit = 0x80000000u >> c;
            if (draw & bit) {
                vic.pixel(column, row) = ink;
            } else if (erase & bit) {
                vic.pixel(column, row) = background;
            }
        }
    }
}

void draw_level(Vic& vic, const CompiledLevel& level, const LevelPicture& picture,
                std::uint8_t border) {
    // Drawing order matters: first the clear, then the level's pieces, then its bombs, and last
    // the edit log. Later edits therefore overwrite both earlier edits and the starting terrain.
    vic.clear(border, level.background);
    // A shadow shows only over the background and the bombs.
    vic.priority_colours = {level.background, level.bomb_colour};
    const std::uint8_t phase = picture.vanishing_phase;
    for (const Piece& piece : level.def.pieces) draw_piece(vic, level, piece, phase);
    // On running-bomb levels no fixed bombs are drawn here.
    if (!level.def.running_bombs) {
        const std::vector<BombDef>& bombs = level.def.bombs;
        for (std::size_t i = 0; i < bombs.size(); ++i) {
            // A defused array shorter than the bomb list counts the missing bombs as not defused.
            const bool defused = i < picture.defused.size() && picture.defused[i] != 0;
            // A hidden bomb shows only when another's changes draw it.
            const bool hidden = i < level.hidden.size() && level.hidden[i];
            if (defused || hidden || is_prize(bombs[i])) continue;
            draw_unit(vic, level, PieceKind::Bomb, 0, bombs[i].x, bombs[i].y, phase);
        }
    }
    for (const TerrainEdit& edit : picture.log) draw_edit(vic, level, edit, phase);
}

std::string run_speed_text(std::uint8_t tenths) {
    // A whole speed takes two digits: 50 tenths gives "05" and 120 gives "12". A speed of 45
    // tenths gives "4.5".
    if (tenths % 10 == 0) return pad_number(tenths / 10u, 2, '0');
    return speed_text(tenths);
}

std::string speed_text(std::uint8_t tenths) {
    // Here 50 tenths gives "5" and 45 gives "4.5".
    if (tenths % 10 == 0) return std::to_string(tenths / 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void draw_status_rows(Vic& vic, const StatusValues& status) {
    struct Field {
        int x0;
        int x1;
    };
    constexpr Field FIELDS[] = {{0, 118}, {122, 198}, {202, 320}};
    constexpr std::uint8_t TOP[] = {colour::Yellow, colour::LightGreen, colour::Yellow};
    constexpr std::uint8_t BOTTOM[] = {colour::White, colour::Cyan, colour::White};
    // The black fill first covers both rows, and it shows through as the 4-pixel gaps between
    // fields (x 118 to 122 and 198 to 202).
    fill_box(vic, 0, 184, BITMAP_WIDTH, 200, colour::Black);
    for (int f = 0; f < 3; ++f) {
        fill_box(vic, FIELDS[f].x0, 184, FIELDS[f].x1, 192, TOP[f]);
        fill_box(vic, FIELDS[f].x0, 192, FIELDS[f].x1, 200, BOTTOM[f]);
    }
    // Lives are capped at 99 to fit two digits; 7 lives shows "ZIPFEET = 07".
    draw_text(vic, 16, 184,
              "ZIPFEET = " + pad_number(std::min<std::uint32_t>(status.lives, 99), 2, '0'),
              colour::Black);
    draw_text(vic, 128, 184, "LEVEL " + pad_number(status.stage, 2, '0'), colour::Black);
    draw_text(vic, 208, 184, "RUN SPEED " + run_speed_text(status.speed), colour::Black);
    draw_text(vic, 16, 192, "SCORE" + score_digits(status.score, ' '), colour::Black);
    draw_text(vic, 128, 192, "PLAYER " + std::to_string(status.player), colour::Black);
    draw_text(vic, 208, 192, "BONUS" + pad_number(status.bonus, 7, ' '), colour::Black);
}

void draw_pause_notice(Vic& vic, std::string_view level_name) {
    // The panel covers columns 6 to 34 and text rows 10 and 11, so the name sits on row 10 and the
    // notice on row 11 at column 10.
    draw_panel(vic, 6, 34, 10, 2);
    draw_centred(vic, 80, level_name, colour::White);
    draw_text(vic, 80, 88, "PAUSED - P TO RESUME", colour::Yellow);
}

void draw_play_screen(Vic& vic, const PlayState& state, const PlayScreen& screen) {
    const LevelPicture picture = level_picture(state);
    // The border comes from the level's third colour.
    draw_level(vic, state.level, picture,
               level_border_colour(state.level.colors[2], screen.border_colour_option));
    // The mask is drawn before the sprites and the status rows, so neither is covered by it. The
    // status rows are skipped when the mask does not show them.
    if (picture.mask) mask_cells(vic, picture.mask->rows);
    for (const PlaySprite& sprite : play_sprites(state)) {
        SpriteEntry& entry = vic.add_sprite(*sprite.image, sprite.x, sprite.y);
        entry.colour = sprite.colour;
        entry.shadow = sprite.shadow;
    }
    if (!picture.mask || picture.mask->status_rows) draw_status_rows(vic, screen.status);
    if (screen.paused) {
        draw_pause_notice(vic, state.level.name);
    }
}

bool draw_saved_level(Vic& vic, const CompiledLevel& level, const PlaySnapshot* saved,
                      std::span<const std::uint8_t> progress, std::uint8_t border) {
    const std::size_t bombs = level.def.bombs.size();
    // A snapshot whose defused count differs from the level's bomb count is dropped, and progress
    // is used instead.
    if (saved && saved->defused.size() != bombs) saved = nullptr;  // another level's
    if (saved) {
        // The mask is used only on dark levels. A dark level whose snapshot has no mask falls back
        // to a default-constructed CellMask.
        const CellMask* mask = level.def.dark && saved->mask ? &*saved->mask : nullptr;
        const CellMask all_hidden{};
        if (level.def.dark && !mask) mask = &all_hidden;
        draw_level(vic, level,
                   {saved->edits, saved->defused,
                    level.def.vanishing ? std::min<std::uint8_t>(saved->vanishing_phase, 2)
                                        : std::uint8_t{2},
                    mask},
                   border);
        if (mask) mask_cells(vic, mask->rows);
        return !mask || mask->status_rows;
    }
    std::vector<TerrainEdit> log;
    for (std::size_t i = 0; i < std::min(bombs, progress.size()); ++i) {
        // Each nonzero progress byte becomes a HideBomb edit, which erases that bomb and draws its
        // changes. Passing progress as the defused bytes as well keeps the bomb loop from
        // redrawing it.
        if (progress[i] != 0) log.push_back(HideBomb{static_cast<std::uint32_t>(i)});
    }
    draw_level(vic, level, {log, progress, 2, nullptr}, border);
    // A dark level reached by this path hides every cell and reports the status rows as hidden.
    if (!level.def.dark) return true;
    const CellMask all_hidden{};
    mask_cells(vic, all_hidden.rows);
    return false;
}

}  // namespace zipfoot
