// Sparks: starting, turning towards the hero, wrapping, freezing him.
#include "play/sparks.h"

#include <array>

#include "base/random.h"
#include "play/play_state.h"

namespace zipfoot {
namespace {

// Gone sparks start afresh at their next step; ToRestart sparks keep their place and take a new
// heading.
enum : std::uint8_t { Gone = 0, Moving = 1, ToRestart = 2 };

// Up, right, down, left.

constexpr std::int32_t LEFT_X = 6;
// x wraps from below LEFT_X to RIGHT_X, and from past RIGHT_X + 3 back to LEFT_X. Leaving the rows
// TOP_Y to BOTTOM_Y makes a spark Gone.
constexpr std::int32_t RIGHT_X = 348;
constexpr std::int32_t TOP_Y = 6;
constexpr std::int32_t BOTTOM_Y = 217;

void head_randomly(Spark& spark, std::uint16_t& lfsr) {
    // The low two bits of the register pick one of the four grid headings.
    const Point heading = GRID_HEADINGS[lfsr_advance(lfsr) & 3];
    spark.dx = heading.x;
    spark.dy = heading.y;
    spark.state = Moving;
}

void start(Spark& spark, std::uint16_t& lfsr) {
    std::uint8_t y = 0;
    // Heights are drawn until one lies on the field; a register stuck at
    // zero gives height 0 at once.
    do {
        y = static_cast<std::uint8_t>(lfsr_advance(lfsr));
    } while (y > BOTTOM_Y);
    // Every new spark enters at the left edge.
    spark.x = LEFT_X;
    spark.y = y;
    head_randomly(spark, lfsr);
}

void move(Spark& spark, const Hero& hero) {
    // These are the offsets of the hero's sprite slot, so spark and hero are compared in one
    // coordinate system.
    const std::int32_t hero_x = hero.x + 20;
    const std::int32_t hero_y = hero.y + 52;
    // Columns match within an eight-pixel band: spark x 100 gives 48, and so does hero x 96 or 97.
    // The row test runs second, so when both match the spark moves sideways.
    if (((spark.x >> 1) & ~3) == hero_x >> 1) {
        spark.dx = 0;
        spark.dy = spark.y < hero_y ? 2 : -2;
    }
    if ((spark.y & ~1) == hero_y) {
        spark.dx = spark.x < hero_x ? 4 : -4;
        spark.dy = 0;
    }
    spark.x += spark.dx;
    spark.y += spark.dy;
    if (spark.x < LEFT_X) spark.x = RIGHT_X;
    if (spark.x > RIGHT_X + 3) spark.x = LEFT_X;
    if (spark.y < TOP_Y || spark.y > BOTTOM_Y) spark.state = Gone;
}

}  // namespace

void setup_sparks(PlayState& state) {
    const std::optional<SparkSet>& set = state.level.def.sparks;
    state.hazards.sparks.list.assign(set ? set->count : 0, Spark{});
    state.hazards.sparks.clock = 0;
}

void update_sparks(PlayState& state, std::uint32_t touched, PlayEvents& events) {
    const std::optional<SparkSet>& set = state.level.def.sparks;
    if (!set) return;
    Hazards& h = state.hazards;
    const std::size_t n = h.sparks.list.size();
    if (touched != 0) {
        for (std::size_t i = 0; i < n && i < 32; ++i) {
            if ((touched >> i & 1) == 0) continue;
            h.sparks.list[i].state = ToRestart;
            if (!hero_dying(state.hero)) {
                // Each touched spark restarts. The freeze gets the same values however many touch:
                // no input for set->freeze steps, and no freeze while the hero is dying.
                state.forced_input = Controls{};
                state.forced_steps = set->freeze;
            }
        }
    }
    // With step_every 3 the sparks step every third frame; 0 or 1 steps them every frame.
    if (++h.sparks.clock < set->step_every) return;
    h.sparks.clock = 0;
    ++h.sparks.counter;
    // All sparks share one of four pictures, advanced once per step, and SparkTick is pushed on
    // every fourth step.
    const auto picture = static_cast<std::uint8_t>(16 + (h.sparks.counter & 3));
    for (Spark& spark : h.sparks.list) {
        if (spark.state == Gone) {
            start(spark, state.lfsr);
        } else if (spark.state == ToRestart) {
            head_randomly(spark, state.lfsr);
        } else {
            move(spark, state.hero);
        }
        spark.picture = picture;
    }
    if ((h.sparks.counter & 3) == 0) events.push(EventCode::SparkTick);
}

void fill_spark_slots(PlayState& state) {
    fill_last_slots(state.slots, state.hazards.sparks.list, [](const Spark& s) {
        return SpriteSlot{s.x, s.y, s.picture, s.state != Gone};
    });
}

}  // namespace zipfoot
