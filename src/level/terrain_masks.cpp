// The unit pictures of every piece kind and the eight treasures, as masks.
#include <initializer_list>
#include <string_view>

#include "level/terrain.h"

namespace zipfoot {
namespace {

// One row of art: `mark` characters become set bits, the leftmost the most
// significant.
constexpr std::uint32_t row_bits(std::string_view row, char mark) {
    // Bits are built left to right, so row_bits("##..", '#') gives 0xC0000000 and row_bits("..##",
    // '#') gives 0x30000000.
    std::uint32_t bits = 0;
    // Characters past the 32nd are ignored, and any character other than mark leaves its bit
    // clear, so '.' and 'x' both read as unset when mark is '#'.
    for (std::size_t i = 0; i < row.size() && i < 32; ++i) {
        if (row[i] == mark) bits |= 0x80000000u >> i;
    }
    return bits;
}

// A unit of `width` pixels: "#" marks the draw mask; the erase rows, when
// given, mark theirs with "#" too (an empty row erases nothing).
constexpr UnitMask unit(std::uint8_t width, std::initializer_list<std::string_view> draw,
                        std::initializer_list<std::string_view> erase = {}) {
    // Width comes from the caller, not from the row text, so a row shorter than width simply
    // leaves its right-hand bits clear.
    UnitMask mask;
    mask.width = width;
    // Height is the number of draw rows; erase rows past those given stay zero, as does an empty
    // row, so the Walkway's first two rows erase nothing.
    mask.height = static_cast<std::uint8_t>(draw.size());
    std::size_t r = 0;
    // Rows fill from the top, index 0 first; the Walkway's row 2 "##..##.." becomes 0xCC000000.
    for (std::string_view row : draw) mask.draw[r++] = row_bits(row, '#');
    r = 0;
    // r restarts at 0 so erase rows line up with draw rows from the top; the Walkway's row 2 erase
    // "..##..##" becomes 0x33000000, covering exactly the holes its draw leaves.
    for (std::string_view row : erase) mask.erase[r++] = row_bits(row, '#');
    // With complementary rows, as for Bomb ("..####.." drawn, "##....##" erased), every pixel of
    // the cell is overwritten, while kinds with no erase rows leave their gaps showing what lies
    // beneath.
    return mask;
}

// A treasure picture of 32 by 8: "#" draws, "x" erases.
constexpr UnitMask treasure(std::initializer_list<std::string_view> rows) {
    // Draw and erase come from the same text row, so no pixel can be in both; '.' pixels leave the
    // map untouched around the picture.
    UnitMask mask;
    mask.width = 32;
    // Width is fixed at 32, the NoTreasure footprint; height follows the row count, and every
    // picture here gives eight rows, the full mask height.
    mask.height = static_cast<std::uint8_t>(rows.size());
    std::size_t r = 0;
    for (std::string_view row : rows) {
        mask.draw[r] = row_bits(row, '#');
        // Only 'x' marks erase; for Treasure these are the inner pixels that must be cleared so
        // terrain drawn earlier doesn't show through the picture.
        mask.erase[r] = row_bits(row, 'x');
        ++r;
    }
    return mask;
}

// clang-format off
constexpr std::array<UnitMask, PIECE_KIND_COUNT> UNITS = {
    // Walkway: the holes of its pattern erase what lies beneath.
    unit(8, {"########",
             "########",
             "##..##..",
             "##..##..",
             "########",
             "########"},
            {"",
             "",
             "..##..##",
             "..##..##"}),
    // Ladder
    unit(16, {"####........####",
              "####........####",
              "####........####",
              "####........####",
              "################",
              "################",
              "####........####",
              "####........####"}),
    // UpRope
    unit(4, {"##..",
             "##..",
             "..##",
             "..##",
             "##..",
             "##..",
             "..##",
             "..##"}),
    // DownRope
    unit(4, {"##..",
             "##..",
             "##..",
             "##..",
             "..##",
             "..##",
             "..##",
             "..##"}),
    // Bomb: a ring; the rest of its cell is erased.
    unit(8, {"..####..",
             "..####..",
             "##....##",
             "##....##",
             "..####..",
             "..####.."},
            {"##....##",
             "##....##",
             "..####..",
             "..####..",
             "##....##",
             "##....##"}),
    // NoWalkway: the whole cell.
    unit(8, {"########",
             "########",
             "########",
             "########",
             "########",
             "########"}),
    // NoLadder: exactly the ladder.
    unit(16, {"####........####",
              "####........####",
              "####........####",
              "####........####",
              "################",
              "################",
              "####........####",
              "####........####"}),
    // NoDownRope
    unit(4, {"####",
             "####",
             "####",
             "####",
             "####",
             "####",
             "####",
             "####"}),
    // Burn: a flame-shaped bite.
    unit(16, {"################",
              "....########....",
              "..##..####..##..",
              "##....####....##"}),
    // Treasure: see TREASURES.
    UnitMask{},
    // NoTreasure: the whole 32 by 8 of a treasure.
    unit(32, {"################################",
              "################################",
              "################################",
              "################################",
              "################################",
              "################################",
              "################################",
              "################################"}),
};

// Indexed by picture; unit_mask sends every Treasure lookup here, so the empty Treasure entry in
// UNITS is never returned.
constexpr std::array<UnitMask, TREASURE_PICTURES> TREASURES = {
    // picture 0
    treasure({"....##############..............",
              "..##################............",
              "######################..........",
              "..##################............",
              "....##############..............",
              "......##########................",
              "........######..................",
              "..........##...................."}),
    // picture 1
    treasure({"..####....................####..",
              "####..........####..........####",
              "####........########........####",
              "######....############....######",
              "..############################..",
              "....########################....",
              "......####################......",
              "......####################......"}),
    // picture 2
    treasure({"............................##..",
              "........##xx##xx##........####..",
              "##......##xx##xx##......######..",
              "##############################..",
              "##xx##xx##xx##xx##xx##xx######..",
              "....##########..##xx####xx####..",
              "....##xx##xx##xx##xx##xx##xx##..",
              "......##################........"}),
    // picture 3
    treasure({"................##..............",
              "####........########....######..",
              "..####xxxx####......####xxxx####",
              "....########xx##########xxxx####",
              "......########xx############....",
              "..........##############........",
              "................................",
              "................................"}),
    // picture 4
    treasure({"................................",
              "................................",
              "........################........",
              "......##xxxxxxxxxxxxxxxx##......",
              "....########################....",
              "..############################..",
              "................................",
              "................................"}),
    // picture 5
    treasure({"................................",
              "..........############..........",
              "......########xxxx########......",
              "....######xx########xx######....",
              "....######################......",
              "############################....",
              "................................",
              "................................"}),
    // picture 6
    treasure({"................................",
              "####........................####",
              "######....................######",
              "..############################..",
              "..############################..",
              "######....................######",
              "####........................####",
              "................................"}),
    // picture 7
    treasure({"....####################........",
              "..##xxxxxxxxxxxxxxxxxxxx##......",
              "..########################......",
              "....####################........",
              "....##xx##xx##xx##xx##xx........",
              "....####################........",
              "..########################......",
              "..########################......"}),
};
// clang-format on

// The value each kind's draw mask puts in; the erasing kinds put in 0.
constexpr std::array<std::uint8_t, PIECE_KIND_COUNT> VALUES = {
    terrain::Surface,  // Walkway
    terrain::Climb,    // Ladder
    terrain::Surface,  // UpRope
    terrain::Climb,    // DownRope
    terrain::Bomb,     // Bomb
    terrain::Empty,    // NoWalkway
    terrain::Empty,    // NoLadder
    terrain::Empty,    // NoDownRope
    terrain::Empty,    // Burn
    terrain::Bomb,     // Treasure
    terrain::Empty,    // NoTreasure
};

}  // namespace

const UnitMask* unit_mask(PieceKind kind, std::uint8_t picture) {
    // The range check comes first, so a kind cast from a value past the table gets nullptr rather
    // than reading beyond UNITS.
    const auto index = static_cast<std::size_t>(kind);
    if (index >= UNITS.size()) return nullptr;
    // Only Treasure looks at picture; every other kind, Burn included, returns its one mask
    // whatever picture is passed.
    if (kind == PieceKind::Treasure) {
        // A picture of 8 or more yields nullptr, which rasterise_at treats as nothing to draw.
        return picture < TREASURES.size() ? &TREASURES[picture] : nullptr;
    }
    return &UNITS[index];
}

std::uint8_t unit_value(PieceKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // A kind past the table gives Empty, the same value the erasing kinds carry.
    if (index >= VALUES.size()) return terrain::Empty;
    // The value depends on kind alone, so all eight treasure pictures put in Bomb, and Walkway and
    // UpRope both put in Surface.
    return VALUES[index];
}

}  // namespace zipfoot
