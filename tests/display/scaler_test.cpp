#include "display/scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/window_shape.h"

namespace zipfoot {
namespace {

// Each frame pixel holds its own coordinates, so the source of any output
// pixel can be read back.
std::vector<std::uint32_t> coordinate_frame() {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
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
    Client(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0xABCDEF) {}
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

TEST(Scaler, ThreeTimesTheFrameFillsTheWindowExactly) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    scaler.set_geometry(1.0, visible_window(0));
    Client client(1152, 816);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    EXPECT_EQ(scaler.output_width(), 1152);
    EXPECT_EQ(scaler.output_height(), 816);
    EXPECT_EQ(scaler.offset_x(), 0);
    EXPECT_EQ(scaler.offset_y(), 0);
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
    EXPECT_EQ(scaler.output_width(), 1618);
    EXPECT_EQ(scaler.output_height(), 1080);
    EXPECT_EQ(scaler.offset_x(), 151);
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
        scaler.present(frame, client.pixels.data(), w, w, h);
        EXPECT_GE(scaler.output_width(), 1);
        EXPECT_GE(scaler.output_height(), 1);
        EXPECT_LE(scaler.output_width(), w);
        EXPECT_LE(scaler.output_height(), h);
    }
    Client empty(0, 0);
    scaler.present(frame, empty.pixels.data(), 0, 0, 0);  // nothing to do, no fault
}

TEST(Scaler, RebuildsOnlyOnAChange) {
    const auto frame = coordinate_frame();
    Scaler scaler;
    Client client(800, 600);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    scaler.present(frame, client.pixels.data(), client.width, client.width, client.height);
    EXPECT_EQ(scaler.rebuilds(), 1);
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
    scaler.present(frame, buffer.data(), pitch, 384, 272);
    EXPECT_EQ(source_x(buffer[pitch * 10 + 383]), 383);
    EXPECT_EQ(buffer[pitch * 10 + 384], 0x777777u);  // beyond the client: untouched
}

}  // namespace
}  // namespace zipfoot
