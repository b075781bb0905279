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

namespace zipfoot::testing {

namespace {

std::uint32_t read_u32_be(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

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
    const std::filesystem::path folder = ZIPFOOT_PICTURE_DIR;
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".png");
    write_png(path, frame);
    return path;
}

std::filesystem::path save_picture(const std::string& name, const Vic& vic) {
    return save_picture(name, compose_copy(vic));
}

std::optional<DecodedPng> decode_png(std::span<const std::uint8_t> file) {
    static constexpr std::uint8_t SIGNATURE[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0) return std::nullopt;
    DecodedPng png;
    std::vector<std::uint8_t> compressed;
    bool ended = false;
    for (std::size_t at = 8; at + 12 <= file.size() && !ended;) {
        const std::uint32_t length = read_u32_be(&file[at]);
        if (at + 12 + length > file.size()) return std::nullopt;
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* data = &file[at + 8];
        const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), &file[at + 4], length + 4);
        if (crc != read_u32_be(data + length)) return std::nullopt;
        if (type == "IHDR") {
            png.width = read_u32_be(data);
            png.height = read_u32_be(data + 4);
            if (data[8] != 8 || data[9] != 2 || data[12] != 0) return std::nullopt;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || png.width == 0) return std::nullopt;

    const std::size_t stride = png.width * 3;
    std::vector<std::uint8_t> raw((stride + 1) * png.height);
    uLongf raw_size = raw.size();
    if (uncompress(raw.data(), &raw_size, compressed.data(), compressed.size()) != Z_OK ||
        raw_size != raw.size()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> row(stride);
    png.pixels.reserve(std::size_t{png.width} * png.height);
    for (unsigned y = 0; y < png.height; ++y) {
        const std::uint8_t filter = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= 3 ? row[i - 3] : 0;
            const int b = previous[i];
            const int c = i >= 3 ? previous[i - 3] : 0;
            int predictor = 0;
            switch (filter) {
                case 0: predictor = 0; break;
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = paeth(a, b, c); break;
                default: return std::nullopt;
            }
            row[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
        for (unsigned x = 0; x < png.width; ++x) {
            png.pixels.push_back((std::uint32_t{row[3 * x]} << 16) |
                                 (std::uint32_t{row[3 * x + 1]} << 8) | row[3 * x + 2]);
        }
        previous = row;
    }
    return png;
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

std::filesystem::path fresh_temp_folder(const std::string& name) {
    // Tests run in parallel processes: a random part keeps their folders apart.
    std::random_device random;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zipfoot_test_" + name + "_" + std::to_string(random()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace zipfoot::testing
