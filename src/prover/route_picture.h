// Pictures of proofs: a level at its start with the prover's route drawn
// over it, and a contact sheet of many levels at their starts.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "level/level_entry.h"
#include "prover/prover.h"
#include "render/play_screen.h"

namespace zipfoot {

// The status rows of entry `index` of the table as a new player starts it
// on the full climb: its stage and starting bonus, the lives and speed of a
// new game. The bonus round, reached from a level rather than a stage of
// its own, shows the stage of the level that leads into it.
StatusValues start_status(std::span<const LevelEntry> table, std::size_t index);

// The level at its start as the game shows it (hazards and all, the status
// rows showing `status`), composed into a 384 by 272 frame.
std::vector<std::uint32_t> level_start_frame(const LevelEntry& entry, const StatusValues& status);

// The same frame with the route over it: the hero's path from cyan at the
// start to yellow at the end, and a white square where each bomb went.
std::vector<std::uint32_t> route_frame(const LevelEntry& entry, const StatusValues& status,
                                       const Proof& proof);

// The bitmaps (320 by 200) of the frames side by side, `columns` to a row,
// with a grey gap of 4 pixels between them.
struct Sheet {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint32_t> pixels;
};
Sheet contact_sheet(std::span<const std::vector<std::uint32_t>> frames, unsigned columns);

}  // namespace zipfoot
