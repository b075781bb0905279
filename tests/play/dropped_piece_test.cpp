#include "play/dropped_piece.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/levels.h"
#include "support/play_steps.h"

namespace zipfoot {
namespace {

using testing::NONE;

std::vector<Piece> piece_edits(const PlayState& state) {
    std::vector<Piece> pieces;
    for (const TerrainEdit& edit : state.terrain.log) {
        if (const auto* piece = std::get_if<PieceEdit>(&edit)) pieces.push_back(piece->piece);
    }
    return pieces;
}

// A walkway unit standing at top − 4 over the columns x … x + 7, with the
// walkway under it gone down to the row where the unit it hit ended, and
// nothing left floating above it.
void expect_raised_unit(const TerrainMap& map, std::int32_t x, std::int32_t top) {
    const char* const rows[] = {"########", "########", "##..##..", "##..##..", "########",
                                "########", "........", "........", "........", "........"};
    for (std::int32_t r = 0; r < 10; ++r) {
        for (std::int32_t c = 0; c < 8; ++c) {
            const bool walkway = rows[r][c] == '#';
            EXPECT_EQ(map.cell(x + c, top - 4 + r) == terrain::Surface, walkway)
                << "column " << x + c << ", row " << top - 4 + r;
        }
    }
    for (std::int32_t c = 0; c < 8; ++c) {
        EXPECT_EQ(map.cell(x + c, top - 5), terrain::Empty) << "column " << x + c;
    }
}

TEST(DroppedPiece, ItFallsLandsOnTheWalkwayBelowRaisingAUnitAndDropsOnThrough) {
    std::uint64_t rng = 4;
    PlayState state =
        start_play(testing::family_level(testing::FamilyLevel::DroppedPieces), {}, nullptr, rng);
    state.hero.x = 20;  // well away, on the floor
    PlayEvents events;
    defuse_bomb(state, 4, events);  // the bomb at (128, 58) drops from (128, 70)
    const FallingPiece& piece = state.hazards.dropped;
    ASSERT_TRUE(piece.active);
    EXPECT_EQ(piece.x, 128);
    EXPECT_EQ(piece.y, 70);
    EXPECT_EQ(piece.countdown, 0);

    std::vector<std::int32_t> heights;
    int dropped = 0;
    std::vector<Piece> landing;
    for (int frame = 0; frame < 60 && piece.active; ++frame) {
        events = step(state, NONE, true, rng);
        heights.push_back(piece.y);
        dropped += static_cast<int>(events.count(EventCode::PieceDropped));
        if (landing.empty() && !piece_edits(state).empty()) landing = piece_edits(state);
    }
    EXPECT_FALSE(piece.active);
    // Three pixels a tick to 115, where it meets the walkway at 120; then on
    // from 12 lower, through the floor's top rows without landing again.
    EXPECT_EQ(heights[14], 115);
    EXPECT_EQ(heights[15], 127);
    EXPECT_EQ(heights[16], 130);
    EXPECT_EQ(heights.back(), 178);
    EXPECT_EQ(dropped, 3);  // the landing and two touches of the floor
    ASSERT_EQ(landing.size(), 2u);
    // On the walkway's top: its unit goes and stands again 4 pixels higher.
    EXPECT_EQ(landing[0], (Piece{.kind = PieceKind::NoWalkway, .x = 128, .y = 120}));
    EXPECT_EQ(landing[1], (Piece{.kind = PieceKind::Walkway, .x = 128, .y = 116}));
    expect_raised_unit(state.terrain.map, 128, 120);
    // The log rebuilds the same floor.
    EXPECT_EQ(build_terrain(state.level, state.terrain.log), state.terrain.map);
}

// Wherever its fall started, the piece lands on the walkway's top: the
// walkway keeps no rows of the unit it hit, and one whole unit stands 4
// pixels higher.
TEST(DroppedPiece, ItRaisesOneCleanUnitWhateverHeightItFellFrom) {
    for (const std::int32_t from : {70, 71, 72, 73, 92, 100}) {
        SCOPED_TRACE(::testing::Message() << "dropped from y " << from);
        std::uint64_t rng = 4;
        PlayState state = start_play(testing::family_level(testing::FamilyLevel::DroppedPieces), {},
                                     nullptr, rng);
        state.hero.x = 20;
        drop_piece(state, {160, from});  // over the walkway at y 120
        for (int frame = 0; frame < 60 && piece_edits(state).empty(); ++frame) {
            step(state, NONE, true, rng);
        }
        const std::vector<Piece> landing = piece_edits(state);
        ASSERT_EQ(landing.size(), 2u);
        EXPECT_EQ(landing[0], (Piece{.kind = PieceKind::NoWalkway, .x = 160, .y = 120}));
        EXPECT_EQ(landing[1], (Piece{.kind = PieceKind::Walkway, .x = 160, .y = 116}));
        expect_raised_unit(state.terrain.map, 160, 120);
    }
}

// HARD HAT's decks, every bomb's unit sent down as play sends it: each
// landing raises one clean unit on the walkway it meets.
TEST(DroppedPiece, OnHardHatEveryLandingRaisesACleanUnit) {
    const CompiledLevel& level = testing::builtin_level("HARD HAT");
    int landings = 0;
    for (std::size_t bomb = 0; bomb < level.def.bombs.size(); ++bomb) {
        SCOPED_TRACE(::testing::Message() << "bomb " << bomb);
        std::uint64_t rng = 4;
        PlayState state = start_play(level, {}, nullptr, rng);
        set_god_mode(state, true);
        PlayEvents events;
        defuse_bomb(state, bomb, events);
        const TerrainMap before = build_terrain(level, {});
        for (int frame = 0; frame < 200 && state.hazards.dropped.active; ++frame) {
            step(state, NONE, true, rng);
        }
        const std::vector<Piece> pieces = piece_edits(state);
        ASSERT_EQ(pieces.size() % 2, 0u);
        for (std::size_t i = 0; i < pieces.size(); i += 2) {
            const std::int32_t top = pieces[i].y;
            EXPECT_EQ(pieces[i], (Piece{.kind = PieceKind::NoWalkway, .x = pieces[i].x, .y = top}));
            EXPECT_EQ(pieces[i + 1],
                      (Piece{.kind = PieceKind::Walkway, .x = pieces[i].x, .y = top - 4}));
            // It met a walkway's top row, with nothing above it.
            EXPECT_EQ(before.cell(pieces[i].x, top), terrain::Surface);
            EXPECT_EQ(before.cell(pieces[i].x, top - 1), terrain::Empty);
            expect_raised_unit(state.terrain.map, pieces[i].x, top);
            ++landings;
        }
    }
    EXPECT_GE(landings, static_cast<int>(level.def.bombs.size()));  // each lands somewhere
}

TEST(DroppedPiece, ItFallsOnlyOnTicksAndKillsAHeroUnderIt) {
    std::uint64_t rng = 4;
    PlayState state =
        start_play(testing::family_level(testing::FamilyLevel::DroppedPieces), {}, nullptr, rng);
    PlayEvents events;
    drop_piece(state, {152, 130});
    step(state, NONE, false, rng);
    EXPECT_EQ(state.hazards.dropped.y, 130);
    // The hero stands at x 156 on the floor, right under it.
    bool died = false;
    for (int frame = 0; frame < 20 && !died; ++frame) {
        died = step(state, NONE, true, rng).contains(EventCode::HeroDies);
    }
    EXPECT_TRUE(died);
}

}  // namespace
}  // namespace zipfoot
