// Test helpers: compose a Vic, save frames as PNG files to look at, and decode
// PNG files with an independent decoder.
#include "support/picture.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "shots/png.h"
#include "vic/frame.h"

namespace zipfoot::testing {

namespace {

// Reads a big-endian 32-bit value, the byte order PNG uses for chunk lengths, CRCs and the
// header's width and height; bytes 00 00 01 40 give 320.
std::uint32_t read_u32_be(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

// The predictor of PNG filter 4: a is the byte to the left, b the one above, c the one above-left,
// and the one of them nearest to a + b - c wins, ties going to a, then b. With a = 10, b = 20, c =
// 15, p is 15, the distances are 5, 5 and 0, so c is returned.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<std::uint32_t> compose_copy(const Vic& vic) {
    Vic copy = vic;
    std::vector<std::uint32_t> frame(FRAME_PIXELS);
    copy.compose(frame);
    return frame;
}

std::filesystem::path save_picture(const std::string& name, std::span<const std::uint32_t> frame) {
    // ZIPFOOT_PICTURE_DIR comes from the build; create_directories does nothing when the folder is
    // already there, so every save can call it.
    const std::filesystem::path folder = ZIPFOOT_PICTURE_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".png");
    write_png(path, frame);
    return path;
}

std::filesystem::path save_picture(const std::string& name, const Vic& vic) {
    return save_picture(name, compose_copy(vic));
}

std::filesystem::path save_sheet(const std::string& name, std::span<const std::uint32_t> pixels,
                                 unsigned width, unsigned height) {
    // Appends the value most significant byte first, as PNG wants every 32-bit field.
    auto put_u32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // A chunk is its data length, the four-letter type, the data, then a CRC-32 over type and data
    // but not the length; body holds type and data together so that one crc32 call covers both.
    auto chunk = [&](std::vector<std::uint8_t>& out, const char* type,
                     const std::vector<std::uint8_t>& data) {
        put_u32(out, static_cast<std::uint32_t>(data.size()));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        put_u32(out, static_cast<std::uint32_t>(
                         ::crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    // Each scanline starts with filter byte 0 (none), then R, G, B from a 0x00RRGGBB pixel with
    // the top byte dropped, so a row of 2 pixels takes 7 bytes.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (unsigned y = 0; y < height; ++y) {
        raw.push_back(0);
        for (unsigned x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<std::uint8_t>(p >> 16));
            raw.push_back(static_cast<std::uint8_t>(p >> 8));
            raw.push_back(static_cast<std::uint8_t>(p));
        }
    }
    // compressBound is zlib's worst case for this input; compress lowers packed_size to the bytes
    // it wrote, and the resize trims the buffer to them.
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packed_size);
    compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packed_size);

    // The eight-byte PNG signature every file must start with.
    std::vector<std::uint8_t> file = {137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<std::uint8_t> header;
    put_u32(header, width);
    put_u32(header, height);
    // After depth 8 and colour type 2 come the compression, filter and interlace methods, all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit true colour
    chunk(file, "IHDR", header);
    // All the compressed data goes in one IDAT chunk; the empty IEND then closes the file.
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});

    const std::filesystem::path folder = ZIPFOOT_PICTURE_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".png");
    // The stream is a temporary, flushed and closed at the end of this statement, so the file is
    // whole before its path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()),
               static_cast<std::streamsize>(file.size()));
    return path;
}

// x and y are bitmap coordinates, moved into the frame by BITMAP_LEFT and BITMAP_TOP; each output
// pixel maps back by integer division, so with scale 4 output columns 0 to 3 all show bitmap
// column x. Pixels falling outside the frame come out 0.
std::filesystem::path save_close_up(const std::string& name, std::span<const std::uint32_t> frame,
                                    int x, int y, int width, int height, int scale) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width * scale * height * scale));
    for (int oy = 0; oy < height * scale; ++oy) {
        for (int ox = 0; ox < width * scale; ++ox) {
            const int fx = BITMAP_LEFT + x + ox / scale;
            const int fy = BITMAP_TOP + y + oy / scale;
            const bool inside = fx >= 0 && fx < FRAME_WIDTH && fy >= 0 && fy < FRAME_HEIGHT;
            out[static_cast<std::size_t>(oy * width * scale + ox)] =
                inside ? frame[static_cast<std::size_t>(fy * FRAME_WIDTH + fx)] : 0;
        }
    }
    return save_sheet(name, out, static_cast<unsigned>(width * scale),
                      static_cast<unsigned>(height * scale));
}

std::optional<DecodedPng> decode_png(std::span<const std::uint8_t> file) {
    static constexpr std::uint8_t SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0) return std::nullopt;
    DecodedPng png;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    // Each pass needs 12 bytes for length, type and CRC; chunks of other types are checked and
    // skipped, and the walk stops at IEND.
    for (std::size_t at = 8; at + 12 <= file.size() && !ended;) {
        const std::uint32_t length = read_u32_be(&file[at]);
        // A chunk whose data would run past the end of the file rejects the whole file.
        if (at + 12 + length > file.size()) return std::nullopt;
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        // crc32(0, Z_NULL, 0) is zlib's starting value; the CRC runs over the type and the data,
        // length + 4 bytes from the type on.
        const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), &file[at + 4], length + 4);
        if (crc != read_u32_be(data + length)) return std::nullopt;
        if (type == "IHDR") {
            png.width = read_u32_be(data);
            png.height = read_u32_be(data + 4);
            // Byte 8 is the bit depth, 9 the colour type (2 RGB, 6 RGBA), 12 the interlace method;
            // only 8-bit, non-interlaced RGB or RGBA passes.
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0)
                return std::nullopt;
            png.has_alpha = data[9] == 6;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // Without IEND, or without an IHDR (the width stays 0), there is no picture.
    if (!ended || png.width == 0) return std::nullopt;

    const std::size_t bpp = png.has_alpha ? 4 : 3;
    const std::size_t stride = png.width * bpp;
    // Each row is one filter byte plus stride bytes; inflation must fill this buffer exactly, or
    // nothing is returned.
    std::vector<std::uint8_t> raw((stride + 1) * png.height);
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, compressed.data(), compressed.size()) != Z_OK ||
        raw_size != raw.size()) {
        return std::nullopt;
    }
    // The row above the first is all zeros, as filters 2 to 4 assume.
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> row(stride);
    png.pixels.reserve(std::size_t{png.width} * png.height);
    for (unsigned y = 0; y < png.height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        for (std::size_t i = 0; i < stride; ++i) {
            // For the first pixel's bytes (i below bpp) there is nothing to the left, so a and c
            // are 0.
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = previous[i];
            const int c = i >= bpp ? previous[i - bpp] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = paeth(a, b, c); break;
                default: return std::nullopt;
            }
            // The uint8 cast wraps the sum modulo 256, undoing the encoder's subtraction: 250 + 10
            // gives 4.
            row[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
        for (unsigned x = 0; x < png.width; ++x) {
            const std::uint8_t* p = &row[bpp * x];
            // Colour goes into 0x00RRGGBB; alpha, when present, goes to its own list in the same
            // order.
            png.pixels.push_back((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]);
            if (png.has_alpha) png.alpha.push_back(p[3]);
        }
        // The finished row becomes the one above for the next row's filters.
        previous = row;
    }
    return png;
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file byte for byte; a file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts over the half-open box; when x1 <= x0 or y1 <= y0 the count is 0.
int count_colour(const Vic& vic, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += vic.pixel(x, y) == colour;
    }
    return n;
}

std::string read_text(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = read_file(path);
    return std::string(bytes.begin(), bytes.end());
}

void write_text(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::filesystem::path fresh_temp_folder(const std::string& name) {
    // Tests run in parallel processes: a random part keeps their folders apart.
    std::random_device random;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zipfoot_test_" + name + "_" + std::to_string(random()));
    // Clears anything left under the same name before the folder is made anew, so the caller
    // always starts empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace zipfoot::testing
