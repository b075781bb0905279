// The clones' trail.
#include "play/clones.h"

#include <algorithm>

#include "play/play_state.h"

namespace zipfoot {
namespace {

// A clone added before the trail has eight entries starts far back, in the
// part the trail has not written yet: it shows nothing until the reading
// comes round to entry 0.
constexpr std::uint8_t EARLY_CLONE_READ = 200;
constexpr std::uint8_t EARLY_WRITE_LIMIT = 8;

}  // namespace

void setup_clones(PlayState& state) {
    state.hazards.clones.reset();
    if (!state.level.def.clones) return;
    state.hazards.clones.emplace();
    // A life that resumes the level meets a clone for every bomb already
    // defused; with the trail new, they come once it has been walked.
    for (const std::uint8_t defused : state.defused) {
        if (defused != 0) add_clone(state);
    }
}

void take_clone_delays(const PlayState& state, std::vector<std::uint8_t>& into) {
    into.clear();
    if (!state.hazards.clones) return;
    const CloneTrail& trail = *state.hazards.clones;
    for (std::size_t i = 0; i < trail.count; ++i) {
        into.push_back(static_cast<std::uint8_t>(trail.write - trail.reads[i]));
    }
}

void resume_clones(PlayState& state, std::span<const std::uint8_t> delays) {
    if (!state.hazards.clones) return;
    CloneTrail& trail = *state.hazards.clones;
    if (delays.size() != trail.count || delays.empty()) return;
    // Each comes out where the hero starts once he is its delay ahead, so
    // they stay spread as they were and none stacks on another. A new life
    // gets the wait a clone of a new trail gives: when the nearest would come
    // sooner, all come that much later, keeping their spacing.
    constexpr int WAIT = 256 - EARLY_CLONE_READ;
    const int nearest = *std::min_element(delays.begin(), delays.end());
    const int later = std::max(0, WAIT - nearest);
    for (std::size_t i = 0; i < trail.count; ++i) {
        const int delay = std::min(255, delays[i] + later);
        trail.reads[i] = static_cast<std::uint8_t>(trail.write - delay);
    }
}

void move_clones(PlayState& state) {
    if (!state.hazards.clones) return;
    CloneTrail& trail = *state.hazards.clones;
    const Hero& hero = state.hero;
    trail.entries[trail.write] = {hero.x + 20, hero.y + 52, shown_pose_code(hero).value_or(0)};
    ++trail.write;
    for (std::size_t i = 0; i < trail.count; ++i) ++trail.reads[i];
}

void add_clone(PlayState& state) {
    if (!state.hazards.clones) return;
    CloneTrail& trail = *state.hazards.clones;
    const std::size_t limit = std::min<std::size_t>(*state.level.def.clones, trail.reads.size());
    if (trail.count >= limit) return;
    trail.reads[trail.count] = trail.write < EARLY_WRITE_LIMIT ? EARLY_CLONE_READ : 0;
    ++trail.count;
}

const TrailEntry& clone_entry(const CloneTrail& trail, std::size_t clone) {
    return trail.entries[trail.reads[clone]];
}

void fill_clone_slots(PlayState& state) {
    if (!state.hazards.clones) return;
    const CloneTrail& trail = *state.hazards.clones;
    const std::size_t first = state.darts.darts.size() + 1;
    for (std::size_t i = 0; i < trail.count && first + i < SPRITE_SLOTS; ++i) {
        const TrailEntry& entry = clone_entry(trail, i);
        state.slots[first + i] = {entry.x, entry.y, entry.picture, true};
    }
}

}  // namespace zipfoot
