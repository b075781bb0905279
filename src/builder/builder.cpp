// The level builder on the field: the cursor, placing and removing units,
// runs and slopes drawn by holding the place key, erasing, undo and test
// play.
#include "builder/builder.h"

#include <algorithm>
#include <array>

#include "custom/level_store.h"
#include "level/compile.h"

namespace zipfoot {

namespace {

// A letter key that works unless it is one of the game keys, or its stand-in.
bool command_pressed(const KeyInput& keys, const GameKeys& bound, KeyCode letter, KeyCode other) {
    return (keys.was_pressed(letter) && !is_game_key(bound, letter)) || keys.was_pressed(other);
}

bool command_held(const KeyInput& keys, const GameKeys& bound, KeyCode letter, KeyCode other) {
    return (keys.is_held(letter) && !is_game_key(bound, letter)) || keys.is_held(other);
}

// The cursor moved by the fired directions and kept on the tool's grid.
void move_cursor(Builder& b, FiredKeys fired) {
    // The cursor moves by the tool's grid step sideways but always by 2 pixels up and down. For
    // example, with an x_step of 8, LEFT takes x from 152 to 144.
    const std::int32_t step = tool_grid(b.tool).x_step;
    if (fired[Direction::Left]) b.x -= step;
    if (fired[Direction::Right]) b.x += step;
    if (fired[Direction::Up]) b.y -= 2;
    if (fired[Direction::Down]) b.y += 2;
    // Snapping after the move clamps the cursor back into the grid's range, so pressing against an
    // edge leaves the cursor on the edge.
    snap_cursor(b);
}

// While JUMP is held after placing or removing: walkways run sideways
// (sloping while UP or DOWN is held), ladders and ropes run up and down.
void drag(Builder& b, const KeyInput& keys, const GameKeys& bound, FiredKeys fired) {
    // Only piece tools drag. Bombs, the start and fliers place one at a time.
    const auto kind = tool_piece(b.tool);
    if (!kind) return;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    if (*kind == PieceKind::Walkway) {
        // A walkway run steps 8 pixels, and LEFT wins when both directions fire. Holding UP or
        // DOWN makes each step 2 pixels higher or lower, and DOWN wins when both are held.
        dx = fired[Direction::Left] ? -8 : fired[Direction::Right] ? 8 : 0;
        if (dx != 0 && KeyRepeat::held(keys, bound, Direction::Up)) dy = -2;
        if (dx != 0 && KeyRepeat::held(keys, bound, Direction::Down)) dy = 2;
    } else {
        dy = fired[Direction::Up] ? -8 : fired[Direction::Down] ? 8 : 0;
    }
    if (dx == 0 && dy == 0) return;
    // A step that would leave the grid ends the run without moving the cursor.
    if (!on_grid(tool_grid(b.tool), b.x + dx, b.y + dy)) return;
    b.x += dx;
    b.y += dy;
    // The drag keeps doing what the first press did in act_at_cursor: a press that removed a unit
    // goes on removing along the run.
    if (b.drag == Drag::Placing) {
        place_unit(b);
    } else {
        remove_unit(b);
    }
    // `before` is taken on the first press and reset once it is pushed, so the steps after the
    // first change find it empty. The whole run therefore undoes as one step back to the level
    // before the press.
    record_undo_step(b);
}

// Erases only the first element that matches and reports whether one was found.
template <typename T, typename Same>
bool remove_first(std::vector<T>& list, Same same) {
    const auto it = std::find_if(list.begin(), list.end(), same);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// A level holds fliers of one kind only. Acting where a flier already stands removes it. Otherwise
// the new flier must pass the place rule, the count limit and the mix rule, in that order.
void act_with_flier(Builder& b) {
    LevelFile& level = b.level;
    const bool bird = b.tool == BuilderTool::Bird;
    if (!level.fliers.empty() && level.birds != bird) {
        b.message = bird ? "THIS LEVEL HAS BATS" : "THIS LEVEL HAS BIRDS";
        return;
    }
    const Point at{b.x, b.y};
    if (remove_first(level.fliers, [&](const Point& p) { return p == at; })) {
        mark_change(b);
        return;
    }
    const bool old_birds = level.birds;
    // The flag is switched first so the rules judge the kind being placed. It matters when the
    // list is empty, because the level's kind then flips to the tool's.
    level.birds = bird;
    RuleMessage refusal;
    switch (flier_place_rule(level.fliers, at.x, at.y)) {
        case FlierPlace::OffTheGrid: refusal = "OFF THE GRID"; break;
        case FlierPlace::TooClose: refusal = "ONE IS ALREADY THERE"; break;
        case FlierPlace::Allowed: break;
    }
    if (!refusal && level.fliers.size() >= MAX_FLIERS) refusal = "TOO MANY BATS OR BIRDS";
    if (!refusal) {
        // The mix rule is checked on a copy that has the new flier, so a refusal leaves the
        // level's fliers untouched.
        LevelFile with_one = level;
        with_one.fliers.push_back(at);
        refusal = mix_rule(with_one);
    }
    if (refusal) {
        // The earlier kind comes back, so a refused bird leaves a level without fliers still set
        // for bats, and a refused bat leaves it set for birds.
        level.birds = old_birds;
        b.message = *refusal;
        return;
    }
    level.fliers.push_back(at);
    mark_change(b);
}

}  // namespace

std::string_view tool_name(BuilderTool tool) {
    // The array is indexed by the enum's value, so its order must follow BuilderTool's.
    constexpr std::array<std::string_view, 8> NAMES = {
        "WALKWAY", "LADDER", "UP-ROPE", "DOWN-ROPE", "BOMB", "START POSITION", "BAT", "BIRD",
    };
    return NAMES[static_cast<std::size_t>(tool)];
}

UnitGrid tool_grid(BuilderTool tool) {
    // Piece tools take their piece's grid, and every tool other than Bomb and Start, the bat and
    // the bird, takes FLIER_GRID.
    if (const auto kind = tool_piece(tool)) return piece_grid(*kind);
    switch (tool) {
        case BuilderTool::Bomb: return BOMB_GRID;
        case BuilderTool::Start: return START_GRID;
        default: return FLIER_GRID;
    }
}

std::optional<PieceKind> tool_piece(BuilderTool tool) {
    switch (tool) {
        case BuilderTool::Walkway: return PieceKind::Walkway;
        case BuilderTool::Ladder: return PieceKind::Ladder;
        case BuilderTool::UpRope: return PieceKind::UpRope;
        case BuilderTool::DownRope: return PieceKind::DownRope;
        default: return std::nullopt;
    }
}

Builder open_builder(const LevelFile& level) {
    Builder builder;
    builder.level = level;
    // Starting `saved` equal to the level means a fresh builder counts as saved, and undo can
    // compare against it.
    builder.saved = level;
    return builder;
}

void snap_cursor(Builder& b) {
    const UnitGrid grid = tool_grid(b.tool);
    // The remainder is made positive so negative positions round down, not toward zero. With an
    // x_step of 8, x = -3 gives -8 and x = 13 gives 8; y is lowered to an even value in the same
    // way.
    b.x -= ((b.x % grid.x_step) + grid.x_step) % grid.x_step;
    b.y -= ((b.y % 2) + 2) % 2;
    b.x = std::clamp(b.x, grid.x_min, grid.x_max);
    b.y = std::clamp(b.y, grid.y_min, grid.y_max);
}

void mark_change(Builder& b) {
    b.unsaved = true;
    b.level.beaten = false;
    // An edit that breaks the start rule, for example by removing a piece it depended on, drops
    // the start instead of leaving it where the rule no longer allows it.
    if (b.level.start && start_rule(b.level.pieces, b.level.start->x, b.level.start->y)) {
        b.level.start.reset();
        b.message = "THE START WENT WITH IT";
    }
}

void record_undo_step(Builder& b) {
    // When nothing changed, `before` is kept on purpose, so a later change in the same press, drag
    // or erase still pushes the state from before it began.
    if (!b.before || b.level == *b.before) return;
    // Past 200 steps the oldest step is dropped.
    if (b.undo.size() >= UNDO_DEPTH) b.undo.pop_front();
    b.undo.push_back(std::move(*b.before));
    b.before.reset();
}

void undo(Builder& b) {
    // Clearing the action in progress keeps a later record_undo_step from pushing a snapshot taken
    // before this undo.
    b.before.reset();
    if (b.undo.empty()) {
        b.message = "NOTHING TO UNDO";
        return;
    }
    LevelFile earlier = std::move(b.undo.back());
    b.undo.pop_back();
    // Names are not edits of the field: they stay.
    earlier.name = b.level.name;
    earlier.author = b.level.author;
    b.level = std::move(earlier);
    // Undoing back to the state last saved counts as saved again.
    b.unsaved = b.level != b.saved;
    b.message = "UNDONE";
}

bool remove_unit(Builder& b) {
    const auto kind = tool_piece(b.tool);
    if (!kind) return false;
    // Only a unit of the tool's kind exactly at the cursor is removed, never one that merely
    // overlaps it.
    const bool removed = remove_first(b.level.pieces, [&](const LevelPiece& p) {
        return p.kind == *kind && p.x == b.x && p.y == b.y;
    });
    if (removed) mark_change(b);
    return removed;
}

void place_unit(Builder& b) {
    const auto kind = tool_piece(b.tool);
    if (!kind) return;
    std::vector<LevelPiece>& pieces = b.level.pieces;
    // The snapshot lets a refusal also restore the neighbouring walkways erased below.
    const std::vector<LevelPiece> as_they_were = pieces;
    if (*kind == PieceKind::Walkway) {
        const LevelPiece same{b.x, b.y, PieceKind::Walkway};
        if (std::find(pieces.begin(), pieces.end(), same) != pieces.end()) return;
        // A walkway placed a little higher or lower replaces its neighbour.
        std::erase_if(pieces, [&](const LevelPiece& p) {
            // Walkways are replaced at the same x within 5 pixels up or down. Since y is even, a
            // cursor at y = 100 replaces those at 96 to 104.
            return p.kind == PieceKind::Walkway && p.x == b.x && p.y >= b.y - 5 && p.y <= b.y + 5;
        });
    }
    // The rule is asked after the neighbours are gone, so a walkway that replaces one is not
    // refused for overlapping it.
    if (RuleMessage refusal = piece_rule(b.level, *kind, b.x, b.y)) {
        pieces = as_they_were;
        b.message = *refusal;
        return;
    }
    pieces.push_back({b.x, b.y, *kind});
    mark_change(b);
}

void act_at_cursor(Builder& b) {
    LevelFile& level = b.level;
    const Point at{b.x, b.y};
    if (tool_piece(b.tool)) {
        if (remove_unit(b)) {
            // Pressing on an existing unit removes it and makes the drag a removing one. Any other
            // press starts a placing drag, even if this first placement is refused.
            b.drag = Drag::Removing;
            return;
        }
        b.drag = Drag::Placing;
        place_unit(b);
        return;
    }
    switch (b.tool) {
        case BuilderTool::Bomb:
            // A bomb at the cursor is removed, and otherwise one is added if the bomb rule allows
            // it.
            if (remove_first(level.bombs, [&](const Point& p) { return p == at; })) {
                mark_change(b);
            } else if (RuleMessage refusal = bomb_rule(level, at.x, at.y)) {
                b.message = *refusal;
            } else {
                level.bombs.push_back(at);
                mark_change(b);
            }
            break;
        case BuilderTool::Start:
            if (RuleMessage refusal = start_rule(level.pieces, at.x, at.y)) {
                b.message = *refusal;
            } else if (level.start != at) {
                level.start = at;
                mark_change(b);
            }
            break;
        default: act_with_flier(b); break;
    }
}

bool erase_at_cursor(Builder& b) {
    LevelFile& level = b.level;
    const auto overlaps = [&](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        // The eraser is an 8 by 8 square at the cursor, and it takes every kind of unit whatever
        // the tool. The start is not in these lists, but mark_change may still drop it.
        return rectangles_overlap(b.x, b.y, 8, 8, x, y, w, h);
    };
    // The total count before and after tells whether any of the three erasures removed something.
    const std::size_t before = level.pieces.size() + level.bombs.size() + level.fliers.size();
    std::erase_if(level.pieces, [&](const LevelPiece& p) {
        const UnitGrid grid = piece_grid(p.kind);
        return overlaps(p.x, p.y, grid.width, grid.height);
    });
    std::erase_if(level.bombs, [&](const Point& p) {
        return overlaps(p.x, p.y, BOMB_GRID.width, BOMB_GRID.height);
    });
    std::erase_if(level.fliers, [&](const Point& p) {
        return overlaps(p.x, p.y, FLIER_GRID.width, FLIER_GRID.height);
    });
    const bool removed = level.pieces.size() + level.bombs.size() + level.fliers.size() != before;
    if (removed) mark_change(b);
    return removed;
}

RuleMessage test_refusal(const LevelFile& level) {
    if (RuleMessage refusal = playable_rule(level)) return refusal;
    // Never met by a level the rules let the builder make; never a crash either.
    if (std::holds_alternative<std::string>(compile(make_playable_level(level))))
        return "THE GAME REFUSES IT";
    return std::nullopt;
}

// With the letters free, the hint is 35 characters with double gaps. With U bound as a game key,
// BACKSPACE UNDO makes it 43, so single gaps bring it to exactly 40.
std::string builder_hint(const GameKeys& keys) {
    // A letter bound as a game key moves or places instead: its stand-in
    // is named.
    auto key = [&keys](KeyCode letter, std::string_view name, std::string_view other) {
        return std::string(is_game_key(keys, letter) ? other : name);
    };
    const std::array<std::string, 4> items = {
        key(KeyCode::E, "E", "-") + " ERASE",
        key(KeyCode::U, "U", "BACKSPACE") + " UNDO",
        key(KeyCode::T, "T", "=") + " TEST",
        "ENTER MENU",
    };
    // Forty characters fill the line: the gaps close up when they must.
    constexpr std::size_t LINE_CHARACTERS = 40;
    std::string hint;
    for (const std::string_view gap : {"  ", " "}) {
        hint = items[0];
        for (std::size_t i = 1; i < items.size(); ++i) hint += std::string(gap) + items[i];
        // If even single gaps exceed 40 characters, the single-gap line is returned anyway.
        if (hint.size() <= LINE_CHARACTERS) break;
    }
    return hint;
}

// One frame of the builder. Open dialogs take the keys first, then ENTER, ESCAPE, test, undo and
// erase are checked in that order, and only then do the press and hold of bound[4] act on the
// field.
BuilderOutcome update_builder(Builder& b, const KeyInput& keys, CustomContext& context) {
    ++b.frame_count;
    const GameKeys& bound = context.settings.keys;
    // Key repeat is updated before the dialogs take over, so the dialogs receive the same fired
    // directions.
    const FiredKeys fired = b.keys.update(keys, bound);
    if (!std::holds_alternative<builder_menu::Building>(b.menu))
        return update_builder_menu(b, keys, context, fired);

    if (keys.enter_pressed()) {
        open_palette(b);
        b.message.clear();
        return {};
    }
    if (keys.was_pressed(KeyCode::Escape)) {
        // With nothing unsaved the builder leaves at once, and otherwise the exit menu asks.
        if (!b.unsaved) return {builder_outcome::Leave{}, std::nullopt};
        b.menu = builder_menu::ExitMenu{};
        return {};
    }
    if (command_pressed(keys, bound, KeyCode::T, KeyCode::Equals)) {
        if (RuleMessage refusal = test_refusal(b.level)) {
            b.message = *refusal;
            return {};
        }
        return {builder_outcome::TestPlay{b.level}, std::nullopt};
    }
    if (command_pressed(keys, bound, KeyCode::U, KeyCode::Backspace)) {
        undo(b);
        return {};
    }
    if (command_pressed(keys, bound, KeyCode::E, KeyCode::Minus)) {
        b.erasing = true;
        // The snapshot is taken even when nothing is under the eraser, so the first later erase
        // while E is held still records the state from before the press.
        b.before = b.level;
        if (erase_at_cursor(b)) {
            record_undo_step(b);
        } else {
            b.message = "NOTHING TO ERASE";
        }
        return {};
    }
    if (b.erasing) {
        if (!command_held(keys, bound, KeyCode::E, KeyCode::Minus)) {
            b.erasing = false;
            // Releasing E ends the stroke and drops any snapshot that was never pushed.
            b.before.reset();
        } else if (fired.any()) {
            b.message.clear();
            move_cursor(b, fired);
            erase_at_cursor(b);
            record_undo_step(b);
        }
        return {};
    }
    const bool jump = keys.was_pressed(bound[4]);
    if (fired.any() || jump) b.message.clear();
    if (jump) {
        b.before = b.level;
        act_at_cursor(b);
        record_undo_step(b);
    } else if (!keys.is_held(bound[4])) {
        b.drag = Drag::Idle;
        move_cursor(b, fired);
    } else if (b.drag != Drag::Idle) {
        drag(b, keys, bound, fired);
    }
    return {};
}

void builder_test_won(Builder& b, CustomContext& context) {
    b.level.beaten = true;
    LevelFolders* folders = context.places.folders();
    // `save_level` giving nothing means success. The beaten level is written at once only when it
    // had no other unsaved edits and there are folders to save into.
    if (!b.unsaved && folders != nullptr && !save_level(*folders, b.level)) {
        b.saved = b.level;
        b.message = "BEATEN! IT CAN BE EXPORTED";
        return;
    }
    // In every other case the level is marked unsaved, so the player must save it to keep the
    // beaten flag.
    b.unsaved = true;
    b.message = "BEATEN! SAVE IT TO EXPORT IT";
}

}  // namespace zipfoot
