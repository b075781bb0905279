// A minimal PNG encoder for composed frames: true colour, unfiltered, stored
// deflate blocks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zipfoot {

// The PNG file of a 384 by 272 frame of 0x00RRGGBB pixels (at least that
// many values; the rest are ignored).
std::vector<std::uint8_t> encode_png(std::span<const std::uint32_t> frame);
// The PNG file of a picture of any size (a sheet of several frames, say).
std::vector<std::uint8_t> encode_png(std::span<const std::uint32_t> pixels, unsigned width,
                                     unsigned height);

// Writes the file in one operation; nothing, or the file system's error.
std::optional<std::string> write_png(const std::filesystem::path& path,
                                     std::span<const std::uint32_t> frame);

// The checksums of the format, exposed for tests.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);
std::uint32_t adler32(std::span<const std::uint8_t> bytes);

}  // namespace zipfoot
