// The drawing rules a sound level keeps, checked on every unit it ever
// draws: its own pieces, the pieces its bombs' changes draw and the build
// site's.
#include "level/soundness.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "level/terrain.h"

namespace zipfoot {
namespace {

// The floor's top row: nothing but walkways reaches below it.
constexpr std::int32_t FLOOR_TOP = 176;

// Who draws a unit: the level (-1), a bomb's change (the bomb's index) or
// the build site (-2).
constexpr int BY_LEVEL = -1;
constexpr int BY_SITE = -2;

// One drawn or erasing unit of a piece, tagged with who draws it so later checks can tell a bomb's
// own changes from the rest.
struct Unit {
    PieceKind kind = PieceKind::Walkway;
    std::uint8_t picture = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int by = BY_LEVEL;
    std::size_t piece = 0;  // index into the sources' piece texts
};

std::string number(std::int64_t n) {
    return std::to_string(n);
}

std::string place(std::int64_t x, std::int64_t y) {
    return "(" + number(x) + ", " + number(y) + ")";
}

// A Ladder piece at (40, 16) with count 3 reads "ladder (40, 16) x 3"; a count of 1 leaves the
// suffix off.
std::string piece_text(const Piece& piece) {
    std::string text = std::string(unit_name(piece.kind)) + " " + place(piece.x, piece.y);
    if (piece.count > 1) text += " x " + number(piece.count);
    return text;
}

std::string bomb_text(const BombDef& bomb) {
    return "bomb " + place(bomb.x, bomb.y);
}

bool is_rope(PieceKind kind) {
    return kind == PieceKind::UpRope || kind == PieceKind::DownRope;
}

bool draws(PieceKind kind) {
    return unit_value(kind) != terrain::Empty;
}

// The kind an erasing kind takes away; the kind itself when it draws.
std::optional<PieceKind> erased_kind(PieceKind kind) {
    // Only the four No kinds map to a target; every other kind, Burn included, gives nullopt, so
    // change_faults looks for no target under it.
    switch (kind) {
        case PieceKind::NoWalkway: return PieceKind::Walkway;
        case PieceKind::NoLadder: return PieceKind::Ladder;
        case PieceKind::NoDownRope: return PieceKind::DownRope;
        case PieceKind::NoTreasure: return PieceKind::Treasure;
        default: return std::nullopt;
    }
}

struct Box {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

// A kind with no mask gets a zero-sized box, which overlap never reports as meeting anything.
Box box_of(PieceKind kind, std::uint8_t picture, std::int32_t x, std::int32_t y) {
    const UnitMask* mask = unit_mask(kind, picture);
    if (mask == nullptr) return {x, y, 0, 0};
    return {x, y, mask->width, mask->height};
}

Box box_of(const Unit& u) {
    return box_of(u.kind, u.picture, u.x, u.y);
}

// Half-open on both axes: boxes that only share an edge do not overlap.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether the set pixels of two units' draw masks meet anywhere.
bool pixels_meet(const Unit& a, const Unit& b) {
    const UnitMask* ma = unit_mask(a.kind, a.picture);
    const UnitMask* mb = unit_mask(b.kind, b.picture);
    if (ma == nullptr || mb == nullptr || !overlap(box_of(a), box_of(b))) return false;
    // The shifts treat each row as 32 columns with the leftmost in the high bit: with b 3 px right
    // of a, b's rows move down 3 bits; when b lies to the left, the mask drops bits pushed past
    // the 32 columns.
    const std::int32_t shift = b.x - a.x;  // b's columns, counted in a's
    // Only the rows both masks cover are compared.
    for (std::int32_t row = std::max(a.y, b.y); row < std::min(a.y + ma->height, b.y + mb->height);
         ++row) {
        const std::uint64_t ra = ma->draw[static_cast<std::size_t>(row - a.y)];
        const std::uint64_t rb = mb->draw[static_cast<std::size_t>(row - b.y)];
        const std::uint64_t moved = shift >= 0 ? rb >> shift : (rb << -shift) & 0xFFFFFFFFu;
        if ((ra & moved) != 0) return true;
    }
    return false;
}

// Every unit the level ever draws or erases, with the text of its piece.
struct Sources {
    std::vector<Unit> units;
    std::vector<std::string> texts;
};

// Every unit of the piece shares the piece's one text index, and a count of 0 records the text but
// no unit. x 40, dx 8, count 3 gives units at x 40, 48 and 56; i is 64-bit so i·dx is formed
// without int32 overflow.
void add_piece(Sources& s, const Piece& piece, int by, const std::string& prefix) {
    const std::size_t index = s.texts.size();
    s.texts.push_back(prefix + piece_text(piece));
    for (std::int64_t i = 0; i < piece.count; ++i) {
        s.units.push_back({piece.kind, piece.picture,
                           static_cast<std::int32_t>(piece.x + i * piece.dx),
                           static_cast<std::int32_t>(piece.y + i * piece.dy), by, index});
    }
}

// Units come in a fixed order: the level's pieces, then each bomb's changes in bomb order, then
// the build site's run, whose picture is always 0. A unit later in the list therefore never has a
// smaller piece index.
Sources sources_of(const CompiledLevel& level) {
    const LevelDef& def = level.def;
    Sources s;
    for (const Piece& piece : def.pieces) add_piece(s, piece, BY_LEVEL, "");
    for (std::size_t b = 0; b < def.bombs.size(); ++b) {
        const BombDef& bomb = def.bombs[b];
        for (const Piece& piece : bomb.changes) {
            if (piece.kind == PieceKind::Bomb) continue;  // a hidden bomb shown at its own place
            add_piece(s, piece, static_cast<int>(b), bomb_text(bomb) + "'s ");
        }
    }
    if (def.build_site) {
        const BuildSite& site = *def.build_site;
        add_piece(s,
                  {site.kind, site.first.x, site.first.y, site.step.x, site.step.y, site.count, 0},
                  BY_SITE, "the build site's ");
    }
    return s;
}

// Bomb-kind units never count as drawn here, wherever they come from.
bool is_drawn(const Unit& u) {
    return draws(u.kind) && u.kind != PieceKind::Bomb;
}

// A ladder as the hero climbs it: the units of one column stacked without
// a gap, and the pieces they come from.
struct LadderRun {
    std::int32_t x = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;  // one past its last row
    std::set<std::size_t> pieces;
};

// Ladder units are sorted by column, then top; a unit joins the previous run when it shares its x
// and starts no lower than the run's bottom, so touching or overlapping units merge. Two 8-high
// units at y 16 and 24 give top 16, bottom 32; a third at y 40 starts a new run.
std::vector<LadderRun> ladder_runs(const Sources& s) {
    std::vector<const Unit*> ladders;
    for (const Unit& u : s.units) {
        if (u.kind == PieceKind::Ladder) ladders.push_back(&u);
    }
    std::sort(ladders.begin(), ladders.end(), [](const Unit* a, const Unit* b) {
        return std::tie(a->x, a->y) < std::tie(b->x, b->y);
    });
    std::vector<LadderRun> runs;
    for (const Unit* u : ladders) {
        const std::int32_t bottom = u->y + box_of(*u).h;
        if (!runs.empty() && runs.back().x == u->x && u->y <= runs.back().bottom) {
            runs.back().bottom = std::max(runs.back().bottom, bottom);
            runs.back().pieces.insert(u->piece);
            continue;
        }
        runs.push_back({u->x, u->y, bottom, {u->piece}});
    }
    return runs;
}

// The set keeps piece indices ascending, so the texts come in source order, joined by " and ".
std::string run_text(const Sources& s, const LadderRun& run) {
    std::string text;
    for (const std::size_t piece : run.pieces) {
        if (!text.empty()) text += " and ";
        text += s.texts[piece];
    }
    return text;
}

// A walkway unit whose top row is y under some of the columns [x, x + w).
bool walkway_at(const Sources& s, std::int32_t x, std::int32_t w, std::int32_t y) {
    return std::any_of(s.units.begin(), s.units.end(), [&](const Unit& u) {
        return u.kind == PieceKind::Walkway && u.y == y && u.x < x + w && x < u.x + 8;
    });
}

}  // namespace

// Lower case and hyphenated, for fault messages; a value outside the enum gets "piece".
std::string_view unit_name(PieceKind kind) {
    switch (kind) {
        case PieceKind::Walkway: return "walkway";
        case PieceKind::Ladder: return "ladder";
        case PieceKind::UpRope: return "up-rope";
        case PieceKind::DownRope: return "down-rope";
        case PieceKind::Bomb: return "bomb";
        case PieceKind::NoWalkway: return "no-walkway";
        case PieceKind::NoLadder: return "no-ladder";
        case PieceKind::NoDownRope: return "no-down-rope";
        case PieceKind::Burn: return "burn";
        case PieceKind::Treasure: return "treasure";
        case PieceKind::NoTreasure: return "no-treasure";
    }
    return "piece";
}

// Boxes use picture 0 whatever the units show. Units are in step when they share x and their tops
// differ by a multiple of 8: tops 8 and 24 are, 8 and 28 are not. Two ladders clash only out of
// step, a ladder and any rope always, and two ropes unless they are the same kind and in step;
// other pairs, walkways and treasures among them, never clash.
std::optional<FaultKind> drawn_into(const PlacedUnit& a, const PlacedUnit& b) {
    if (!overlap(box_of(a.kind, 0, a.x, a.y), box_of(b.kind, 0, b.x, b.y))) return std::nullopt;
    const bool in_step = a.x == b.x && (a.y - b.y) % 8 == 0;
    if (a.kind == PieceKind::Ladder && b.kind == PieceKind::Ladder) {
        if (in_step) return std::nullopt;
        return FaultKind::LaddersInterleave;
    }
    if ((a.kind == PieceKind::Ladder && is_rope(b.kind)) ||
        (b.kind == PieceKind::Ladder && is_rope(a.kind)))
        return FaultKind::RopeInLadder;
    if (is_rope(a.kind) && is_rope(b.kind)) {
        if (a.kind == b.kind && in_step) return std::nullopt;
        return FaultKind::RopesCross;
    }
    return std::nullopt;
}

// Each merged run is checked at both ends against walkways anywhere under the 16 columns from its
// x: the foot needs a walkway whose top is the run's bottom row, the head one whose top is 8 below
// the run's top. One run can yield both faults.
std::vector<SoundnessFault> ladder_end_faults(const CompiledLevel& level) {
    const Sources s = sources_of(level);
    std::vector<SoundnessFault> faults;
    for (const LadderRun& run : ladder_runs(s)) {
        if (!walkway_at(s, run.x, 16, run.bottom)) {
            faults.push_back({FaultKind::LadderFoot, run_text(s, run) + ": its foot at y " +
                                                         number(run.bottom) +
                                                         " stands on no walkway"});
        }
        if (!walkway_at(s, run.x, 16, run.top + 8)) {
            faults.push_back({FaultKind::LadderHead, run_text(s, run) + ": its head at y " +
                                                         number(run.top) +
                                                         " is not 8 px above a walkway"});
        }
    }
    return faults;
}

std::vector<SoundnessFault> drawn_inside_faults(const CompiledLevel& level) {
    const Sources s = sources_of(level);
    std::vector<SoundnessFault> faults;
    // One fault per pair of pieces, however many of their units meet.
    std::set<std::tuple<std::size_t, std::size_t>> told;
    for (std::size_t i = 0; i < s.units.size(); ++i) {
        const Unit& a = s.units[i];
        if (!is_drawn(a)) continue;
        for (std::size_t j = i + 1; j < s.units.size(); ++j) {
            const Unit& b = s.units[j];
            if (!is_drawn(b) || a.piece == b.piece) continue;
            const auto kind = drawn_into({a.kind, a.x, a.y}, {b.kind, b.x, b.y});
            // Units are ordered by piece index, so a.piece is below b.piece here and each pair of
            // pieces has one key order.
            if (!kind || !told.insert({a.piece, b.piece}).second) continue;
            const std::string what = *kind == FaultKind::RopeInLadder        ? "a rope in a ladder"
                                     : *kind == FaultKind::LaddersInterleave ? "ladders interleave"
                                                                             : "ropes cross";
            // The message names the larger x and the larger y of the two units' tops.
            faults.push_back({*kind, s.texts[a.piece] + " and " + s.texts[b.piece] + ": " + what +
                                         " at " + place(std::max(a.x, b.x), std::max(a.y, b.y))});
        }
    }
    // Shared across both faults, so a piece is reported once even if one unit leaves the play area
    // and another reaches the floor rows.
    std::set<std::size_t> told_piece;
    for (const Unit& u : s.units) {
        if (!is_drawn(u)) continue;
        const Box b = box_of(u);
        // A unit at x 316 whose mask is 8 wide ends at 324 > 320 and is outside.
        if (b.x < 0 || b.y < 0 || b.x + b.w > PLAY_WIDTH || b.y + b.h > PLAY_HEIGHT) {
            if (told_piece.insert(u.piece).second) {
                faults.push_back({FaultKind::OutsidePlayArea, s.texts[u.piece] + ": a unit at " +
                                                                  place(u.x, u.y) +
                                                                  " reaches out of the play area"});
            }
        } else if (u.kind != PieceKind::Walkway && u.kind != PieceKind::Treasure &&
                   b.y + b.h > FLOOR_TOP) {
            if (told_piece.insert(u.piece).second) {
                faults.push_back(
                    {FaultKind::InFloorRows, s.texts[u.piece] + ": its unit at " + place(u.x, u.y) +
                                                 " reaches down to row " + number(b.y + b.h - 1) +
                                                 ", into the floor's rows"});
            }
        }
    }
    return faults;
}

// Each bomb's 8 by 6 box is tested against every drawn unit by box overlap, treasures excepted.
// told is reset per bomb, so one piece can be reported against several bombs but only once against
// each.
std::vector<SoundnessFault> bomb_place_faults(const CompiledLevel& level) {
    const Sources s = sources_of(level);
    std::vector<SoundnessFault> faults;
    const std::vector<BombDef>& bombs = level.def.bombs;
    for (std::size_t b = 0; b < bombs.size(); ++b) {
        const BombDef& bomb = bombs[b];
        if (std::holds_alternative<bomb::Prize>(bomb.kind)) continue;  // never drawn
        const Box at{bomb.x, bomb.y, 8, 6};
        std::set<std::size_t> told;
        for (const Unit& u : s.units) {
            // Its own changes are drawn only once it is gone.
            if (!is_drawn(u) || u.by == static_cast<int>(b)) continue;
            if (u.kind == PieceKind::Treasure || !overlap(at, box_of(u))) continue;
            if (!told.insert(u.piece).second) continue;
            const std::string where = u.kind == PieceKind::Walkway ? " lies inside " : " lies on ";
            faults.push_back({FaultKind::BombOnPiece, bomb_text(bomb) + where + s.texts[u.piece]});
        }
    }
    return faults;
}

std::vector<SoundnessFault> change_faults(const CompiledLevel& level) {
    Sources s = sources_of(level);
    const std::vector<BombDef>& bombs = level.def.bombs;
    // Bombs are drawn too, and an eraser may bite them.
    for (std::size_t b = 0; b < bombs.size(); ++b) {
        // Each bomb that is not a Prize joins with a text of its own and by set to its index, so
        // its own changes are not tested against it.
        if (std::holds_alternative<bomb::Prize>(bombs[b].kind)) continue;
        const std::size_t index = s.texts.size();
        s.texts.push_back(bomb_text(bombs[b]));
        s.units.push_back({PieceKind::Bomb, 0, bombs[b].x, bombs[b].y, static_cast<int>(b), index});
    }
    std::vector<SoundnessFault> faults;
    std::set<std::tuple<std::size_t, std::size_t>> told;
    for (const Unit& e : s.units) {
        const std::optional<PieceKind> named = erased_kind(e.kind);
        // Only erasers that a bomb's change draws are checked; erasing pieces of the level or the
        // build site are passed over.
        if (!named || e.by < 0) continue;
        // The target must sit exactly at the eraser's top-left and come from another source: the
        // level, the build site or a different bomb.
        auto is_named = [&](const Unit& u) {
            return u.kind == *named && u.x == e.x && u.y == e.y && u.by != e.by;
        };
        if (std::none_of(s.units.begin(), s.units.end(), is_named)) {
            faults.push_back({FaultKind::ChangeMisses, s.texts[e.piece] + ": no " +
                                                           std::string(unit_name(*named)) + " at " +
                                                           place(e.x, e.y) + " to take away"});
        }
        for (const Unit& u : s.units) {
            // What the same bomb draws, it draws after; its own place is
            // cleared anyway.
            if (!draws(u.kind) || u.by == e.by || is_named(u)) continue;
            // Bites are judged on mask pixels, not boxes, and reported once per pair of eraser
            // piece and bitten piece.
            if (!pixels_meet(e, u) || !told.insert({e.piece, u.piece}).second) continue;
            faults.push_back(
                {FaultKind::ChangeBites, s.texts[e.piece] + " bites " + s.texts[u.piece] + " at " +
                                             place(std::max(e.x, u.x), std::max(e.y, u.y))});
        }
    }
    return faults;
}

}  // namespace zipfoot
