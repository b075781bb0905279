/*
 * Tests the PNG writer by decoding what it writes back to pixels and by walking the bytes of one
 * file chunk by chunk. Frames are 0xRRGGBB words. write_png saves a frame to disk and returns an
 * error message or nothing, while encode_png and encode_png_rgba return the bytes. The image data
 * sits in zlib stored, uncompressed blocks, so the layout test can predict every length and
 * compare the Adler-32 and CRC-32 sums with zlib's own functions.
 */
#include "shots/png.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include "render/text.h"
#include "support/picture.h"
#include "vic/palette.h"

namespace zipfoot {
namespace {

// Reads four bytes at the offset as a big-endian number, the byte order PNG uses for lengths and
// sizes.
std::uint32_t be32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
}

// Every pixel different, so a swapped channel or shifted row shows.
std::vector<std::uint32_t> test_frame() {
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        // The mask keeps the top byte zero, as it is in the writer's 0xRRGGBB pixels.
        frame[i] = static_cast<std::uint32_t>((i * 2654435761u) & 0x00FFFFFF);
    }
    return frame;
}

TEST(Png, DecodesToExactlyTheFramePixels) {
    const auto frame = test_frame();
    const auto folder = testing::fresh_temp_folder("png");
    const auto path = folder / "frame.png";
    // No value back means the file was written.
    ASSERT_EQ(write_png(path, frame), std::nullopt);
    const auto decoded = testing::decode_png(testing::read_file(path));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 384u);
    EXPECT_EQ(decoded->height, 272u);
    EXPECT_EQ(decoded->pixels, frame);
    std::filesystem::remove_all(folder);
}

TEST(Png, ComposedPictureRoundTrips) {
    Font font;
    Vic vic(font);
    vic.clear(colour::LightBlue, colour::Blue);
    draw_text(vic, 20, 20, "EVERY PIXEL", colour::Yellow, 2);
    const auto frame = testing::compose_copy(vic);
    const auto path = testing::save_picture("png_round_trip", frame);
    const auto decoded = testing::decode_png(testing::read_file(path));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, frame);
}

// Sheets of any size: narrow, tall and wider than one stored block per row.
TEST(Png, PicturesOfAnySizeDecodeToTheirPixels) {
    struct Size {
        unsigned width;
        unsigned height;
    };
    // A 1×1 sheet holds 4 raw bytes (a filter byte and 3 samples). A 3×700 sheet holds 700 rows of
    // 10 bytes. A 1940×412 sheet holds 412 rows of 5821 bytes, 2,398,252 bytes in all, which needs
    // many stored blocks.
    for (const Size size : {Size{1, 1}, Size{3, 700}, Size{1940, 412}}) {
        std::vector<std::uint32_t> pixels(std::size_t{size.width} * size.height);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
        }
        const auto decoded = testing::decode_png(encode_png(pixels, size.width, size.height));
        ASSERT_TRUE(decoded.has_value()) << size.width;
        EXPECT_EQ(decoded->width, size.width);
        EXPECT_EQ(decoded->height, size.height);
        EXPECT_EQ(decoded->pixels, pixels) << size.width;
    }
}

TEST(Png, LayoutIsByteExact) {
    const auto file = encode_png(test_frame());
    // Each row is one filter byte and 384 RGB pixels: 272 × 1153 = 313,616 bytes. A stored block
    // holds at most 65,535 bytes, so this needs 5 blocks, and each block costs a 5-byte header.
    const std::size_t raw = 272 * (1 + 384 * 3);
    // Two zlib header bytes, five block headers, the raw bytes and the 4-byte Adler-32 make
    // 313,647 bytes.
    const std::size_t idat_length = 2 + 5 * 5 + raw + 4;
    // 8 signature bytes, 25 for IHDR (length, type, 13 data bytes, CRC), 12 of length, type and
    // CRC around the IDAT data, and 12 for the empty IEND.
    ASSERT_EQ(file.size(), 8 + 25 + 12 + idat_length + 12);
    EXPECT_EQ((std::vector<std::uint8_t>(file.begin(), file.begin() + 8)),
              (std::vector<std::uint8_t>{137, 80, 78, 71, 13, 10, 26, 10}));
    // IHDR
    EXPECT_EQ(be32(file, 8), 13u);
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
    EXPECT_EQ(be32(file, 16), 384u);
    EXPECT_EQ(be32(file, 20), 272u);
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods all 0.
    EXPECT_EQ((std::vector<std::uint8_t>(file.begin() + 24, file.begin() + 29)),
              (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));
    // IDAT with the zlib header and five stored blocks.
    const std::size_t idat = 33;
    EXPECT_EQ(be32(file, idat), idat_length);
    EXPECT_EQ(std::string(file.begin() + idat + 4, file.begin() + idat + 8), "IDAT");
    const std::size_t zlib = idat + 8;
    EXPECT_EQ(file[zlib], 0x78);
    EXPECT_EQ(file[zlib + 1], 0x01);
    // zlib requires the two header bytes, read as one big-endian number, to be a multiple of 31:
    // 0x7801 is 30721, which is 31 × 991.
    EXPECT_EQ(((file[zlib] << 8) | file[zlib + 1]) % 31, 0);
    std::size_t at = zlib + 2;
    std::vector<int> finals;
    std::size_t total = 0;
    // Walks the blocks until one has its final bit set. Each header is a type byte, then LEN and
    // its one's complement NLEN, both little-endian. At the end, at points just past the last
    // block, at the Adler-32.
    while (finals.empty() || finals.back() == 0) {
        finals.push_back(file[at]);
        const unsigned len = file[at + 1] | (file[at + 2] << 8);
        const unsigned nlen = file[at + 3] | (file[at + 4] << 8);
        EXPECT_EQ(len ^ 0xFFFFu, nlen);
        EXPECT_LE(len, 65535u);
        total += len;
        at += 5 + len;
    }
    EXPECT_EQ(finals, (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ(total, raw);
    // Adler-32 of the raw data, as zlib computes it.
    const auto raw_begin = file.begin() + static_cast<std::ptrdiff_t>(zlib + 2);
    std::vector<std::uint8_t> raw_bytes;
    // Gathers the raw bytes block by block so both Adler-32 functions see exactly the data inside
    // the stored blocks.
    for (std::size_t block = 0, p = zlib + 2; block < 5; ++block) {
        const unsigned len = file[p + 1] | (file[p + 2] << 8);
        raw_bytes.insert(raw_bytes.end(), file.begin() + p + 5, file.begin() + p + 5 + len);
        p += 5 + len;
    }
    (void)raw_begin;
    // Adler-32 starts from 1, which is what zlib's adler32 returns for an empty buffer.
    EXPECT_EQ(be32(file, at),
              ::adler32(::adler32(0, Z_NULL, 0), raw_bytes.data(), raw_bytes.size()));
    EXPECT_EQ(be32(file, at), zipfoot::adler32(raw_bytes));
    // Chunk CRCs agree with zlib's.
    EXPECT_EQ(be32(file, at + 4), ::crc32(::crc32(0, Z_NULL, 0), &file[idat + 4], idat_length + 4));
    // IEND
    const std::size_t iend = file.size() - 12;
    EXPECT_EQ(be32(file, iend), 0u);
    EXPECT_EQ(std::string(file.begin() + iend + 4, file.begin() + iend + 8), "IEND");
    // The IEND CRC covers only the type, with no data, so it is the same value in every PNG.
    EXPECT_EQ(be32(file, iend + 8), 0xAE426082u);
}

// Images with alpha at sizes that need one stored block and several: every
// sample comes back, the colour type says RGBA.
TEST(Png, RgbaImagesDecodeToTheirPixelsAndAlpha) {
    for (const std::uint32_t size : {1u, 16u, 256u}) {
        std::vector<std::uint8_t> rgba(std::size_t{size} * size * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 7);
        }
        // A 256×256 image holds 256 × (1 + 1024) = 262,400 raw bytes, more than four full stored
        // blocks, so it needs five. The 16×16 and 1×1 images each fit in one.
        const auto file = encode_png_rgba(size, size, rgba);
        // Offset 25 is the colour type in IHDR: 8 signature bytes, 8 of length and type, 8 of
        // width and height, then the bit depth at 24.
        EXPECT_EQ(file[25], 6) << "colour type";
        const auto decoded = testing::decode_png(file);
        ASSERT_TRUE(decoded.has_value()) << size;
        ASSERT_TRUE(decoded->has_alpha);
        ASSERT_EQ(decoded->width, size);
        ASSERT_EQ(decoded->height, size);
        for (std::size_t i = 0; i < std::size_t{size} * size; ++i) {
            const std::uint8_t* p = &rgba[i * 4];
            // The decoded pixel packs red, green and blue into 0xRRGGBB, and alpha comes back in
            // its own array.
            ASSERT_EQ(decoded->pixels[i], (std::uint32_t{p[0]} << 16) | (p[1] << 8) | p[2]) << i;
            ASSERT_EQ(decoded->alpha[i], p[3]) << i;
        }
    }
}

TEST(Png, ChecksumsOfKnownInputs) {
    const std::string text = "123456789";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // These are the standard check values for "123456789". An empty input gives Adler-32's
    // starting value of 1.
    EXPECT_EQ(zipfoot::crc32(bytes), 0xCBF43926u);
    EXPECT_EQ(zipfoot::adler32(bytes), 0x091E01DEu);
    EXPECT_EQ(zipfoot::adler32({}), 1u);
    // Long runs of 0xFF are where a sum without the modulo overflows.
    const std::vector<std::uint8_t> ones(1'000'000, 0xFF);
    // A million 0xFF bytes push both running sums far past 65521, so the reduction has to happen
    // along the way for the result to match zlib's.
    EXPECT_EQ(zipfoot::adler32(ones), ::adler32(::adler32(0, Z_NULL, 0), ones.data(), ones.size()));
}

TEST(Png, WriteReportsTheFileSystemError) {
    const auto folder = testing::fresh_temp_folder("png_error");
    // The folder inside the fresh temp folder does not exist, so the write fails. The result must
    // then carry a non-empty message.
    const auto error = write_png(folder / "no_such_folder" / "frame.png", test_frame());
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zipfoot
