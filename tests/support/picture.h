// Test helpers: compose a Vic, save frames as PNG files to look at, and decode
// PNG files with an independent decoder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vic/vic.h"

namespace zipfoot::testing {

// Composes a copy of the model, so the caller's bitmap stays as drawn.
std::vector<std::uint32_t> compose_copy(const Vic& vic);

// Writes the frame to <build>/pictures/<name>.png and returns the path.
std::filesystem::path save_picture(const std::string& name, std::span<const std::uint32_t> frame);
std::filesystem::path save_picture(const std::string& name, const Vic& vic);

// Writes a picture of any size (several frames side by side, say) to
// <build>/pictures/<name>.png and returns the path.
std::filesystem::path save_sheet(const std::string& name, std::span<const std::uint32_t> pixels,
                                 unsigned width, unsigned height);

// A part of the bitmap of a composed frame, each pixel blown up to a square
// of `scale`, for a close look.
std::filesystem::path save_close_up(const std::string& name, std::span<const std::uint32_t> frame,
                                    int x, int y, int width, int height, int scale);

struct DecodedPng {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    bool has_alpha = false;
    std::vector<std::uint8_t> alpha;  // one a pixel, when it has alpha
};

// Decodes an 8-bit RGB or RGBA PNG with zlib; nothing when the file is not one.
std::optional<DecodedPng> decode_png(std::span<const std::uint8_t> file);

std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
std::string read_text(const std::filesystem::path& path);
// Writes the bytes as they are (binary: no line ends changed on Windows).
void write_text(const std::filesystem::path& path, const std::string& bytes);

// Pixels of a colour number in the bitmap box [x0, x1) by [y0, y1).
int count_colour(const Vic& vic, int x0, int y0, int x1, int y1, std::uint8_t colour);

// A fresh empty folder under the system's temporary folder.
std::filesystem::path fresh_temp_folder(const std::string& name);

}  // namespace zipfoot::testing
