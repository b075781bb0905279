// The play screen: a level's terrain, bombs and scenery, its sprites, the two
// status rows and the pause notice, all read from the play state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "level/compile.h"
#include "level/terrain.h"
#include "play/play_state.h"
#include "vic/vic.h"

namespace zipfoot {

// The border of a level and of the screens around it: the level's tower
// colour (the third of its colours) with the BORDER COLOR option on, light
// blue when no level is current; black with the option off.
std::uint8_t level_border_colour(std::optional<std::uint8_t> tower_colour,
                                 bool border_colour_option);

// What the level's picture is drawn from besides the level itself.
struct LevelPicture {
    std::span<const TerrainEdit> log;       // replayed in order
    std::span<const std::uint8_t> defused;  // one byte per bomb
    std::uint8_t vanishing_phase = 2;       // 0 walkways hidden, 1 bombs hidden, 2 all shown
    const CellMask* mask = nullptr;         // hidden cells of a dark level; none: all shown
};

LevelPicture level_picture(const PlayState& state);

// Clears the model with the level's colours and draws its pieces, its bombs
// and the edit log: the level without sprites, mask or status rows.
void draw_level(Vic& vic, const CompiledLevel& level, const LevelPicture& picture,
                std::uint8_t border);

// One unit of a piece kind at bitmap (x, y) in the level's colours; the
// vanishing phase hides walkways and up-ropes (phase 0) or bombs (phase 1).
void draw_unit(Vic& vic, const CompiledLevel& level, PieceKind kind, std::uint8_t picture,
               std::int32_t x, std::int32_t y, std::uint8_t vanishing_phase);

// The values of the status rows, which the game flow keeps.
struct StatusValues {
    std::uint32_t lives = 0;
    std::uint32_t stage = 1;  // the stage number, counted from 1
    std::uint8_t speed = 30;  // tenths
    std::uint32_t score = 0;
    std::uint32_t player = 1;  // counted from 1
    std::uint32_t bonus = 0;   // left on the level
};

// Character rows 23 and 24: three coloured fields each, black text.
void draw_status_rows(Vic& vic, const StatusValues& status);

// Two formats of a speed in tenths, each for its own screen: the status
// row's "RUN SPEED" takes whole speeds in two digits ("05" for 5.0), the get
// ready panel's "SPEED" the whole part alone ("5"); both show a speed with
// tenths as "4.5".
std::string run_speed_text(std::uint8_t tenths);
std::string speed_text(std::uint8_t tenths);

// The panel over a paused level, with its name.
void draw_pause_notice(Vic& vic, std::string_view level_name);

struct PlayScreen {
    bool border_colour_option = true;  // the BORDER COLOR option
    StatusValues status{};
    bool paused = false;  // the notice names the level in play, the bonus round too
};

// The whole play screen: the level, the hidden cells, every sprite, the
// status rows (unless the dark still hides them) and the pause notice.
void draw_play_screen(Vic& vic, const PlayState& state, const PlayScreen& screen);

// The level as the player left it, for the screen before a life: his saved
// play state's log, phase and mask when he has one, else his progress bytes
// with every bomb marked defused taken away, everything shown and, on a dark
// level, every cell hidden. True when the status rows show under that mask.
bool draw_saved_level(Vic& vic, const CompiledLevel& level, const PlaySnapshot* saved,
                      std::span<const std::uint8_t> progress, std::uint8_t border);

}  // namespace zipfoot
