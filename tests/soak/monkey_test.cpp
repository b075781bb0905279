#include "support/monkey.h"

#include <gtest/gtest.h>

#include "support/picture.h"

namespace zipfoot::testing {
namespace {

// With no keys the title never changes: the soak must call that a trap, at
// the tick the limit runs out.
TEST(MonkeySoak, APlaceNoKeyLeavesIsCaught) {
    SoakOptions options;
    options.idle = true;
    options.ticks = 5000;
    options.stuck_ticks = 2000;
    options.draw_every = 0;
    const SoakReport report = run_soak(options, fresh_temp_folder("soak_idle"));
    ASSERT_EQ(report.failures.size(), 1u);
    EXPECT_EQ(report.failures[0], "no key left the title for 2000 ticks (from tick 0)");
    EXPECT_EQ(report.ticks, 2001u);
}

// A short run leaves the title for games and menus and writes its files
// into its own folder only.
TEST(MonkeySoak, AShortRunGetsAround) {
    SoakOptions options;
    options.ticks = 6000;
    options.seed = 3;
    options.draw_every = 0;
    const auto work = fresh_temp_folder("soak_short");
    const SoakReport report = run_soak(options, work);
    EXPECT_TRUE(report.failures.empty()) << report.failures.front();
    EXPECT_EQ(report.ticks, 6000u);
    std::size_t places = 0;
    for (const std::uint64_t count : report.entered) places += count > 0;
    EXPECT_GE(places, 6u);
    EXPECT_GT(report.entered[static_cast<std::size_t>(Screen::Playing)], 0u);
    // A passing run cleans up after itself.
    EXPECT_TRUE(std::filesystem::is_empty(work));
}

}  // namespace
}  // namespace zipfoot::testing
