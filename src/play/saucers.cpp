// Saucers: new, flying, falling, and shot down.
#include "play/saucers.h"

#include <array>

#include "art/sprite_art.h"
#include "base/random.h"
#include "play/play_state.h"
#include "play/sprite_point.h"
#include "play/weapons.h"

namespace zipfoot {
namespace {

// State 0 is New; a New saucer is placed and then flies in the same tick, so it never spends a
// tick unplaced.
enum : std::uint8_t { New = 0, Flying = 1, Falling = 2 };

// Saucers enter at this height in sprite coordinates. They are renewed once a move would bring
// them to SAUCER_GONE_Y or lower. Falling saucers drop SAUCER_FALL_STEP each tick.
constexpr std::int32_t SAUCER_START_Y = 38;
constexpr std::int32_t SAUCER_GONE_Y = 220;
constexpr std::int32_t SAUCER_FALL_STEP = 3;

// Down, right, down, left: a saucer never climbs.
constexpr std::array<Point, 4> DRIFTS = {{{0, 2}, {4, 0}, {0, 2}, {-4, 0}}};

// Steps a picture round the group of four that starts at first: with first 16, picture 17 becomes
// 18 and 19 wraps to 16. A picture outside the group is pulled into it.
std::uint8_t cycle(std::uint8_t picture, std::uint8_t first) {
    return static_cast<std::uint8_t>(first + ((picture - first + 1) & 3));
}

// The x is even, from 0 to 510. With no drift the saucer hovers until fly picks one. The colour is
// reset because falling cycles it.
void place_new(Saucer& saucer, std::uint16_t& lfsr, std::uint8_t colour) {
    saucer.x = (lfsr_advance(lfsr) * 2) & 0x1FF;
    saucer.y = SAUCER_START_Y;
    saucer.dx = 0;
    saucer.dy = 0;
    saucer.picture = 16;
    saucer.colour = colour;
    saucer.state = Flying;
}

// A new drift is drawn only when the low six bits of the register's next value are zero. x wraps
// at 512. A move that would reach the gone height renews the saucer instead and leaves y as it
// was.
void fly(Saucer& saucer, std::uint16_t& lfsr) {
    if ((lfsr_advance(lfsr) & 0x3F) == 0) {
        const Point drift = DRIFTS[lfsr_advance(lfsr) & 3];
        saucer.dx = drift.x;
        saucer.dy = drift.y;
    }
    saucer.picture = cycle(saucer.picture, 16);
    saucer.x = (saucer.x + saucer.dx) & 0x1FF;
    if (saucer.y + saucer.dy >= SAUCER_GONE_Y) {
        saucer.state = New;
    } else {
        saucer.y += saucer.dy;
    }
}

// The low three bits pick one of eight pictures: flying pictures 16-19 give 0-3, and falling
// pictures 20-23 give 4-7.
const SpriteImage& saucer_image(const Saucer& saucer) {
    return sprite_catalogue()[sprite::Saucer + (saucer.picture & 7)];
}

// The last flying saucer a shot touches starts falling; the shot is spent.
void shots_hit(PlayState& state, PlayEvents& events) {
    Hazards& h = state.hazards;
    // Saucers are tried from the end of the list. Because of the return after the first hit, at
    // most one saucer falls and one shot is spent per tick.
    for (std::size_t i = h.saucers.size(); i-- > 0;) {
        Saucer& saucer = h.saucers[i];
        if (saucer.state != Flying) continue;
        for (Shot& shot : h.weapon.shots) {
            if (!shot_touches(shot, saucer_image(saucer), saucer.x - SPRITE_DX,
                              saucer.y - SPRITE_DY))
                continue;
            shot.active = false;
            saucer.state = Falling;
            saucer.picture = 20;
            events.push(EventCode::SaucerShot);
            return;
        }
    }
}

}  // namespace

void setup_saucers(PlayState& state) {
    const std::optional<SaucerSet>& set = state.level.def.saucers;
    // With no saucer set the list is empty, so the loop below never reads through the empty
    // optional.
    state.hazards.saucers.assign(set ? set->count : 0, Saucer{});
    for (Saucer& saucer : state.hazards.saucers) saucer.colour = set->colour;
}

void move_saucers(PlayState& state, PlayEvents& events) {
    const std::optional<SaucerSet>& set = state.level.def.saucers;
    if (!set) return;
    bool falling = false;
    bool landed = false;
    for (Saucer& saucer : state.hazards.saucers) {
        if (saucer.state == New) place_new(saucer, state.lfsr, set->colour);
        if (saucer.state == Flying) {
            fly(saucer, state.lfsr);
        } else if (saucer.state == Falling) {
            saucer.picture = cycle(saucer.picture, 20);
            // A falling saucer's colour steps through all sixteen colours, wrapping from 15 to 0.
            saucer.colour = static_cast<std::uint8_t>((saucer.colour + 1) & 0x0F);
            if (saucer.y + SAUCER_FALL_STEP >= SAUCER_GONE_Y) {
                saucer.state = New;
                landed = true;
            } else {
                saucer.y += SAUCER_FALL_STEP;
                // With several saucers falling, the last one in the list sets the whistle height.
                state.whistle_y = saucer.y - 47;
                falling = true;
            }
        }
    }
    // The whistle follows whatever falls, and stops when the last has gone.
    if (falling) {
        state.whistle = true;
        events.push(EventCode::SaucerFalls);
    } else if (landed) {
        // The whistle stops only on a landing with nothing still falling; a tick with neither
        // leaves it as it was.
        state.whistle = false;
    }
    // Hits are tested after moving, so shots meet the saucers' new positions.
    shots_hit(state, events);
}

void fill_saucer_slots(PlayState& state) {
    fill_last_slots(state.slots, state.hazards.saucers, [](const Saucer& s) {
        // The slot is enabled for flying and falling saucers, not for New ones.
        return SpriteSlot{s.x, s.y, s.picture, s.state != New};
    });
}

}  // namespace zipfoot
