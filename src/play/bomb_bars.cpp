// Bomb-sprite bars: their pictures and the rows play moves.
#include "play/bomb_bars.h"

#include "play/play_state.h"

namespace zipfoot {
namespace {

constexpr std::uint8_t IDLE = 255;
constexpr std::int32_t SPRITE_WIDTH = 48;
constexpr std::int32_t SPRITE_HEIGHT = 42;
constexpr std::int32_t BAR_WIDTH = 8;
constexpr std::int32_t RIGHT_BAR = 40;

void set_row(BarMasks& masks, std::uint8_t row, bool set) {
    const std::uint32_t bit = std::uint32_t{1} << row;
    if (set) {
        masks.left |= bit;
        masks.right |= bit;
    } else {
        masks.left &= ~bit;
        masks.right &= ~bit;
    }
}

bool hero_in_door(const Hero& hero, const BarDoor& door) {
    const std::int32_t x = hero.x - 4;
    return !hero_dying(hero) && x >= door.x_from && x <= door.x_to && hero.y + 2 >= door.y_from;
}

// The door closes a row a tick while the hero stands before it and opens a
// row a tick when he has gone; its first row stays once closed.
bool move_door(BarState& bars, BarMasks& masks, const BarDoor& door, const Hero& hero) {
    const int span = door.last_row - door.first_row + 1;
    if (hero_in_door(hero, door)) {
        if (bars.door_rows >= span) return false;
        set_row(masks, static_cast<std::uint8_t>(door.first_row + bars.door_rows), true);
        ++bars.door_rows;
        return true;
    }
    if (bars.door_rows <= 1) return false;
    --bars.door_rows;
    set_row(masks, static_cast<std::uint8_t>(door.first_row + bars.door_rows), false);
    return true;
}

// The swinging bar reaches from its low row to the swing row, which moves to
// the high row and back, a row every few ticks.
bool move_swing(BarState& bars, BarMasks& masks, const BarSwing& swing) {
    if (++bars.swing_clock < swing.ticks_per_row) return false;
    bars.swing_clock = 0;
    if (bars.swing_up) {
        if (bars.swing_row < swing.high_row) ++bars.swing_row;
        if (bars.swing_row >= swing.high_row) bars.swing_up = false;
    } else {
        if (bars.swing_row > swing.low_row) --bars.swing_row;
        if (bars.swing_row <= swing.low_row) bars.swing_up = true;
    }
    for (std::uint8_t row = swing.low_row; row <= swing.high_row; ++row) {
        set_row(masks, row, row <= bars.swing_row);
    }
    return true;
}

// Each running row change sets or clears one row a tick, from its first row
// to its last.
void move_row_changes(BarState& bars, std::vector<BarMasks>& masks,
                      const std::vector<BarRowChange>& changes, std::uint32_t& changed) {
    for (std::size_t i = 0; i < changes.size() && i < bars.row_progress.size(); ++i) {
        std::uint8_t& row = bars.row_progress[i];
        if (row == IDLE) continue;
        const BarRowChange& change = changes[i];
        if (change.sprite < masks.size()) {
            set_row(masks[change.sprite], row, change.set);
            changed |= std::uint32_t{1} << (change.sprite & 31);
        }
        if (row == change.to_row) {
            row = IDLE;
        } else {
            row = change.to_row > row ? static_cast<std::uint8_t>(row + 1)
                                      : static_cast<std::uint8_t>(row - 1);
        }
    }
}

// The hero is hidden while the middle of his picture is between the bars of
// a bomb sprite.
bool hero_inside(const Hero& hero, const BombSpriteSet& set) {
    const std::int32_t x = hero_drawn_x(hero) + 8;
    const std::int32_t y = hero_drawn_y(hero) + 5;
    for (std::size_t i = 0; i < set.shown(); ++i) {
        const Point& p = set.places[i];
        if (x >= p.x + BAR_WIDTH && x < p.x + SPRITE_WIDTH - BAR_WIDTH && y >= p.y &&
            y < p.y + SPRITE_HEIGHT) {
            return true;
        }
    }
    return false;
}

}  // namespace

void draw_bar_picture(const BarMasks& masks, SpriteImage& image) {
    image.width = SPRITE_WIDTH;
    image.height = SPRITE_HEIGHT;
    image.pixels.assign(static_cast<std::size_t>(SPRITE_WIDTH * SPRITE_HEIGHT), 0);
    for (std::int32_t y = 0; y < SPRITE_HEIGHT; ++y) {
        const std::int32_t row = y / 2;  // each mask row is two pixel rows tall
        std::uint8_t* line = &image.pixels[static_cast<std::size_t>(y * SPRITE_WIDTH)];
        for (const auto& [mask, x0] :
             {std::pair{masks.left, 0}, std::pair{masks.right, RIGHT_BAR}}) {
            if ((mask >> row & 1) == 0) continue;
            for (std::int32_t x = x0; x < x0 + BAR_WIDTH; ++x) line[x] = 2;
        }
    }
}

SpriteImage bar_picture(const BarMasks& masks) {
    SpriteImage image;
    draw_bar_picture(masks, image);
    return image;
}

void setup_bomb_bars(PlayState& state) {
    BombBarRecords& bars = state.hazards.bars;
    bars = BombBarRecords{};
    const std::optional<BombSpriteSet>& set = state.level.def.bomb_sprites;
    if (!set) return;
    bars.masks = set->bars;
    BarState& rows = bars.rows;
    if (set->swing) rows.swing_row = set->swing->low_row;
    rows.row_progress.assign(set->row_changes.size(), IDLE);
    // The changes of bombs defused before a lost life stand done.
    std::uint32_t changed = 0;
    for (std::size_t i = 0; i < set->row_changes.size(); ++i) {
        const BarRowChange& change = set->row_changes[i];
        if (change.bomb >= state.defused.size() || state.defused[change.bomb] == 0) continue;
        rows.row_progress[i] = change.from_row;
        while (rows.row_progress[i] != IDLE) {
            move_row_changes(rows, bars.masks, set->row_changes, changed);
        }
    }
    bars.pictures.resize(bars.masks.size());
    for (std::size_t i = 0; i < bars.masks.size(); ++i) {
        draw_bar_picture(bars.masks[i], bars.pictures[i]);
    }
}

void update_bomb_bars(PlayState& state, bool tick) {
    const std::optional<BombSpriteSet>& set = state.level.def.bomb_sprites;
    if (!set) return;
    BombBarRecords& bars = state.hazards.bars;
    state.hero.hidden = hero_inside(state.hero, *set);
    if (!tick || bars.masks.empty()) return;
    // A bit per sprite whose masks changed.
    std::uint32_t changed = 0;
    if (set->door && set->door->sprite < bars.masks.size()) {
        const std::uint8_t s = set->door->sprite;
        if (move_door(bars.rows, bars.masks[s], *set->door, state.hero)) changed |= 1u << s;
    }
    if (set->swing && set->swing->sprite < bars.masks.size()) {
        const std::uint8_t s = set->swing->sprite;
        if (move_swing(bars.rows, bars.masks[s], *set->swing)) changed |= 1u << s;
    }
    move_row_changes(bars.rows, bars.masks, set->row_changes, changed);
    for (std::size_t i = 0; i < bars.masks.size() && i < bars.pictures.size() && i < 32; ++i) {
        if ((changed >> i & 1) != 0) draw_bar_picture(bars.masks[i], bars.pictures[i]);
    }
}

void start_bar_changes(PlayState& state, std::size_t bomb) {
    const std::optional<BombSpriteSet>& set = state.level.def.bomb_sprites;
    if (!set) return;
    std::vector<std::uint8_t>& progress = state.hazards.bars.rows.row_progress;
    for (std::size_t i = 0; i < set->row_changes.size() && i < progress.size(); ++i) {
        if (set->row_changes[i].bomb == bomb) progress[i] = set->row_changes[i].from_row;
    }
}

}  // namespace zipfoot
