// The set-ups the screenshot run puts a game into: a one-player game started
// at any level, the end-of-game screens, and the situations that show each
// special feature of a level.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/game.h"

namespace zipfoot {

// One player on the full climb of the built-in levels, playing level list
// entry k at once. Levels with running bombs always get the same places.
// False, and nothing changed, when the list has no such entry.
bool start_shot_game(Game& game, std::size_t entry);

// The game-over screen, a game having been started at the first entry.
void set_up_game_over(Game& game);
// The mission-completed screen, mid-count, after the level with the bonus
// round.
void set_up_mission_completed(Game& game);

enum class Situation : std::uint8_t {
    Falling,
    Darts,
    Bats,
    Saucers,
    Build,
    Built,
    Damaged,
    Burned,
    Running,
    Hail,
    Dragons,
    Stairs,
    Rooms,
    Movers,
    Box,
    Round,
};

struct SituationName {
    Situation situation;
    std::string_view suffix;  // of the shot's file name
};

// Every situation, in the order the run takes them.
inline constexpr std::array<SituationName, 16> SITUATIONS = {{
    {Situation::Falling, "_falling"},
    {Situation::Darts, "_darts"},
    {Situation::Bats, "_bats"},
    {Situation::Saucers, "_saucers"},
    {Situation::Build, "_build"},
    {Situation::Built, "_built"},
    {Situation::Damaged, "_damaged"},
    {Situation::Burned, "_burned"},
    {Situation::Running, "_running"},
    {Situation::Hail, "_hail"},
    {Situation::Dragons, "_dragons"},
    {Situation::Stairs, "_stairs"},
    {Situation::Rooms, "_rooms"},
    {Situation::Movers, "_movers"},
    {Situation::Box, "_box"},
    {Situation::Round, "_round"},
}};

// Drives the level in play (a shot game just started) to the moment that
// shows the situation: true when a shot is to be taken now, false when the
// level lacks the feature or the moment never came. Events are dropped: no
// points, sounds or screen changes.
bool set_up_situation(Game& game, Situation situation);

}  // namespace zipfoot
