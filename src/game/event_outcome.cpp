// The table of play events: their points and sound effects.
#include "game/event_outcome.h"

#include <array>

#include "sound/effects.h"

namespace zipfoot {
namespace {

// The points for defusing or catching a running bomb.
constexpr std::uint32_t BOMB_POINTS = 100;
// Marks an event with no sound effect.
constexpr int NONE = -1;

// The sound effect of each event: one row per event, in the events' order.
// A row missing or out of place fails the check below.
struct EffectRow {
    EventCode event;
    int effect;  // or NONE
};
// Indexed directly by event code, so row i must hold the event whose code is i.
constexpr std::array<EffectRow, EVENT_CODE_COUNT> EFFECT_OF = {{
    {EventCode::BombDefused, effect::BombDefused},
    {EventCode::Jump, effect::Jump},
    {EventCode::Land, NONE},
    {EventCode::HeroDies, NONE},
    {EventCode::DeathTumble, effect::DeathTumble},
    {EventCode::LevelWon, NONE},
    {EventCode::Step, effect::Step},
    {EventCode::ClimbStep, effect::Step},
    {EventCode::StartFall, NONE},
    {EventCode::DartAppears, NONE},
    {EventCode::BlockEvent, NONE},
    {EventCode::DartLaunched, effect::DartLaunched},
    {EventCode::DeathBounce, effect::DeathBounce},
    {EventCode::DeathOver, NONE},  // the death tune
    {EventCode::RobotWalks, effect::RobotWalks},
    {EventCode::RobotStep, effect::RobotStep},
    {EventCode::BarrelThrown, effect::BarrelThrown},
    {EventCode::HuntTurn, effect::HuntTurn},  // at the event's pitch
    {EventCode::FallingBomb, NONE},           // the whistle again
    {EventCode::FallingBombBursts, effect::Burst},
    {EventCode::BatTurns, effect::BatTurns},
    {EventCode::BirdFlap, effect::BirdFlap},
    {EventCode::BirdSwoop, effect::BirdSwoop},
    {EventCode::GunFires, effect::GunFires},
    {EventCode::SaucerShot, NONE},   // points
    {EventCode::SaucerFalls, NONE},  // the whistle again
    {EventCode::BonusPoints, NONE},  // points
    {EventCode::PiecePlaced, effect::PiecePlaced},
    {EventCode::PieceDropped, effect::PieceDropped},
    {EventCode::FloorBurns, effect::Burst},
    {EventCode::BombLeavesPlace, effect::BombLeavesPlace},
    {EventCode::BombTakesPlace, effect::BombTakesPlace},
    {EventCode::RunningBombCaught, effect::RunningBombCaught},
    {EventCode::HailBounce, effect::HailBounce},
    {EventCode::SpearThrown, effect::SpearThrown},
    {EventCode::DragonHit, effect::DragonHit},
    {EventCode::SparkTick, effect::SparkTick},
    {EventCode::GunmanFires, effect::GunmanFires},
    {EventCode::GunmanHit, effect::GunmanHit},
    {EventCode::BonusRoundStarts, effect::BonusRoundStarts},
}};

// Evaluated at compile time: each row's event code is compared with its position in the table.
constexpr bool rows_in_event_order() {
    for (std::size_t i = 0; i < EFFECT_OF.size(); ++i) {
        if (static_cast<std::size_t>(EFFECT_OF[i].event) != i) return false;
    }
    return true;
}
static_assert(rows_in_event_order(), "EFFECT_OF needs one row per event, in order");

std::uint32_t points_of(const PlayEvent& event, const PlayState& play) {
    switch (event.code()) {
        case EventCode::BombDefused:
        case EventCode::RunningBombCaught: return BOMB_POINTS;
        // Saucer and foe points come from the level in play, and count 0 when the level gives
        // none.
        case EventCode::SaucerShot: return saucer_points(play).value_or(0);
        // The bomb's own 100 come with its BombDefused.
        case EventCode::BonusPoints:
            // The word minus the bomb's 100: a word of 500 gives 400. Words below 100 give 0
            // instead of wrapping around in unsigned arithmetic.
            return event.word() >= BOMB_POINTS ? event.word() - BOMB_POINTS : 0;
        case EventCode::DragonHit:
        case EventCode::GunmanHit: return foe_points(play).value_or(0);
        default: return 0;
    }
}

}  // namespace

EventOutcome event_outcome(const PlayEvent& event, const PlayState& play) {
    EventOutcome outcome;
    outcome.points = points_of(event, play);
    const auto code = static_cast<std::size_t>(event.code());
    // Codes beyond the table, and rows marked NONE, leave the effect empty.
    if (code < EFFECT_OF.size() && EFFECT_OF[code].effect != NONE) {
        outcome.effect = EFFECT_OF[code].effect;
    }
    // FallingBomb and SaucerFalls have no effect row; the whistle restarts for them instead.
    outcome.restart_whistle =
        event.code() == EventCode::FallingBomb || event.code() == EventCode::SaucerFalls;
    outcome.death_tune = event.code() == EventCode::DeathOver;
    return outcome;
}

}  // namespace zipfoot
