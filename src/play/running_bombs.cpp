// Running bombs: places, catches, settling, leaving and the queue of place
// changes.
#include "play/running_bombs.h"

#include <algorithm>
#include <array>

#include "base/random.h"
#include "play/play_state.h"
#include "play/sprite_point.h"

namespace zipfoot {
namespace {

enum : std::uint8_t { Idle = 0, Running = 1 };

// The frame a runner's sprite slot carries while it runs.
constexpr std::uint8_t RUNNER_PICTURE = 16;
// Draws before the places are filled in order: only a generator stuck at
// zero needs that many.
constexpr int PLACE_DRAWS = 4096;

bool in_log(const PlayState& state, std::size_t place) {
    // A place counts as shown when the terrain log holds a ShowBomb for it. This is a linear scan
    // of the whole log.
    return std::any_of(state.terrain.log.begin(), state.terrain.log.end(),
                       [place](const TerrainEdit& edit) {
                           const auto* show = std::get_if<ShowBomb>(&edit);
                           return show && show->bomb == place;
                       });
}

void show_now(PlayState& state, std::size_t place) {
    const BombDef& bomb = state.level.def.bombs[place];
    // Logging the ShowBomb makes a rebuild from the log draw the bomb again; the rasterise call
    // draws it on the map now.
    state.terrain.log.push_back(ShowBomb{static_cast<std::uint32_t>(place)});
    rasterise_unit(PieceKind::Bomb, 0, bomb.x, bomb.y, state.terrain.map);
}

void forget_shown(PlayState& state, std::size_t place) {
    // Removes every ShowBomb for the place but leaves the map alone. apply_queued draws the empty
    // place itself.
    std::erase_if(state.terrain.log, [place](const TerrainEdit& edit) {
        const auto* show = std::get_if<ShowBomb>(&edit);
        return show && show->bomb == place;
    });
}

// Shows `wanted` more places, drawn from the generator among the free ones.
void show_more(PlayState& state, std::size_t wanted) {
    std::vector<std::uint8_t>& shown = state.hazards.running_bombs.place_shown;
    const std::size_t places = shown.size();
    for (int draws = 0; wanted > 0 && draws < PLACE_DRAWS; ++draws) {
        // Only the low 5 bits of the draw are used, so only places 0-31 can be drawn. A draw
        // outside the list or on a shown place is spent for nothing.
        const std::size_t place = lfsr_advance(state.lfsr) & 0x1F;
        if (place >= places || shown[place] != 0) continue;
        shown[place] = 1;
        show_now(state, place);
        --wanted;
    }
    // When the draws are spent, free places are taken in order from 0. If fewer places are free
    // than wanted, it stops when none are left.
    for (std::size_t place = 0; wanted > 0 && place < places; ++place) {
        if (shown[place] != 0) continue;
        shown[place] = 1;
        show_now(state, place);
        --wanted;
    }
}

Point place_sprite(const PlayState& state, std::size_t place) {
    const BombDef& bomb = state.level.def.bombs[place];
    return {bomb.x + SPRITE_DX, bomb.y + SPRITE_DY};
}

void settle(PlayState& state) {
    RunningBombRecords& r = state.hazards.running_bombs;
    for (RunningBomb& runner : r.list) {
        if (runner.state != Running) continue;
        for (std::size_t place = 0; place < r.place_shown.size(); ++place) {
            // A runner settles only where its position equals the place's sprite point exactly,
            // and it takes the first free place that matches.
            if (r.place_shown[place] != 0 ||
                place_sprite(state, place) != Point{runner.x, runner.y})
                continue;
            runner.state = Idle;
            // The place is marked at once so no other runner takes it, but it is drawn only when
            // apply_queued reaches its queue entry.
            r.place_shown[place] = 1;
            r.place_queue.push_back({static_cast<std::uint8_t>(place), true});
            break;
        }
    }
}

void leave(PlayState& state) {
    RunningBombRecords& r = state.hazards.running_bombs;
    for (RunningBomb& runner : r.list) {
        if (runner.state != Idle) continue;
        // Each idle runner draws once per frame and leaves only when the low 5 bits name a shown
        // place. Bits 5-6 of the same draw pick one of four headings.
        const std::uint16_t draw = lfsr_advance(state.lfsr);
        const std::size_t place = draw & 0x1F;
        if (place >= r.place_shown.size() || r.place_shown[place] == 0) continue;
        r.place_shown[place] = 0;
        r.place_queue.push_back({static_cast<std::uint8_t>(place), false});
        const Point at = place_sprite(state, place);
        const Point heading = GRID_HEADINGS[(draw >> 5) & 3];
        runner = {at.x, at.y, heading.x, heading.y, RUNNER_PICTURE, Running};
    }
}

void run(RunningBomb& runner) {
    // x wraps at 512: 510 + 4 gives 2.
    runner.x = (runner.x + runner.dx) & 0x1FF;
    // A step that would take y under 4 turns the runner downward; one past 225 puts it back at y 2
    // first. For example, y 224 with dy 2 would reach 226, so y is set to 2 and ends at 4.
    if (runner.y + runner.dy < 4) {
        runner.dy = 2;
    } else if (runner.y + runner.dy > 225) {
        runner.y = 2;
    }
    runner.y += runner.dy;
}

void apply_queued(PlayState& state, PlayEvents& events) {
    std::vector<PlaceChange>& queue = state.hazards.running_bombs.place_queue;
    if (queue.empty()) return;
    // One queued change is applied per frame, oldest first. A change whose place lies past the
    // bomb list is dropped.
    const PlaceChange change = queue.front();
    queue.erase(queue.begin());
    if (change.place >= state.level.def.bombs.size()) return;
    if (change.show) {
        show_now(state, change.place);
        events.push(EventCode::BombTakesPlace);
    } else {
        const BombDef& bomb = state.level.def.bombs[change.place];
        rasterise_unit(PieceKind::NoWalkway, 0, bomb.x, bomb.y, state.terrain.map);
        forget_shown(state, change.place);
        events.push(EventCode::BombLeavesPlace);
    }
}

}  // namespace

void setup_running_bombs(PlayState& state) {
    RunningBombRecords& r = state.hazards.running_bombs;
    r.list.clear();
    r.place_shown.clear();
    r.place_queue.clear();
    const std::optional<RunningBombs>& set = state.level.def.running_bombs;
    if (!set) return;
    const std::size_t places = state.level.def.bombs.size();
    r.list.assign(set->runners, RunningBomb{});
    r.place_queue.reserve(2 * places + set->runners);
    r.place_shown.assign(places, 0);
    std::size_t shown = 0;
    for (std::size_t place = 0; place < places; ++place) {
        // Places already in the terrain log, such as those a snapshot's log brings back, count as
        // shown and are not drawn again.
        r.place_shown[place] = in_log(state, place) ? 1 : 0;
        shown += r.place_shown[place];
    }
    // caught is not cleared here, so catches restored beforehand lower the number put in play.
    // With a count of 5, 2 caught and 1 shown, 2 more places are drawn.
    const std::size_t in_play = set->count > r.caught ? set->count - r.caught : 0;
    if (shown < in_play) show_more(state, in_play - shown);
}

void choose_running_places(PlayState& state) {
    // The copy loses every ShowBomb, so the rebuilt terrain has no running bomb drawn and setup
    // draws every place afresh from the generator.
    std::vector<TerrainEdit> log = state.terrain.log;
    std::erase_if(log,
                  [](const TerrainEdit& edit) { return std::holds_alternative<ShowBomb>(edit); });
    rebuild(state.terrain, state.level, std::move(log));
    setup_running_bombs(state);
}

void move_running_bombs(PlayState& state, std::optional<std::size_t> touched, PlayEvents& events) {
    if (!state.level.def.running_bombs || death_finished(state.hero)) return;
    RunningBombRecords& r = state.hazards.running_bombs;
    bool caught = false;
    // touched is an index into the runner list, and only a running runner can be caught.
    if (touched && *touched < r.list.size() && r.list[*touched].state == Running) {
        r.list[*touched].state = Idle;
        ++r.caught;
        caught = true;
        events.push(EventCode::RunningBombCaught);
    }
    // Settling is skipped on a frame with a catch. Leaving, running and one queued change still
    // follow, so a runner just caught can leave again at once.
    if (!caught) settle(state);
    leave(state);
    for (RunningBomb& runner : r.list) {
        if (runner.state == Running) run(runner);
    }
    apply_queued(state, events);
}

bool running_bomb_at(const PlayState& state, std::size_t place) {
    const std::vector<std::uint8_t>& shown = state.hazards.running_bombs.place_shown;
    // Both checks are needed: a settle still waiting in the queue has set the flag but has no log
    // entry yet, so it does not count until it is drawn.
    return place < shown.size() && shown[place] != 0 && in_log(state, place);
}

void running_bomb_defused(PlayState& state, std::size_t place) {
    RunningBombRecords& r = state.hazards.running_bombs;
    if (place < r.place_shown.size()) r.place_shown[place] = 0;
    // Dropping the place's pending changes keeps a queued show from putting the defused bomb back.
    std::erase_if(r.place_queue, [place](const PlaceChange& c) { return c.place == place; });
    forget_shown(state, place);
}

void fill_running_bomb_slots(PlayState& state) {
    fill_last_slots(state.slots, state.hazards.running_bombs.list, [](const RunningBomb& r) {
        // Runner positions are already sprite coordinates, and a slot is enabled only while its
        // runner runs.
        return SpriteSlot{r.x, r.y, r.picture, r.state == Running};
    });
}

}  // namespace zipfoot
