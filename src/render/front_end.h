// The look of the menu screens: title, options, key setup and the quit
// confirmation that can lie over any screen.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "vic/vic.h"

namespace zipfoot {

// Border light blue, everything else blue, the status rows too.
void blue_screen(Vic& vic);

// Each screen draws from what it shows, not from the whole game.
void draw_title(Vic& vic, std::uint32_t screen_ticks, const HighScoreTable& scores);
void draw_options(Vic& vic, const Settings& settings, bool over_play);
void draw_keys(Vic& vic, const KeySetup& setup, const GameKeys& keys, std::uint64_t tick_count);
void draw_quit_confirmation(Vic& vic, bool test_play);
// The level menu's two lists: the built-in levels and the custom ones.
void draw_level_menu(Vic& vic, const LevelMenu& menu,
                     const std::array<const std::vector<LevelEntry>*, 2>& lists);
void draw_climb_select(Vic& vic, const std::vector<Climb>& climbs, std::size_t stage_count);
void draw_include_custom(Vic& vic);
void draw_players(Vic& vic);
// The initials being typed for the first player in the queue, when there is
// one: that player's number from 0 and score.
struct InitialsView {
    std::optional<std::size_t> player;
    std::uint32_t score = 0;
    std::string_view initials;
    std::uint64_t tick_count = 0;
};
void draw_new_high_score(Vic& vic, const InitialsView& view);

// The text of a climb on the climb selection.
std::string climb_text(Climb climb, std::size_t stage_count);

}  // namespace zipfoot
