#include "display/window_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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
    const std::vector<Monitor> monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                                           {monitor, monitor}};
    EXPECT_EQ(monitor_of_placement(100, 100, monitors), &monitors[0]);
    EXPECT_EQ(monitor_of_placement(-48, -16, monitors), &monitors[0]);
    EXPECT_EQ(monitor_of_placement(-49, 0, monitors), nullptr);
    EXPECT_EQ(monitor_of_placement(3791, 1063, monitors), &monitors[1]);
    EXPECT_EQ(monitor_of_placement(3792, 100, monitors), nullptr);  // point at x 3840
    EXPECT_EQ(monitor_of_placement(5000, 100, monitors), nullptr);  // monitor unplugged
    EXPECT_EQ(monitor_of_placement(INT32_MAX, INT32_MAX, monitors), nullptr);
}

TEST(WindowShape, DpiScale) {
    const struct {
        double dpi;
        double scale;
    } cases[] = {{96, 1.0}, {120, 1.25}, {144, 1.5}, {192, 2.0},
                 {0, 1.0},  {-96, 1.0},  {1e6, 1.0}, {std::nan(""), 1.0}};
    for (const auto& c : cases) EXPECT_EQ(dpi_scale(c.dpi), c.scale) << c.dpi;
}

// The default settings' display: HALF border, PAL TV pixels.
const DisplaySize DEFAULT_DISPLAY = display_size({pixel_aspect(true, true), visible_window(1)});

TEST(WindowShape, FirstAndMinimumSizesFollowTheMonitorsScale) {
    const struct {
        double scale;
        ClientSize first;
        ClientSize minimum;
    } cases[] = {
        {1.0, {989, 708}, {330, 236}},
        {1.5, {1483, 1062}, {494, 354}},  // 150 %
        {2.0, {1978, 1416}, {659, 472}},  // 200 %
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logical_client_size(DEFAULT_DISPLAY, 3.0, c.scale), c.first) << c.scale;
        EXPECT_EQ(logical_client_size(DEFAULT_DISPLAY, 1.0, c.scale), c.minimum) << c.scale;
        const FirstWindow fresh = first_window(DEFAULT_DISPLAY, std::nullopt, {}, c.scale);
        EXPECT_EQ(fresh.size, c.first);
        EXPECT_FALSE(fresh.position.has_value());
    }
    // Never more than a window may have.
    EXPECT_EQ(logical_client_size(DEFAULT_DISPLAY, 3.0, 8.0), (ClientSize{7912, 5664}));
    EXPECT_EQ(logical_client_size({20000, 1}, 3.0, 1.0), (ClientSize{MAX_WINDOW_SIDE, 3}));
}

TEST(WindowShape, ASavedWindowIsRestoredWhenItFits) {
    // A panel of 40 pixels at the bottom.
    const std::vector<Monitor> monitors = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}};
    struct Case {
        const char* name;
        SavedWindow saved;
        std::optional<WindowPoint> position;
        ClientSize size;
    };
    const Case cases[] = {
        // The saved height stays; the width follows the display's shape.
        {"on the monitor", {464, 173, 708}, WindowPoint{464, 173}, {989, 708}},
        {"another height", {10, 20, 400}, WindowPoint{10, 20}, {559, 400}},
        {"as high as the usable area", {0, 0, 1040}, WindowPoint{0, 0}, {1453, 1040}},
        // The scale plays no part: the height was saved in pixels. A window
        // that is not restored opens at three times the display at the
        // monitor's scale, within the usable area.
        {"off every monitor", {5000, 100, 708}, std::nullopt, {1453, 1040}},
        {"no height", {0, 0, 0}, std::nullopt, {1453, 1040}},
        // Larger than the screen: within the usable area, as the first start.
        {"too large", {0, 0, 12000}, WindowPoint{0, 0}, {1453, 1040}},
        {"a pixel too high", {0, 0, 1041}, WindowPoint{0, 0}, {1453, 1040}},
        {"larger than any window", {0, 0, 4000000000u}, WindowPoint{0, 0}, {1453, 1040}},
    };
    for (const Case& c : cases) {
        const FirstWindow window = first_window(DEFAULT_DISPLAY, c.saved, monitors, 2.0);
        EXPECT_EQ(window.position, c.position) << c.name;
        EXPECT_EQ(window.size, c.size) << c.name;
    }
}

// A stored size far beyond the screen (a hand-edited "window = 0, 0, 1,
// 11000" asked for 15 365 by 11 000 pixels and half a gigabyte) is cut to
// the usable area of the monitor the window is restored on, keeping the
// display's shape; a narrow monitor limits the height through the width.
TEST(WindowShape, AStoredSizeIsCutToTheUsableAreaOfItsMonitor) {
    const std::vector<Monitor> monitors = {
        {{0, 0, 1280, 1024}, {0, 0, 1280, 1000}},
        {{1280, 0, 2048, 1024}, {1280, 24, 2048, 1024}},  // 768 wide, a panel on top
    };
    struct Case {
        const char* name;
        SavedWindow saved;
        ClientSize size;
    };
    const Case cases[] = {
        {"the first monitor", {0, 0, 11000}, {1279, 916}},
        {"the second monitor", {1300, 30, 11000}, {768, 550}},
        {"fits the second", {1300, 30, 500}, {698, 500}},
    };
    for (const Case& c : cases) {
        const FirstWindow window = first_window(DEFAULT_DISPLAY, c.saved, monitors, 1.0);
        EXPECT_EQ(window.position, (WindowPoint{c.saved.x, c.saved.y})) << c.name;
        EXPECT_EQ(window.size, c.size) << c.name;
    }
    // The first start at a large scale fits the main monitor too.
    EXPECT_EQ(first_window(DEFAULT_DISPLAY, std::nullopt, monitors, 2.0).size,
              (ClientSize{1279, 916}));
    // An empty usable area tells nothing: the size stays.
    const std::vector<Monitor> odd = {{{0, 0, 1280, 1024}, {0, 0, 0, 0}}};
    EXPECT_EQ(first_window(DEFAULT_DISPLAY, SavedWindow{0, 0, 708}, odd, 1.0).size,
              (ClientSize{989, 708}));
}

TEST(WindowShape, OwnResizesAreAnsweredWithinTwoPixels) {
    const SizeRequest request{{1061, 708}};
    EXPECT_TRUE(request.answered_by({1061, 708}));
    EXPECT_TRUE(request.answered_by({1060, 707}));  // a window manager's rounding
    EXPECT_TRUE(request.answered_by({1063, 706}));
    EXPECT_FALSE(request.answered_by({1064, 708}));
    EXPECT_FALSE(request.answered_by({1061, 756}));  // the old shape kept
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
