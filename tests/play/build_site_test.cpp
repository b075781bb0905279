#include "play/build_site.h"

#include <gtest/gtest.h>

#include "play/play_state.h"
#include "support/family_levels.h"
#include "support/levels.h"

namespace zipfoot {
namespace {

using testing::Family;

PlayState site_level() {
    std::uint64_t seed = 71;
    return testing::start_family(Family::BuildSite, seed);
}

TEST(BuildSite, ACarriedPieceIsPutDownWhereTheHeroStandsAtTheNextPlace) {
    PlayState state = site_level();
    PlayEvents events;
    defuse_bomb(state, 0, events);  // it gives a piece
    EXPECT_TRUE(state.carrying);
    // Not yet at the site.
    update_build_site(state, events);
    EXPECT_TRUE(state.carrying);
    EXPECT_EQ(state.hazards.build_site.pieces_placed, 0);
    const std::size_t logged = state.terrain.log.size();
    // The site: the hero at (244, 164), the first ladder unit at (240, 168).
    state.hero.x = 244;
    state.hero.y = 164;
    update_build_site(state, events);
    EXPECT_EQ(events.count(EventCode::PiecePlaced), 1u);
    EXPECT_FALSE(state.carrying);
    EXPECT_EQ(state.hazards.build_site.pieces_placed, 1);
    ASSERT_EQ(state.terrain.log.size(), logged + 1);
    const auto* edit = std::get_if<PieceEdit>(&state.terrain.log.back());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->piece, (Piece{PieceKind::Ladder, 240, 168, 0, 0, 1}));
    EXPECT_EQ(state.terrain.map.cell(240, 168), terrain::Climb);
    // The next piece goes 8 higher, with the hero 8 higher.
    state.hero.x = 200;
    defuse_bomb(state, 1, events);
    update_build_site(state, events);
    EXPECT_TRUE(state.carrying);
    state.hero.x = 244;
    state.hero.y = 156;
    update_build_site(state, events);
    EXPECT_EQ(state.hazards.build_site.pieces_placed, 2);
    EXPECT_EQ(state.terrain.map.cell(240, 160), terrain::Climb);
    // What a lost life keeps: the log draws the pieces, the count goes on.
    const PlaySnapshot saved = snapshot_of(state);
    std::uint64_t rng = 1;
    const PlayState again = start_play(state.level, {}, &saved, rng);
    EXPECT_EQ(again.hazards.build_site.pieces_placed, 2);
    EXPECT_EQ(again.terrain.map.cell(240, 160), terrain::Climb);
}

TEST(BuildSite, ADyingHeroDropsWhatHeCarries) {
    PlayState state = site_level();
    PlayEvents events;
    defuse_bomb(state, 0, events);
    state.hero.x = 244;
    state.hero.y = 164;
    kill_hero(state.hero, events);
    update_build_site(state, events);
    EXPECT_FALSE(state.carrying);
    EXPECT_EQ(state.hazards.build_site.pieces_placed, 0);
    EXPECT_EQ(events.count(EventCode::PiecePlaced), 0u);
}

TEST(BuildSite, APieceIsPutDownWhereverHisFigureReachesTheNextPlaceAtTheSitesColumn) {
    struct Case {
        const char* what;
        Point hero;
        bool placed;
    };
    // The first place: the ladder unit at (240, 168) on the floor, the site's
    // column 244.
    const Case cases[] = {
        {"standing on the floor at the column", {244, 164}, true},
        {"4 pixels beside it", {240, 164}, true},
        {"8 pixels beside it", {236, 164}, false},
        {"his head at the unit's lowest row", {244, 173}, true},
        {"his feet on the unit's top row", {244, 156}, true},
        {"his feet above it", {244, 155}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayState state = site_level();
        PlayEvents events;
        defuse_bomb(state, 0, events);
        state.hero.x = c.hero.x;
        state.hero.y = c.hero.y;
        update_build_site(state, events);
        EXPECT_EQ(state.hazards.build_site.pieces_placed, c.placed ? 1 : 0);
        EXPECT_EQ(state.carrying, !c.placed);
    }
}

// HOD CARRIER at the default speed: each piece is carried to the site along
// the walkway at y 80 and put down by walking to the site's column and
// climbing what is built; at the end the ladder leads to the top walkway.
TEST(BuildSite, OnHodCarrierEveryPieceIsPlacedByWalkingAndClimbing) {
    std::uint64_t rng = 8;
    PlayState state = start_play(testing::builtin_level("HOD CARRIER"), {}, nullptr, rng);
    set_god_mode(state, true);
    const BuildSite& site = *state.level.def.build_site;
    ASSERT_EQ(site.count, 8);
    auto tick = [&](Controls keys) {
        PlayEvents events;
        while (true) {
            const bool ticked = next_step_flag(state, 30);
            for (const PlayEvent& e : step(state, keys, ticked, rng)) events.push(e);
            if (ticked) return events;
        }
    };
    for (std::uint8_t n = 0; n < site.count; ++n) {
        SCOPED_TRACE(::testing::Message() << "piece " << int{n});
        // He comes along the walkway with a piece from a bomb.
        state.carrying = true;
        state.hero = hero_at_start(state.level);
        state.hero.x = 136;
        state.hero.y = 68;
        bool placed = false;
        for (int t = 0; t < 60 && !placed; ++t) {
            const Controls keys =
                state.hero.x < 156 ? Controls{.right = true} : Controls{.up = true};
            placed = tick(keys).contains(EventCode::PiecePlaced);
        }
        ASSERT_TRUE(placed);
        EXPECT_EQ(state.hazards.build_site.pieces_placed, n + 1);
        EXPECT_FALSE(hero_dying(state));
    }
    // Up the finished ladder on to the top walkway.
    for (int t = 0; t < 60 && state.hero.y > 12; ++t) tick({.up = true});
    for (int t = 0; t < 3; ++t) tick({});
    EXPECT_EQ(state.hero.y, 12);
    EXPECT_EQ(state.hero.state, HeroState::Standing);
    EXPECT_FALSE(hero_dying(state));
}

}  // namespace
}  // namespace zipfoot
