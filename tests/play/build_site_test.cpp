#include "play/build_site.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/family_levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState started() {
    std::uint64_t seed = 71;
    return testing::start_family(Family::BuildSite, seed);
}

TEST(BuildSite, ACarriedPieceIsPutDownWhereTheHeroStandsAtTheNextPlace) {
    PlayState state = started();
    PlayEvents events;
    defuse_bomb(state, 0, events);  // it gives a piece
    EXPECT_TRUE(state.carrying);
    // Not yet at the site.
    update_build_site(state, events);
    EXPECT_TRUE(state.carrying);
    EXPECT_EQ(state.hazards.pieces_placed, 0);
    const std::size_t logged = state.terrain.log.size();
    // The site: the hero at (244, 164), the first ladder unit at (240, 168).
    state.hero.x = 244;
    state.hero.y = 164;
    update_build_site(state, events);
    EXPECT_EQ(events.count(EventCode::PiecePlaced), 1u);
    EXPECT_FALSE(state.carrying);
    EXPECT_EQ(state.hazards.pieces_placed, 1);
    ASSERT_EQ(state.terrain.log.size(), logged + 1);
    const auto* edit = std::get_if<PieceEdit>(&state.terrain.log.back());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->piece, (Piece{PieceKind::Ladder, 240, 168, 0, 0, 1}));
    EXPECT_EQ(state.terrain.map.cell(240, 168), terrain::Climb);
    // The next piece goes 8 higher, with the hero 8 higher.
    defuse_bomb(state, 1, events);
    update_build_site(state, events);
    EXPECT_TRUE(state.carrying);
    state.hero.y = 156;
    update_build_site(state, events);
    EXPECT_EQ(state.hazards.pieces_placed, 2);
    EXPECT_EQ(state.terrain.map.cell(240, 160), terrain::Climb);
    // What a lost life keeps: the log draws the pieces, the count goes on.
    const PlaySnapshot saved = snapshot_of(state);
    std::uint64_t rng = 1;
    const PlayState again = start_play(state.level, {}, &saved, rng);
    EXPECT_EQ(again.hazards.pieces_placed, 2);
    EXPECT_EQ(again.terrain.map.cell(240, 160), terrain::Climb);
}

TEST(BuildSite, ADyingHeroDropsWhatHeCarries) {
    PlayState state = started();
    PlayEvents events;
    defuse_bomb(state, 0, events);
    state.hero.x = 244;
    state.hero.y = 164;
    kill_hero(state.hero, events);
    update_build_site(state, events);
    EXPECT_FALSE(state.carrying);
    EXPECT_EQ(state.hazards.pieces_placed, 0);
    EXPECT_EQ(events.count(EventCode::PiecePlaced), 0u);
}

}  // namespace
}  // namespace zipfoot
