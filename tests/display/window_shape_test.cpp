#include "display/window_shape.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/tick_schedule.h"

namespace zipfoot {
namespace {

TEST(WindowShape, DisplaySizesAndTerms) {
    const DisplayGeometry tv_off{pixel_aspect(true, true), visible_window(2)};
    const DisplaySize size = display_size(tv_off);
    EXPECT_NEAR(size.width, 299.68, 1e-9);
    EXPECT_EQ(size.height, 200.0);
    EXPECT_EQ(aspect_terms(size), (4795u << 16) | 3200u);
    EXPECT_EQ(pixel_aspect(true, false), 0.75);
    EXPECT_EQ(pixel_aspect(false, false), 1.0);
    EXPECT_EQ(aspect_terms({5000.0, -3.0}), (65535u << 16) | 0u);
    EXPECT_EQ(client_width_for_height(size, 600), 899);
}

TEST(WindowShape, DraggingKeepsTheClientShape) {
    // Client shape 3:2 (terms 48:32), frame 16 wide and 39 high.
    const std::uint32_t terms = (48u << 16) | 32u;
    const WindowRect start{100, 100, 100 + 616, 100 + 439};  // client 600 by 400
    struct Case {
        DragEdge edge;
        WindowRect proposed;
        WindowRect expected;
    };
    const Case cases[] = {
        // Bottom edge 60 lower: client 600x460 -> width follows, right side moves.
        {DragEdge::Bottom, {100, 100, 716, 599}, {100, 100, 100 + 690 + 16, 599}},
        // Top edge 60 higher: the top moves, the bottom stays.
        {DragEdge::Top, {100, 40, 716, 539}, {100, 40, 100 + 706, 539}},
        // Right edge 30 wider: client 630 -> height 420, bottom moves.
        {DragEdge::Right, {100, 100, 746, 539}, {100, 100, 746, 100 + 420 + 39}},
        // Left edge: the left side moves; the height follows the width.
        {DragEdge::Left, {70, 100, 716, 539}, {70, 100, 716, 559}},
        // Top-left corner: both the left and the top move.
        {DragEdge::TopLeft, {70, 80, 716, 539}, {70, 539 - 459, 716, 539}},
        // Bottom-right corner: width decides.
        {DragEdge::BottomRight, {100, 100, 616, 900}, {100, 100, 616, 100 + 333 + 39}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lock_aspect(c.proposed, c.edge, 16, 39, terms), c.expected)
            << static_cast<int>(c.edge);
    }
    (void)start;
    // A proposal smaller than the frame still leaves a 1-pixel client.
    const WindowRect tiny = lock_aspect({0, 0, 5, 5}, DragEdge::Right, 16, 39, terms);
    EXPECT_EQ(tiny.width(), 17);
}

TEST(WindowShape, TvAspectWidthFollowsHeightAtAboutOneAndAHalf) {
    const std::uint32_t terms =
        aspect_terms(display_size({pixel_aspect(true, true), visible_window(2)}));
    const WindowRect before = lock_aspect({0, 0, 900, 600}, DragEdge::Bottom, 0, 0, terms);
    const WindowRect after = lock_aspect({0, 0, 900, 700}, DragEdge::Bottom, 0, 0, terms);
    EXPECT_NEAR((after.width() - before.width()) / 100.0, 1.498, 0.01);
}

TEST(WindowShape, CentringAndPlacement) {
    const WindowRect monitor{1920, 0, 3840, 1080};
    EXPECT_EQ(centred_position(monitor, 1001, 601), (WindowPoint{1920 + 459, 239}));
    EXPECT_EQ(centred_position(monitor, 4000, 2000), (WindowPoint{1920, 0}));
    const std::vector<WindowRect> monitors = {{0, 0, 1920, 1080}, monitor};
    EXPECT_TRUE(placement_on_a_monitor(100, 100, monitors));
    EXPECT_TRUE(placement_on_a_monitor(-48, -16, monitors));
    EXPECT_FALSE(placement_on_a_monitor(-49, 0, monitors));
    EXPECT_TRUE(placement_on_a_monitor(3791, 1063, monitors));
    EXPECT_FALSE(placement_on_a_monitor(3792, 100, monitors));  // point at x 3840
    EXPECT_FALSE(placement_on_a_monitor(5000, 100, monitors));  // monitor unplugged
    EXPECT_FALSE(placement_on_a_monitor(INT32_MAX, INT32_MAX, monitors));
}

TEST(TickSchedule, KeepsUpExactlyAtPalAndNtsc) {
    for (const std::int64_t period : {PAL_TICK_NS, NTSC_TICK_NS}) {
        TickSchedule schedule(0);
        int ticks = 0;
        // Wake every millisecond for one second of wall time.
        for (std::int64_t now = 0; now < 1'000'000'000; now += 1'000'000) {
            schedule.run_due(now, period, [&] { ++ticks; });
        }
        EXPECT_EQ(ticks, period == PAL_TICK_NS ? 50 : 60);
    }
}

TEST(TickSchedule, AStallRunsFourTicksAndDropsTheRest) {
    TickSchedule schedule(0);
    int ticks = 0;
    EXPECT_EQ(schedule.run_due(0, PAL_TICK_NS, [&] { ++ticks; }), 1);
    const std::int64_t after_stall = 1'000'000'000;
    EXPECT_EQ(schedule.run_due(after_stall, PAL_TICK_NS, [&] { ++ticks; }), 4);
    EXPECT_EQ(schedule.next_tick(), after_stall + PAL_TICK_NS);
    EXPECT_EQ(schedule.run_due(after_stall + PAL_TICK_NS - 1, PAL_TICK_NS, [&] { ++ticks; }), 0);
    EXPECT_EQ(ticks, 5);
}

TEST(TickSchedule, FourDueTicksRunWithoutDropping) {
    TickSchedule schedule(0);
    EXPECT_EQ(schedule.run_due(3 * PAL_TICK_NS, PAL_TICK_NS, [] {}), 4);
    EXPECT_EQ(schedule.next_tick(), 4 * PAL_TICK_NS);
}

}  // namespace
}  // namespace zipfoot
