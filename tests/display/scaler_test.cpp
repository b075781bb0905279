/*
 * Checks how the scaler maps the fixed-size frame onto a window surface of any size and row pitch.
 * Every frame pixel carries its own coordinates, so each test reads back which frame pixel ended
 * up at each output pixel. A Scaler is configured with set_geometry (pixel aspect and visible
 * window) and then fed through present or present_changes. The output size, bar offsets and
 * rebuild count are read back after a present. present_changes keeps the last picture and rewrites
 * only output rows whose source rows changed, until the size, the geometry or forget_picture makes
 * it write everything again.
 */
#include "display/scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "display/window_shape.h"

namespace zipfoot {
namespace {

// Each frame pixel holds its own coordinates, so the source of any output
// pixel can be read back.
std::vector<std::uint32_t> coordinate_frame() {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        // Bits 0 to 8 hold x and bits 9 to 17 hold y, so each fits in 9 bits (up to 511). Bit 20
        // keeps every pixel non-zero, even at (0, 0), so a frame pixel can never be mistaken for a
        // black bar.
        for (int x = 0; x < FRAME_WIDTH; ++x) frame[y * FRAME_WIDTH + x] = 0x100000u | (y << 9) | x;
    }
    return frame;
}
int source_x(std::uint32_t pixel) {
    return pixel & 0x1FF;
}
int source_y(std::uint32_t pixel) {
    return (pixel >> 9) & 0x1FF;
}

struct Client {
    int width;
    int height;
    std::vector<std::uint32_t> pixels;
    // Fills with 0xABCDEF, which no frame pixel and no bar can equal, so any pixel the scaler
    // leaves alone keeps that value.
    Client(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xABCDEF) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

TEST(Scaler, ThreeTimesTheFrameFillsTheWindowExactly) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    scaler.set_geometry(1.0, visible_window(0));
    // 1152 by 816 is exactly three times 384 by 272, so with square pixels the picture fills the
    // window with no bars and no remainder.
    Client client(1152, 816);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    EXPECT_EQ(scaler.output_width(), 1152);
    EXPECT_EQ(scaler.output_height(), 816);
    EXPECT_EQ(scaler.offset_x(), 0);
    EXPECT_EQ(scaler.offset_y(), 0);
    // Sampled every 7th row and 5th column to keep the test short while still crossing every 3 by
    // 3 block boundary.
    for (int y = 0; y < client.height; y += 7) {
        for (int x = 0; x < client.width; x += 5) {
            ASSERT_EQ(source_x(client.at(x, y)), x / 3);
            ASSERT_EQ(source_y(client.at(x, y)), y / 3);
        }
    }
}

TEST(Scaler, TvPixelsWithoutBorderInFullHd) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    scaler.set_geometry(pixel_aspect(true, true), visible_window(2));
    Client client(1920, 1080);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    // The visible part is 320 columns (32 to 351) by 200 rows (35 to 234). 1080 rows for 200 gives
    // 5.4 output rows per frame row, and at the TV pixel aspect the 320 columns come to 1618. The
    // 302 spare columns split into bars of 151 on each side.
    EXPECT_EQ(scaler.output_width(), 1618);
    EXPECT_EQ(scaler.output_height(), 1080);
    EXPECT_EQ(scaler.offset_x(), 151);
    // The bars are written as 0, not left at the client's fill value.
    EXPECT_EQ(client.at(150, 500), 0u);  // black bar
    EXPECT_EQ(client.at(151 + 1618, 500), 0u);
    EXPECT_EQ(source_x(client.at(151, 0)), 32);  // the bitmap's first column
    EXPECT_EQ(source_y(client.at(151, 0)), 35);
    EXPECT_EQ(source_x(client.at(151 + 1617, 1079)), 351);
    EXPECT_EQ(source_y(client.at(151 + 1617, 1079)), 234);
}

TEST(Scaler, AnyClientSizeIsServed) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1, 1}, {1000, 1}, {1, 700}, {3, 2}}) {
        Client client(w, h);
        // Passing w as both pitch and width means the rows are packed with no padding.
        scaler.present(frame, client.pixels.data(), w, w, h);
        // However small the client, the picture is at least one pixel and never larger than the
        // client.
        EXPECT_GE(scaler.output_width(), 1);
        EXPECT_GE(scaler.output_height(), 1);
        EXPECT_LE(scaler.output_width(), w);
        EXPECT_LE(scaler.output_height(), h);
    }
    Client empty(0, 0);
    // An empty vector's data() with all sizes zero: the call has to return without writing
    // anything.
    scaler.present(frame, empty.pixels.data(), 0, 0, 0);  // nothing to do, no fault
}

TEST(Scaler, RebuildsOnlyOnAChange) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    Client client(800, 600);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    // The second present with the same size reuses the first one's mapping.
    EXPECT_EQ(scaler.rebuilds(), 1);
    // This is the same geometry a new Scaler starts with, which is why setting it causes no
    // rebuild.
    scaler.set_geometry(1.0, visible_window(0));  // unchanged
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    EXPECT_EQ(scaler.rebuilds(), 1);
    scaler.set_geometry(1.0, visible_window(1));
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    EXPECT_EQ(scaler.rebuilds(), 2);
}

TEST(Scaler, PitchWiderThanTheClient) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    const int pitch = 400;
    std::vector<std::uint32_t> buffer(static_cast<std::size_t>(pitch) * 272, 0x777777);
    // The pitch of 400 is the row stride in pixels, and 384 is the width actually drawn. At 384 by
    // 272 the default geometry maps one frame pixel to one output pixel.
    scaler.present(frame, buffer.data(), pitch, 384, 272);
    EXPECT_EQ(source_x(buffer[pitch * 10 + 383]), 383);
    // The 16 padding pixels at the end of each row must keep their value.
    EXPECT_EQ(buffer[pitch * 10 + 384], 0x777777u);  // beyond the client: untouched
}

// A window surface keeps what was presented into it: only what changed is
// written again, and the result is the same as a whole present.
TEST(Scaler, PresentsOnlyTheRowsThatChanged) {
    auto frame = coordinate_frame();
    Scaler scaler;
    scaler.set_geometry(pixel_aspect(true, true), visible_window(1));
    Client client(989, 708);
    const auto present = [&] {
        return scaler.present_changes(frame, client.pixels.data(), client.width, client.width,
                                      client.height);
    };
    EXPECT_EQ(present(), (RowSpan{0, 708}));  // the first present writes everything

    // Nothing changed: nothing is written, not even the bars.
    std::fill(client.pixels.begin(), client.pixels.end(), 0xABCDEF);
    EXPECT_TRUE(present().empty());
    EXPECT_EQ(std::count(client.pixels.begin(), client.pixels.end(), 0xABCDEFu),
              static_cast<std::ptrdiff_t>(client.pixels.size()));

    // One pixel of frame row 100 (the visible part starts at row 17): only
    // the output rows showing that row, and all of them whole.
    Client whole(989, 708);
    const auto span_of_row = [&](int frame_y) {
        // Starts as an empty span {708, 0}. The first matching row lowers first, and each later
        // match moves end past itself, because matching rows are contiguous.
        RowSpan span{708, 0};
        for (int j = 0; j < scaler.output_height(); ++j) {
            // Column 500 is inside the picture, so its source_y tells which frame row each output
            // row shows.
            if (source_y(client.at(500, scaler.offset_y() + j)) != frame_y) continue;
            span.first = std::min(span.first, scaler.offset_y() + j);
            span.end = scaler.offset_y() + j + 1;
        }
        return span;
    };
    // The client is cleared and the picture forgotten so that the next present repaints it whole.
    // The rows showing frame row 100 are then read from that repaint.
    client.pixels.assign(client.pixels.size(), 0);
    scaler.forget_picture();
    present();
    const RowSpan rows_of_100 = span_of_row(100);
    ASSERT_FALSE(rows_of_100.empty());
    frame[100 * FRAME_WIDTH + 200] = 0x123456;
    EXPECT_EQ(present(), rows_of_100);
    Scaler fresh;
    fresh.set_geometry(pixel_aspect(true, true), visible_window(1));
    fresh.present(frame, whole.pixels.data(), whole.width, whole.width, whole.height);
    // A fresh scaler's full present of the edited frame must match the client pixel for pixel, so
    // the partial update missed nothing and touched nothing extra.
    EXPECT_EQ(client.pixels, whole.pixels);

    // A change outside the visible part shows nowhere.
    frame[5 * FRAME_WIDTH + 5] = 0x654321;
    // Frame row 5 is above the visible part, which starts at row 17, so no output row shows it.
    EXPECT_TRUE(present().empty());

    // A new size, new geometry or a forgotten picture: everything again.
    Client bigger(1000, 720);
    // A different client size counts as a new picture, so the whole height is reported.
    EXPECT_EQ(scaler.present_changes(frame, bigger.pixels.data(), 1000, 1000, 720),
              (RowSpan{0, 720}));
    EXPECT_EQ(scaler.present_changes(frame, bigger.pixels.data(), 1000, 1000, 720), RowSpan{});
    scaler.forget_picture();
    EXPECT_EQ(scaler.present_changes(frame, bigger.pixels.data(), 1000, 1000, 720),
              (RowSpan{0, 720}));
    scaler.set_geometry(1.0, visible_window(2));
    EXPECT_EQ(scaler.present_changes(frame, bigger.pixels.data(), 1000, 1000, 720),
              (RowSpan{0, 720}));
}

}  // namespace
}  // namespace zipfoot
