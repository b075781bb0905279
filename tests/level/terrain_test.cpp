/*
 * Checks the terrain layer: the fixed bit masks each piece kind and treasure picture draws and
 * erases, how rasterise_unit and rasterise_piece stamp those masks into a TerrainMap of one byte
 * per cell and clip them at its edges, and how build_terrain, apply_edit and rebuild lay down a
 * CompiledLevel's pieces, then its bombs, then a log of TerrainEdits. Masks are compared as text
 * art with bit 31 as the leftmost column, so a failure prints the shape. A cell holds the value of
 * the unit that last drew it (walkway 1, ladder 2, bomb 3), and eraser kinds write 0. The last
 * test paints everything into a picture to look at.
 */
#include "level/terrain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/picture.h"
#include "vic/font.h"
#include "vic/vic.h"

namespace zipfoot {
namespace {

using enum PieceKind;

// A mask row as art: "#" for set bits, "." for clear, `width` characters.
std::string row_art(std::uint32_t bits, int width) {
    std::string art;
    // Column c reads bit 31 - c, so the mask is left-aligned: bits 0xC0000000 with width 4 give
    // "##..".
    for (int c = 0; c < width; ++c) art += (bits & (0x80000000u >> c)) ? '#' : '.';
    return art;
}

std::vector<std::string> draw_rows(const UnitMask& mask) {
    std::vector<std::string> rows;
    // Only rows below mask.height are shown; the rows past it are checked to be zero in
    // SizesValuesAndThePixelGrid.
    for (int r = 0; r < mask.height; ++r) rows.push_back(row_art(mask.draw[r], mask.width));
    return rows;
}

std::vector<std::string> erase_rows(const UnitMask& mask) {
    std::vector<std::string> rows;
    for (int r = 0; r < mask.height; ++r) rows.push_back(row_art(mask.erase[r], mask.width));
    return rows;
}

using Rows = std::vector<std::string>;

TEST(UnitMasks, EveryKindMatchesItsArt) {
    const UnitMask& walkway = *unit_mask(Walkway);
    EXPECT_EQ(draw_rows(walkway),
              (Rows{"########", "########", "##..##..", "##..##..", "########", "########"}));
    // The walkway's erase rows are exactly the holes in its draw rows, so drawing a walkway also
    // empties whatever lay under its holes.
    EXPECT_EQ(erase_rows(walkway),
              (Rows{"........", "........", "..##..##", "..##..##", "........", "........"}));
    const Rows ladder{"####........####", "####........####", "####........####",
                      "####........####", "################", "################",
                      "####........####", "####........####"};
    EXPECT_EQ(draw_rows(*unit_mask(Ladder)), ladder);
    // NoLadder has the ladder's shape but value 0, so drawing it writes empty cells where a
    // ladder's rails were.
    EXPECT_EQ(draw_rows(*unit_mask(NoLadder)), ladder);
    EXPECT_EQ(draw_rows(*unit_mask(UpRope)),
              (Rows{"##..", "##..", "..##", "..##", "##..", "##..", "..##", "..##"}));
    EXPECT_EQ(draw_rows(*unit_mask(DownRope)),
              (Rows{"##..", "##..", "##..", "##..", "..##", "..##", "..##", "..##"}));
    // NoDownRope fills its whole 4 by 8 cell, so as an eraser it clears any rope under it.
    EXPECT_EQ(draw_rows(*unit_mask(NoDownRope)), Rows(8, "####"));
    const UnitMask& bomb = *unit_mask(Bomb);
    EXPECT_EQ(draw_rows(bomb),
              (Rows{"..####..", "..####..", "##....##", "##....##", "..####..", "..####.."}));
    EXPECT_EQ(erase_rows(bomb),
              (Rows{"##....##", "##....##", "..####..", "..####..", "##....##", "##....##"}));
    EXPECT_EQ(draw_rows(*unit_mask(NoWalkway)), Rows(6, "########"));
    EXPECT_EQ(draw_rows(*unit_mask(Burn)), (Rows{"################", "....########....",
                                                 "..##..####..##..", "##....####....##"}));
    EXPECT_EQ(draw_rows(*unit_mask(NoTreasure)), Rows(8, std::string(32, '#')));
    // None of these kinds has an erase mask: the erasers among them clear cells by drawing their
    // value 0 through the draw mask.
    for (PieceKind kind :
         {Ladder, UpRope, DownRope, NoWalkway, NoLadder, NoDownRope, Burn, NoTreasure}) {
        EXPECT_EQ(erase_rows(*unit_mask(kind)),
                  Rows(unit_mask(kind)->height, std::string(unit_mask(kind)->width, '.')))
            << piece_kind_name(kind);
    }
}

TEST(UnitMasks, TreasurePictures) {
    // Rows as the art gives them: "#" draws, "x" erases.
    auto art = [](const UnitMask& mask) {
        Rows rows;
        for (int r = 0; r < mask.height; ++r) {
            std::string row;
            for (int c = 0; c < 32; ++c) {
                const std::uint32_t bit = 0x80000000u >> c;
                // Draw wins over erase in the art, but the loop below checks that the two never
                // overlap, so no bit is hidden.
                row += (mask.draw[r] & bit) ? '#' : (mask.erase[r] & bit) ? 'x' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    };
    // Picture 0 has no erase bits: it only adds bomb cells and leaves everything around it alone.
    EXPECT_EQ(art(*unit_mask(Treasure, 0)), (Rows{
                                                "....##############..............",
                                                "..##################............",
                                                "######################..........",
                                                "..##################............",
                                                "....##############..............",
                                                "......##########................",
                                                "........######..................",
                                                "..........##....................",
                                            }));
    EXPECT_EQ(art(*unit_mask(Treasure, 7)), (Rows{
                                                "....####################........",
                                                "..##xxxxxxxxxxxxxxxxxxxx##......",
                                                "..########################......",
                                                "....####################........",
                                                "....##xx##xx##xx##xx##xx........",
                                                "....####################........",
                                                "..########################......",
                                                "..########################......",
                                            }));
    // Single rows of other pictures, each with erase runs between drawn ones.
    EXPECT_EQ(art(*unit_mask(Treasure, 3))[2], "..####xxxx####......####xxxx####");
    EXPECT_EQ(art(*unit_mask(Treasure, 4))[3], "......##xxxxxxxxxxxxxxxx##......");
    EXPECT_EQ(art(*unit_mask(Treasure, 6))[1], "####........................####");
    // Every picture is a full 32 by 8 cell, its draw and erase bits are disjoint, and it draws at
    // least one bit.
    for (std::uint8_t n = 0; n < TREASURE_PICTURES; ++n) {
        const UnitMask& mask = *unit_mask(Treasure, n);
        EXPECT_EQ(mask.width, 32);
        EXPECT_EQ(mask.height, 8);
        bool drawn = false;
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(mask.draw[r] & mask.erase[r], 0u) << "picture " << int{n};
            drawn = drawn || mask.draw[r] != 0;
        }
        EXPECT_TRUE(drawn) << "picture " << int{n};
    }
    // One past the last picture, and one past the last kind, give nullptr instead of a mask.
    EXPECT_EQ(unit_mask(Treasure, TREASURE_PICTURES), nullptr);
    EXPECT_EQ(unit_mask(static_cast<PieceKind>(PIECE_KIND_COUNT)), nullptr);
}

// Multicolour pixels are two wide: the bits of a row come in aligned pairs.
bool paired(std::uint32_t bits) {
    // Shifting left puts each bit beside its left neighbour; 0xAAAAAAAA keeps the odd positions
    // 31, 29 and so on, so the result is zero only when each pair is equal. 0xC0000000 passes,
    // while 0x40000000 gives 0x80000000 and fails.
    return ((bits ^ (bits << 1)) & 0xAAAAAAAAu) == 0;
}

TEST(UnitMasks, SizesValuesAndThePixelGrid) {
    struct Size {
        PieceKind kind;
        int width, height;
        std::uint8_t value;
    };
    // Width, height and unit_value per kind; the erasers all have value 0.
    const Size sizes[] = {
        {Walkway, 8, 6, 1}, {Ladder, 16, 8, 2},   {UpRope, 4, 8, 1},      {DownRope, 4, 8, 2},
        {Bomb, 8, 6, 3},    {NoWalkway, 8, 6, 0}, {NoLadder, 16, 8, 0},   {NoDownRope, 4, 8, 0},
        {Burn, 16, 4, 0},   {Treasure, 32, 8, 3}, {NoTreasure, 32, 8, 0},
    };
    for (const Size& size : sizes) {
        const UnitMask& mask = *unit_mask(size.kind);
        EXPECT_EQ(mask.width, size.width) << piece_kind_name(size.kind);
        EXPECT_EQ(mask.height, size.height) << piece_kind_name(size.kind);
        EXPECT_EQ(unit_value(size.kind), size.value) << piece_kind_name(size.kind);
        // The bits right of the mask's width must stay clear. Width 32 is special-cased because
        // shifting a 32-bit value by 32 is undefined; width 8 gives 0x00FFFFFF.
        const std::uint32_t outside = size.width == 32 ? 0 : 0xFFFFFFFFu >> size.width;
        // All 8 stored rows are checked, not just height, because rows past the height must also
        // be empty.
        for (int r = 0; r < 8; ++r) {
            const std::uint32_t bits = mask.draw[r] | mask.erase[r];
            EXPECT_EQ(bits & outside, 0u) << piece_kind_name(size.kind);
            if (r >= size.height) {
                EXPECT_EQ(bits, 0u) << piece_kind_name(size.kind);
            }
            EXPECT_TRUE(paired(mask.draw[r]) && paired(mask.erase[r]))
                << piece_kind_name(size.kind);
        }
    }
    // Treasure pictures other than the one unit_mask(Treasure) gives are checked for pairing here.
    for (std::uint8_t n = 0; n < TREASURE_PICTURES; ++n) {
        for (int r = 0; r < 8; ++r) {
            EXPECT_TRUE(paired(unit_mask(Treasure, n)->draw[r])) << int{n};
            EXPECT_TRUE(paired(unit_mask(Treasure, n)->erase[r])) << int{n};
        }
    }
}

// FNV-1a over every mask's size and rows, the kinds in order, then the
// treasures.
TEST(UnitMasks, DigestGuardsAgainstDrift) {
    // 64-bit FNV-1a offset basis and prime; add feeds each word low byte first, four bytes per
    // word.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](std::uint32_t word) {
        for (int b = 0; b < 4; ++b) hash = (hash ^ ((word >> (8 * b)) & 0xFF)) * 1099511628211ull;
    };
    auto add_mask = [&](const UnitMask& mask) {
        add(mask.width);
        add(mask.height);
        for (int r = 0; r < 8; ++r) {
            add(mask.draw[r]);
            add(mask.erase[r]);
        }
    };
    for (std::uint8_t k = 0; k < PIECE_KIND_COUNT; ++k) {
        // Treasure is skipped here because all of its pictures are added in order below.
        if (static_cast<PieceKind>(k) != Treasure) add_mask(*unit_mask(static_cast<PieceKind>(k)));
    }
    for (std::uint8_t n = 0; n < TREASURE_PICTURES; ++n) add_mask(*unit_mask(Treasure, n));
    // Any change to a size or bit of any mask changes this value, so a deliberate change to the
    // art means recomputing it.
    EXPECT_EQ(hash, 15828808368998917188ull);
}

// The cells of a map in a rectangle as art: one digit per cell.
Rows cells(const TerrainMap& map, int x, int y, int width, int height) {
    Rows rows;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c)
            row += static_cast<char>('0' + map.cell_or_empty(x + c, y + r));
        rows.push_back(row);
    }
    return rows;
}

std::size_t set_cells(const TerrainMap& map) {
    std::size_t n = 0;
    // Counts non-empty cells over the whole map, which proves nothing landed outside the rectangle
    // a test looks at.
    for (std::uint8_t cell : map.cells) n += cell != 0;
    return n;
}

TEST(Rasterise, UnitsAreClippedNeverWrapped) {
    TerrainMap map;
    rasterise_unit(Walkway, 0, 316, 100, map);
    // Only columns 316 to 319 fit: 4+4+2+2+4+4 = 20 cells. If units wrapped, columns 0 to 3 of the
    // next rows would be set too, and the count would be larger.
    EXPECT_EQ(cells(map, 316, 100, 4, 6), (Rows{"1111", "1111", "1100", "1100", "1111", "1111"}));
    EXPECT_EQ(set_cells(map), 20u);  // nothing at the start of the next rows

    map = {};
    rasterise_unit(Walkway, 0, -4, 0, map);
    // At x = -4 only columns 4 to 7 of the walkway land, and they repeat the pattern of columns 0
    // to 3.
    EXPECT_EQ(cells(map, 0, 0, 4, 6), (Rows{"1111", "1111", "1100", "1100", "1111", "1111"}));
    EXPECT_EQ(set_cells(map), 20u);

    map = {};
    rasterise_unit(Ladder, 0, 100, 180, map);  // rows 180-183 only
    // The play area is 184 rows tall, so only ladder rows 0 to 3 land, each with 8 rail cells.
    EXPECT_EQ(set_cells(map), 4u * 8u);
    rasterise_unit(Ladder, 0, 100, -6, map);  // rows 0-1, its last two
    // At y = -6 only ladder rows 6 and 7 land, on map rows 0 and 1.
    EXPECT_EQ(cells(map, 100, 0, 16, 2), Rows(2, "2222000000002222"));
    EXPECT_EQ(set_cells(map), 4u * 8u + 2u * 8u);

    map = {};
    // Coordinates up to both int32 limits must clip away completely. Any overflow in x + width or
    // y + height arithmetic would wrap some of them back into the map.
    for (std::int32_t far : {-100000, -33, 320, 100000, 2147483647, -2147483647 - 1}) {
        rasterise_unit(NoTreasure, 0, far, 50, map);
        rasterise_unit(Walkway, 0, 50, far, map);
        rasterise_unit(Treasure, 3, far, far, map);
    }
    EXPECT_EQ(set_cells(map), 0u);
}

TEST(Rasterise, PiecesFarOutsideThePlayAreaDrawOnlyWhatFalls) {
    TerrainMap map;
    // Units stepping across the whole range of the coordinates: only the one
    // that lands in the play area draws, and nothing overflows.
    rasterise_piece({Walkway, 2147483647 - 8 * 100, 100, -8, 0, 255}, map);
    // The x steps pass through 0, but y = 1000 is below the map, and later steps would pass
    // INT32_MAX.
    rasterise_piece({Walkway, -2147483647, 1000, 2147483647, 2147483647, 255}, map);
    // A count of 0 draws nothing.
    rasterise_piece({Ladder, 0, 0, 0, 0, 0}, map);  // no units
    EXPECT_EQ(set_cells(map), 0u);
    // Units at x = 400 - 8i for i below 255 include every multiple of 8 from 0 to 312, so the
    // whole of row 40 is walkway.
    rasterise_piece({Walkway, 400, 40, -8, 0, 255}, map);
    for (int x = 0; x < 320; x += 8) EXPECT_EQ(map.cell(x, 40), 1) << x;
}

TEST(Rasterise, ErasersAndPatterns) {
    TerrainMap map;
    // A walkway drawn over a ladder empties the ladder's cells in its holes.
    rasterise_unit(Ladder, 0, 40, 96, map);
    rasterise_unit(Walkway, 0, 40, 100, map);
    // The ladder had 2s on its left rail at columns 40 to 43; the walkway's draw bits overwrite
    // them with 1, and its erase bits empty the holes.
    EXPECT_EQ(cells(map, 40, 100, 8, 4), (Rows{"11111111", "11111111", "11001100", "11001100"}));
    // A ladder drawn over a walkway has no erase mask: the walkway stays
    // between its rails.
    map = {};
    rasterise_unit(Walkway, 0, 44, 100, map);
    rasterise_unit(Ladder, 0, 40, 100, map);
    // Rails at 40 to 43 and 52 to 55 take value 2, and the walkway at 44 to 51 shows between them
    // unchanged.
    EXPECT_EQ(cells(map, 40, 100, 16, 4), (Rows{"2222111111112222", "2222111111112222",
                                                "2222110011002222", "2222110011002222"}));
    // A NoWalkway unit empties whatever lies in its cell.
    rasterise_unit(NoWalkway, 0, 40, 100, map);
    // NoWalkway covers columns 40 to 47, so column 48, still part of the walkway at 44, keeps its
    // 1.
    EXPECT_EQ(cells(map, 40, 100, 8, 6), Rows(6, "00000000"));
    EXPECT_EQ(map.cell(48, 100), 1);
    // A bomb draws its ring and empties the rest of its cell.
    map = {};
    rasterise_unit(Walkway, 0, 8, 8, map);
    rasterise_unit(Bomb, 0, 8, 8, map);
    // Between them the bomb's draw and erase masks cover its whole 8 by 6 cell, so no walkway cell
    // survives under it.
    EXPECT_EQ(cells(map, 8, 8, 8, 6),
              (Rows{"00333300", "00333300", "33000033", "33000033", "00333300", "00333300"}));
    // A treasure draws bomb cells and empties its own holes; NoTreasure takes
    // the whole of it.
    map = {};
    // Four walkways make rows 8 to 13 solid from x 0 to 31. Treasure picture 4 at y 5 covers rows
    // 5 to 12, so rows 7 to 9 here are its rows 2 to 4.
    for (int x = 0; x < 32; x += 8) rasterise_unit(Walkway, 0, x, 8, map);
    rasterise_unit(Treasure, 4, 0, 5, map);
    // In row 8, picture row 3 erases columns 8 to 23, draws 3 at 6 to 7 and 24 to 25, and leaves
    // the walkway at 0 to 5 and 26 to 31.
    EXPECT_EQ(cells(map, 0, 7, 32, 3),
              (Rows{"00000000333333333333333300000000", "11111133000000000000000033111111",
                    "11113333333333333333333333331111"}));
    rasterise_unit(NoTreasure, 0, 0, 5, map);
    // NoTreasure clears rows 5 to 12, and row 13, the walkways' last row, lies below it and
    // survives.
    EXPECT_EQ(cells(map, 0, 5, 32, 8)[3], std::string(32, '0'));
    EXPECT_EQ(cells(map, 0, 13, 8, 1)[0], "11111111");
    // Burn bites its flame out of a walkway.
    map = {};
    rasterise_unit(Walkway, 0, 0, 20, map);
    rasterise_unit(Walkway, 0, 8, 20, map);
    rasterise_unit(Burn, 0, 0, 20, map);
    // Burn has no erase mask and value 0, so its draw bits empty cells. Its row 2
    // "..##..####..##.." over the walkways' row 2 "1100110011001100" leaves "1100110000000000".
    // Rows 24 and 25 lie below its four rows.
    EXPECT_EQ(cells(map, 0, 20, 16, 6),
              (Rows{"0000000000000000", "1111000000001111", "1100110000000000", "0000110000001100",
                    "1111111111111111", "1111111111111111"}));
}

// A level of two walkways, a ladder and three bombs, one of them hidden and
// one a prize.
CompiledLevel edit_level() {
    // Bombs take a place, a list of change pieces drawn when the bomb goes, and optionally a
    // prize; hidden holds one flag per bomb by index.
    CompiledLevel level;
    level.def.pieces = {
        {Walkway, 8, 176, 8, 0, 38}, {Walkway, 8, 136, 8, 0, 12}, {Ladder, 40, 128, 0, 8, 6}};
    level.def.bombs = {
        {100, 170, {{NoWalkway, 8, 136, 8, 0, 2}, {Bomb, 200, 170, 0, 0, 1}}},
        {200, 170},
        {60, 130, {{NoTreasure, 200, 100, 0, 0, 1}}, bomb::Prize{500}},
    };
    level.hidden = {false, true, false};
    // A treasure with picture 5 at the place that bomb 2's NoTreasure change clears.
    level.def.pieces.push_back({Treasure, 200, 100, 0, 0, 1, 5});
    return level;
}

TEST(BuildTerrain, PiecesThenBombsThenEdits) {
    const CompiledLevel level = edit_level();
    const TerrainMap map = build_terrain(level, {});
    EXPECT_EQ(map.cell(8, 176), 1);
    EXPECT_EQ(map.cell(8, 136), 1);
    EXPECT_EQ(map.cell(40, 136), 2);  // the ladder is drawn after the walkway at 136
    // The ladder has no erase mask, so the walkway stays between its rails.
    EXPECT_EQ(map.cell(44, 136), 1);
    // Column 102 is in the drawn ring of the bomb at 100.
    EXPECT_EQ(map.cell(102, 170), 3);  // a bomb
    EXPECT_EQ(map.cell(202, 170), 0);  // hidden
    EXPECT_EQ(map.cell(62, 130), 0);   // a prize is never drawn
    EXPECT_EQ(map.cell(210, 101), 3);  // its treasure is
    // With running bombs no bomb is drawn until one settles.
    CompiledLevel running = level;
    // With running bombs set, none of the bombs is drawn when the terrain is built.
    running.def.running_bombs = RunningBombs{1, 1, 8};
    EXPECT_EQ(build_terrain(running, {}).cell(102, 170), 0);
    // A ShowBomb in the edit log draws that bomb anyway.
    EXPECT_EQ(build_terrain(running, std::vector<TerrainEdit>{ShowBomb{0}}).cell(102, 170), 3);
}

TEST(BuildTerrain, EveryEdit) {
    const CompiledLevel level = edit_level();
    const TerrainMap start = build_terrain(level, {});

    // HideBomb: the bomb's cell is emptied, its changes drawn in order.
    TerrainMap map = start;
    // Bomb 0 at (100,170) is cleared; then its changes are drawn. Two NoWalkway units at x 8 and
    // 16 clear x 8 to 23 on rows 136 to 141, and a Bomb draws at bomb 1's hidden place.
    apply_edit(level, HideBomb{0}, map);
    EXPECT_EQ(cells(map, 100, 170, 8, 6), Rows(6, "00000000"));
    // Row 176 is the lower walkway, below the bomb's six rows 170 to 175, so it survives.
    EXPECT_EQ(map.cell(100, 176), 1);
    EXPECT_EQ(map.cell(8, 136), 0);
    EXPECT_EQ(map.cell(23, 141), 0);
    EXPECT_EQ(map.cell(24, 136), 1);
    EXPECT_EQ(map.cell(202, 170), 3);  // the hidden bomb it reveals

    // ShowBomb draws the bomb at its place.
    map = start;
    apply_edit(level, ShowBomb{1}, map);
    EXPECT_EQ(map.cell(202, 170), 3);
    // Bomb row 0 "..####.." erases its first two columns, so x 200 reads empty.
    EXPECT_EQ(map.cell(200, 170), 0);

    // PieceEdit draws or erases any piece.
    map = start;
    // Three NoWalkway units from x 8 in steps of 8 clear x 8 to 31 of that walkway.
    apply_edit(level, PieceEdit{{NoWalkway, 8, 176, 8, 0, 3}}, map);
    EXPECT_EQ(map.cell(8, 176), 0);
    EXPECT_EQ(map.cell(31, 176), 0);
    EXPECT_EQ(map.cell(32, 176), 1);

    // BurnMark bites the level's burn mark; the default is Burn.
    map = start;
    // The Burn mask's top-left lands on the mark: its row 0 is all set, so (100,176) empties; row
    // 1 "....####..." keeps column 0 and clears column 4.
    apply_edit(level, BurnMark{{100, 176}}, map);
    EXPECT_EQ(map.cell(100, 176), 0);
    EXPECT_EQ(map.cell(100, 177), 1);
    EXPECT_EQ(map.cell(104, 177), 0);
    CompiledLevel flame = level;
    // Only burn_kind is changed after hot_work_burning() fills in the burning settings.
    flame.def.burning = hot_work_burning();
    flame.def.burning->burn_kind = Treasure;
    map = start;
    apply_edit(flame, BurnMark{{100, 150}}, map);
    EXPECT_EQ(map.cell(104, 150), 3);  // treasure picture 0, the flame
    // Nothing at all for a negative x.
    map = start;
    // A Burn at x = -1 would clip and clear x 8 to 14 of the lower walkway, so the unchanged map
    // shows that the whole edit is dropped.
    apply_edit(level, BurnMark{{-1, 176}}, map);
    EXPECT_EQ(map, start);

    // Edits naming bombs the level hasn't change nothing.
    map = start;
    apply_edit(level, HideBomb{3}, map);
    // The level has three bombs; index 3, and one near the top of the 32-bit range, are both
    // ignored.
    apply_edit(level, ShowBomb{4000000000u}, map);
    EXPECT_EQ(map, start);
}

TEST(BuildTerrain, RebuildDrawsADefusalsChangesAtOnce) {
    const CompiledLevel level = edit_level();
    // During play the cell is erased and the changes arrive unit by unit.
    TerrainMap played = build_terrain(level, {});
    // In play the bomb's cell is erased, then each change piece arrives one unit at a time.
    rasterise_unit(NoWalkway, 0, 100, 170, played);
    for (const Piece& piece : level.def.bombs[0].changes) {
        for (int i = 0; i < piece.count; ++i) {
            rasterise_unit(piece.kind, piece.picture, piece.x + i * piece.dx,
                           piece.y + i * piece.dy, played);
        }
    }
    Terrain terrain;
    // Filling the map with 3s shows that rebuild starts from an empty map instead of drawing over
    // what was there.
    terrain.map.cells.assign(TERRAIN_CELLS, 3);
    const std::vector<TerrainEdit> log = {HideBomb{0}, PieceEdit{{Walkway, 8, 8, 8, 0, 2}}};
    // rebuild rebuilds the map from the level plus the log and also stores the log in terrain.log.
    rebuild(terrain, level, log);
    // A PieceEdit draws exactly what rasterise_piece draws for the same piece.
    rasterise_piece({Walkway, 8, 8, 8, 0, 2}, played);
    EXPECT_EQ(terrain.map, played);
    EXPECT_EQ(terrain.log, log);
    EXPECT_EQ(terrain.map, build_terrain(level, log));
}

TEST(BuildTerrain, HandMadeLevelsWithShortListsAreSafe) {
    CompiledLevel level = edit_level();
    // Bombs past the end of hidden count as shown, so bomb 1 is drawn here.
    level.hidden.clear();  // every bomb counts as shown
    const TerrainMap map = build_terrain(level, {});
    EXPECT_EQ(map.cell(202, 170), 3);
}

TEST(TerrainMap, ReadingOutsideThePlayAreaFindsNothing) {
    TerrainMap map;
    map.cells.assign(TERRAIN_CELLS, 2);
    // 320 columns by 184 rows, matching the edges read below.
    EXPECT_EQ(map.cells.size(), 58880u);
    EXPECT_EQ(map.cell_or_empty(0, 0), 2);
    EXPECT_EQ(map.cell_or_empty(319, 183), 2);
    // 2^40 has zero low 32 bits, so a read that truncated the coordinate would land on column 0,
    // which holds 2, instead of reading empty.
    for (auto [x, y] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {-1, 0}, {320, 0}, {0, -1}, {0, 184}, {1LL << 40, 5}}) {
        EXPECT_EQ(map.cell_or_empty(x, y), 0);
    }
}

// Every unit and treasure side by side, to look at.
TEST(UnitMaskPictures, EveryUnit) {
    // Paints the terrain into a Vic screen and saves it with save_picture; nothing is compared.
    Font font;
    Vic vic(font);
    vic.clear(colour::DarkGray, colour::Black);
    TerrainMap map;
    int drawn = 0;
    int erased = 0;
    for (std::uint8_t k = 0; k < PIECE_KIND_COUNT; ++k) {
        const PieceKind kind = static_cast<PieceKind>(k);
        if (kind == Treasure) continue;
        // Units that draw a value sit in a row at y 16, 48 pixels apart.
        if (unit_value(kind) != 0) {
            rasterise_unit(kind, 0, 8 + 48 * drawn++, 16, map);
            continue;
        }
        // Erasers show as holes bitten out of a block of walkways.
        const int x = 8 + 56 * erased++;
        for (int dx = 0; dx < 48; dx += 8) {
            // A block six walkways wide and two high, 48 by 12, with the eraser set 4 right and 2
            // down so the block's edges show around it.
            for (int dy = 0; dy < 12; dy += 6) rasterise_unit(Walkway, 0, x + dx, 36 + dy, map);
        }
        rasterise_unit(kind, 0, x + 4, 38, map);
    }
    for (std::uint8_t n = 0; n < TREASURE_PICTURES; ++n)
        rasterise_unit(Treasure, n, 8 + 38 * n, 60, map);
    // Cell values 0 to 3 index this palette directly.
    const std::uint8_t colours[4] = {colour::Black, colour::Green, colour::Blue, colour::Orange};
    for (int py = 0; py < TERRAIN_HEIGHT; ++py) {
        for (int px = 0; px < TERRAIN_WIDTH; ++px) vic.pixel(px, py) = colours[map.cell(px, py)];
    }
    testing::save_picture("unit_masks", vic);
}

}  // namespace
}  // namespace zipfoot
