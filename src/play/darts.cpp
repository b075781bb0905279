// Dart start places, creeping, launching and flight.
#include "play/darts.h"

#include <algorithm>

#include "art/sprite_art.h"
#include "base/random.h"

namespace zipfoot {
namespace {

// Positions compare as the chip's sprite registers hold them: halved 9-bit
// x values in a byte, y values in a byte.
std::uint8_t half_x(std::int32_t x) {
    // Example: x 300 gives 150; a value of 512 or more would lose its top bit.
    return static_cast<std::uint8_t>(x >> 1);
}
// Wraps to 8 bits: -12 + 48 gives 36, and 260 gives 4.
std::uint8_t low_byte(std::int32_t v) {
    return static_cast<std::uint8_t>(v);
}

// Resets everything: the waiting place, zero speed and the Idle state.
void go_idle(Dart& dart) {
    dart = Dart{};
}

}  // namespace

// Ten corner and diagonal starts, then eight along the top, always come first, making eighteen.
std::vector<DartStart> dart_starts(const CompiledLevel& level) {
    // clang-format off
    std::vector<DartStart> starts = {
        // corners
        {-9, 178, 0, -1}, {-9, -12, 0, 1}, {-9, -12, 2, 0},
        {325, -12, -2, 0}, {325, -12, 0, 1}, {325, 178, 0, -1},
        // diagonals from the corners
        {-9, 178, 2, -1}, {-9, -12, 2, 1}, {325, -12, -2, 1}, {325, 178, -2, -1},
    };
    // clang-format on
    for (std::int32_t x : {33, 73, 117, 161, 201, 245, 285, 157}) starts.push_back({x, -12, 0, 1});

    // Only horizontal walkway pieces at y 16 or lower on the field give rows. Sorting and unique
    // keep one pair per row, placed 8 pixels above it; walkways at y 40, 40 and 100 give starts at
    // y 32 and 92.
    std::vector<std::int32_t> rows;
    for (const Piece& piece : level.def.pieces) {
        if (piece.kind == PieceKind::Walkway && piece.dy == 0 && piece.y >= 16) {
            rows.push_back(piece.y);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (std::int32_t y : rows) {
        starts.push_back({-9, y - 8, 2, 0});
        starts.push_back({325, y - 8, -2, 0});
    }
    return starts;
}

DartField setup_darts(const CompiledLevel& level) {
    DartField field;
    field.starts = dart_starts(level);
    field.darts.assign(level.darts, Dart{});
    return field;
}

void idle_darts(DartField& field) {
    for (Dart& dart : field.darts) go_idle(dart);
}

// An idle dart takes a start chosen from the upper 32 bits of the generator, modulo the number of
// starts, and moves on that same update. Only creeping darts are aimed, so a flying dart keeps its
// course.
void move_darts(DartField& field, const Hero& hero, std::uint64_t& rng_state, PlayEvents& events) {
    if (field.starts.empty()) return;
    const std::uint8_t hero_row = low_byte(hero.y + 52);
    const std::int32_t hero_column = hero.x + 20;
    for (auto it = field.darts.rbegin(); it != field.darts.rend(); ++it) {
        Dart& dart = *it;
        if (dart.state == DartState::Idle) {
            const std::uint64_t draw = xorshift_next(rng_state) >> 32;
            const DartStart& start = field.starts[draw % field.starts.size()];
            dart = {start.x, start.y, start.dx, start.dy, DartState::Creeping};
            events.push(EventCode::DartAppears);
        }
        if (dart.state == DartState::Creeping) {
            // A matching row is tested first, so a dart level with the hero flies sideways even
            // when its column also matches. The direction comes from the halved columns.
            if (low_byte(dart.y + 48) == hero_row) {
                dart.dx = half_x(dart.x + 19) < half_x(hero_column) ? 6 : -6;
                dart.dy = 0;
                dart.state = DartState::Flying;
                events.push(EventCode::DartLaunched);
            } else if (static_cast<std::uint16_t>(dart.x + 19) ==
                       static_cast<std::uint16_t>(hero_column)) {
                dart.dx = 0;
                dart.dy = dart.y + 48 < hero.y + 52 ? 3 : -3;
                dart.state = DartState::Flying;
                events.push(EventCode::DartLaunched);
            }
        }
        // The low bit is dropped before the bounds test. A dart about to leave rows 6 to 227 goes
        // idle without moving.
        const std::uint8_t next_row = low_byte(dart.y + 48 + dart.dy) & 0xFE;
        if (next_row < 6 || next_row > 227) {
            go_idle(dart);
            continue;
        }
        dart.x += dart.dx;
        dart.y += dart.dy;
        const std::uint8_t column = half_x(dart.x + 19);
        // Example: if dart.x + 19 is 360, the halved column is 180, which is past 175, so the dart
        // goes idle.
        if (column < 3 || column > 175) go_idle(dart);
    }
}

DartLook dart_look(const Dart& dart, bool blocks) {
    if (blocks) return {sprite::Block, dart.x + 7, dart.y + 6};
    return {sprite::Dot, dart.x + 1, dart.y + 2};
}

Controls trip_controls(std::uint16_t lfsr_value) {
    // Values 1 and 2 both give left, so left comes twice as often as down or up.
    switch (lfsr_value & 3) {
        case 0: return {.down = true, .jump = true};
        case 3: return {.up = true, .jump = true};
        default: return {.left = true, .jump = true};
    }
}

}  // namespace zipfoot
