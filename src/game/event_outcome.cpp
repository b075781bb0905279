// The table of play events: their points and sound effects.
#include "game/event_outcome.h"

#include <array>

#include "sound/effects.h"

namespace zipfoot {
namespace {

constexpr std::uint32_t BOMB_POINTS = 100;
constexpr int NONE = -1;

// The sound effect of each event, by event number.
constexpr std::array<int, 40> EFFECT_OF = {
    effect::BombDefused,        // 0 BombDefused
    effect::Jump,               // 1 Jump
    NONE,                       // 2 Land
    NONE,                       // 3 HeroDies
    effect::DeathTumble,        // 4 DeathTumble
    NONE,                       // 5 LevelWon
    effect::Step,               // 6 Step
    effect::Step,               // 7 ClimbStep
    NONE,                       // 8 StartFall
    NONE,                       // 9 DartAppears
    NONE,                       // 10 BlockEvent
    effect::DartLaunched,       // 11 DartLaunched
    effect::DeathBounce,        // 12 DeathBounce
    NONE,                       // 13 DeathOver: the death tune
    effect::RobotWalks,         // 14 RobotWalks
    effect::RobotStep,          // 15 RobotStep
    effect::BarrelThrown,       // 16 BarrelThrown
    effect::HuntTurn,           // 17 HuntTurn, at the event's pitch
    NONE,                       // 18 FallingBomb: the whistle again
    effect::Burst,              // 19 FallingBombBursts
    effect::BatTurns,           // 20 BatTurns
    effect::BirdFlap,           // 21 BirdFlap
    effect::BirdSwoop,          // 22 BirdSwoop
    effect::GunFires,           // 23 GunFires
    NONE,                       // 24 SaucerShot: points
    NONE,                       // 25 SaucerFalls: the whistle again
    NONE,                       // 26 BonusPoints: points
    effect::PiecePlaced,        // 27 PiecePlaced
    effect::PieceDropped,       // 28 PieceDropped
    effect::Burst,              // 29 FloorBurns
    effect::BombLeavesPlace,    // 30 BombLeavesPlace
    effect::BombTakesPlace,     // 31 BombTakesPlace
    effect::RunningBombCaught,  // 32 RunningBombCaught
    effect::HailBounce,         // 33 HailBounce
    effect::SpearThrown,        // 34 SpearThrown
    effect::DragonHit,          // 35 DragonHit
    effect::SparkTick,          // 36 SparkTick
    effect::GunmanFires,        // 37 GunmanFires
    effect::GunmanHit,          // 38 GunmanHit
    effect::BonusRoundStarts,   // 39 BonusRoundStarts
};

std::uint32_t points_of(const PlayEvent& event, const PlayState& play) {
    switch (event.code()) {
        case EventCode::BombDefused:
        case EventCode::RunningBombCaught: return BOMB_POINTS;
        case EventCode::SaucerShot: return saucer_points(play).value_or(0);
        // The bomb's own 100 come with its BombDefused.
        case EventCode::BonusPoints:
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
    if (code < EFFECT_OF.size() && EFFECT_OF[code] != NONE) outcome.effect = EFFECT_OF[code];
    outcome.restart_whistle =
        event.code() == EventCode::FallingBomb || event.code() == EventCode::SaucerFalls;
    outcome.death_tune = event.code() == EventCode::DeathOver;
    return outcome;
}

}  // namespace zipfoot
