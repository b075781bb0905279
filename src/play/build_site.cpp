// Carrying pieces to the build site.
#include "play/build_site.h"

#include "play/play_state.h"

namespace zipfoot {
namespace {

// How far beside the site's column he may stand, as for catching a ladder.
constexpr std::int32_t BESIDE = 4;
constexpr std::int32_t PIECE_ROWS = 8;

}  // namespace

bool at_build_site(const PlayState& state, const Hero& hero) {
    const std::optional<BuildSite>& site = state.level.def.build_site;
    if (!site || !state.carrying) return false;
    const std::uint8_t n = state.hazards.build_site.pieces_placed;
    if (n >= site->count) return false;
    // At the site's column, with his figure, head to feet, reaching the place
    // of the next piece: walking past the foot of the site or standing on top
    // of what is built, no single pixel has to be found.
    const std::int32_t column = site->hero.x + n * site->step.x;
    const std::int32_t place_y = site->first.y + n * site->step.y;
    if (hero.x - column > BESIDE || column - hero.x > BESIDE) return false;
    const std::int32_t head = hero.y + 2;
    const std::int32_t feet = hero.y + 12;
    return head < place_y + PIECE_ROWS && feet >= place_y;
}

void place_site_piece(PlayState& state) {
    const std::optional<BuildSite>& site = state.level.def.build_site;
    if (!site) return;
    std::uint8_t& placed = state.hazards.build_site.pieces_placed;
    if (placed >= site->count) return;
    const Piece piece{site->kind,
                      site->first.x + placed * site->step.x,
                      site->first.y + placed * site->step.y,
                      0,
                      0,
                      1};
    rasterise_piece(piece, state.terrain.map);
    state.terrain.log.push_back(PieceEdit{piece});
    ++placed;
}

void update_build_site(PlayState& state, PlayEvents& events) {
    const std::optional<BuildSite>& site = state.level.def.build_site;
    if (!site || !state.carrying) return;
    if (hero_dying(state.hero)) {
        state.carrying = false;
        return;
    }
    if (!at_build_site(state, state.hero)) return;
    place_site_piece(state);
    state.carrying = false;
    events.push(EventCode::PiecePlaced);
}

}  // namespace zipfoot
