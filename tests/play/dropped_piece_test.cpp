#include "play/dropped_piece.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

constexpr Controls NONE{};

std::vector<Piece> piece_edits(const PlayState& state) {
    std::vector<Piece> pieces;
    for (const TerrainEdit& edit : state.terrain.log) {
        if (const auto* piece = std::get_if<PieceEdit>(&edit)) pieces.push_back(piece->piece);
    }
    return pieces;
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
    EXPECT_EQ(landing[0], (Piece{.kind = PieceKind::NoWalkway, .x = 128, .y = 115}));
    EXPECT_EQ(landing[1], (Piece{.kind = PieceKind::Walkway, .x = 128, .y = 111}));

    // The raised unit stands, the walkway under it has a gap, and the log
    // rebuilds the same floor.
    const TerrainMap& map = state.terrain.map;
    EXPECT_EQ(map.cell(130, 111), terrain::Surface);
    EXPECT_EQ(map.cell(130, 118), terrain::Empty);
    EXPECT_EQ(map.cell(130, 121), terrain::Surface);
    EXPECT_EQ(build_terrain(state.level, state.terrain.log), map);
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
