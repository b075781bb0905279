// The circling bonus box and the start of the bonus round.
#include "play/bonus_round.h"

#include <variant>

#include "art/sprite_art.h"
#include "level/compile.h"
#include "play/movers.h"
#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

// Gives null both when the level has no link and when the link has no round, so every function
// below treats a link without a round as no link at all.
const BonusRoundLink* leading_link(const PlayState& state) {
    const std::optional<BonusRoundLink>& link = state.level.def.bonus_round;
    return link && link->round != nullptr ? &*link : nullptr;
}

}  // namespace

// The box and its colour are reset before the link is checked, so a level without a bonus-round
// link keeps no box from an earlier level. The box is stored with SPRITE_DX and SPRITE_DY added to
// the link's start point; the touch test subtracts them again.
void setup_bonus_box(PlayState& state) {
    Hazards& h = state.hazards;
    h.bonus_box.box.reset();
    h.bonus_box.colour = BOX_COLOUR;
    const BonusRoundLink* link = leading_link(state);
    if (!link) return;
    Mover box;
    box.x = link->box_start.x + SPRITE_DX;
    box.y = link->box_start.y + SPRITE_DY;
    h.bonus_box.box = box;
}

void move_bonus_box(PlayState& state) {
    const BonusRoundLink* link = leading_link(state);
    if (!link || !state.hazards.bonus_box.box) return;
    // The box's round reaches the right of the field: x keeps all 9 bits.
    follow_legs(*state.hazards.bonus_box.box, link->box_path, 0x1FF, 0xFF);
}

// The box must exist as well as the link. For example, with a threshold of 2, three bombs left
// keeps it shut and two opens it.
bool bonus_box_open(const PlayState& state) {
    const BonusRoundLink* link = leading_link(state);
    return link && state.hazards.bonus_box.box && bombs_left(state) <= link->threshold;
}

// Only ever turns the box lit; nothing here turns it back, so it stays lit until setup_bonus_box
// resets the colour.
void light_bonus_box(PlayState& state) {
    if (bonus_box_open(state)) state.hazards.bonus_box.colour = BOX_LIT_COLOUR;
}

// False when there is no box, when the hero's shown pose has no code, or when the catalogue has no
// picture for that code.
bool hero_touches_bonus_box(const PlayState& state) {
    const std::optional<Mover>& box = state.hazards.bonus_box.box;
    const std::optional<std::uint8_t> code = shown_pose_code(state.hero);
    if (!box || !code) return false;
    const SpriteCatalogue& art = sprite_catalogue();
    const SpriteImage* hero = art.hero(*code);
    return hero != nullptr &&
           SpriteImage::collides(*hero, hero_drawn_x(state.hero), hero_drawn_y(state.hero),
                                 art[sprite::BonusBox], box->x - SPRITE_DX, box->y - SPRITE_DY);
}

// If the round fails to compile, the level goes on untouched and no event is pushed. The generator
// passed to start_play is a local one whose value is dropped.
void start_bonus_round(PlayState& state, PlayEvents& events) {
    const BonusRoundLink* link = leading_link(state);
    if (!link) return;
    auto compiled = compile(*link->round);
    if (!std::holds_alternative<CompiledLevel>(compiled)) return;
    std::uint64_t unused_rng = 1;
    PlayState round =
        start_play(std::get<CompiledLevel>(std::move(compiled)), {}, nullptr, unused_rng);
    // The level's clocks and generator run on; the darts come when the
    // opening ends.
    round.frame_count = state.frame_count;
    round.slow_count = state.slow_count;
    round.speed_acc = state.speed_acc;
    round.lfsr = state.lfsr;
    round.god_mode = state.god_mode;
    round.darts.darts.clear();
    round.intro = BONUS_ROUND_OPENING;
    round.hero.override_code = 49;
    // The whole state is replaced, so anything not copied above comes from start_play.
    state = std::move(round);
    events.push(EventCode::BonusRoundStarts);
}

void fill_bonus_box_slot(PlayState& state) {
    const BonusRoundLink* link = leading_link(state);
    const std::optional<Mover>& box = state.hazards.bonus_box.box;
    // A slot of 0 or one past the slot table leaves the slots alone. The box's stored position is
    // already in sprite coordinates, so it goes in as it is.
    if (!link || !box || link->box_slot == 0 || link->box_slot >= SPRITE_SLOTS) return;
    state.slots[link->box_slot] = {box->x, box->y, 0, true};
}

}  // namespace zipfoot
