// Carrying pieces to the build site.
#include "play/build_site.h"

#include "play/play_state.h"

namespace zipfoot {

void place_site_piece(PlayState& state) {
    const std::optional<BuildSite>& site = state.level.def.build_site;
    if (!site) return;
    std::uint8_t& placed = state.hazards.pieces_placed;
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
    const std::uint8_t n = state.hazards.pieces_placed;
    if (n >= site->count) return;
    const Point at{site->hero.x + n * site->step.x, site->hero.y + n * site->step.y};
    if (state.hero.x != at.x || state.hero.y != at.y) return;
    place_site_piece(state);
    state.carrying = false;
    events.push(EventCode::PiecePlaced);
}

}  // namespace zipfoot
