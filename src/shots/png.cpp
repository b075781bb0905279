// A minimal PNG encoder for composed frames: true colour, unfiltered, stored
// deflate blocks.
#include "shots/png.h"

#include <algorithm>
#include <array>

#include "base/check.h"
#include "os/os.h"
#include "vic/frame.h"

namespace zipfoot {

namespace {

// A stored deflate block's length field is 16 bits wide, so a block holds at most 65535 bytes.
constexpr std::size_t MAX_BLOCK = 65535;
constexpr std::size_t CHUNK_FRAMING = 12;  // length, type, CRC

// This builds the CRC-32 table that PNG chunk checksums use, one entry per byte value.
constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> CRC_TABLE = make_crc_table();

class ByteWriter {
  public:
    // The caller passes the exact file size, so the buffer never grows while it is written.
    explicit ByteWriter(std::size_t size) { bytes_.reserve(size); }
    void byte(std::uint8_t b) { bytes_.push_back(b); }
    void u32_be(std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) byte(static_cast<std::uint8_t>(v >> shift));
    }
    void u16_le(std::uint16_t v) {
        byte(static_cast<std::uint8_t>(v));
        byte(static_cast<std::uint8_t>(v >> 8));
    }
    void append(std::span<const std::uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    // A chunk is its length, type, data and the CRC of type and data; the
    // data is written between these two calls.
    void begin_chunk(const char (&type)[5], std::size_t length) {
        // chunk_start_ is set after the length, so the CRC covers only the type and the data.
        u32_be(static_cast<std::uint32_t>(length));
        chunk_start_ = bytes_.size();
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(type[i]));
    }
    void end_chunk() { u32_be(crc32(std::span(bytes_).subspan(chunk_start_))); }
    // The bytes are moved out, which leaves the writer empty.
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
    std::size_t chunk_start_ = 0;
};

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes) c = CRC_TABLE[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t MOD = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    // 5552 bytes is the most that can be summed before the 32-bit sums overflow.
    while (!bytes.empty()) {
        // The sums are reduced after every 5552 bytes or fewer, so any length works.
        const std::size_t n = std::min<std::size_t>(bytes.size(), 5552);
        for (std::size_t i = 0; i < n; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= MOD;
        b %= MOD;
        bytes = bytes.subspan(n);
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> encode_png(std::span<const std::uint32_t> frame) {
    check(frame.size() >= static_cast<std::size_t>(FRAME_PIXELS),
          "frame buffer shorter than 384x272 pixels");
    return encode_png(frame, FRAME_WIDTH, FRAME_HEIGHT);
}

std::vector<std::uint8_t> encode_png(std::span<const std::uint32_t> pixels, unsigned width,
                                     unsigned height) {
    check(width > 0 && height > 0 && pixels.size() >= std::size_t{width} * height,
          "picture buffer shorter than its width times its height");
    // For example, at width 384 each row is 1153 bytes, and 272 rows make 313,616 raw bytes. That
    // needs 5 blocks, gives 313,647 zlib bytes with 5 header bytes per block, and makes a
    // 313,704-byte file.
    const std::size_t row_bytes = 1 + std::size_t{width} * 3;  // filter byte, then RGB
    const std::size_t raw_bytes = row_bytes * height;
    const std::size_t block_count = (raw_bytes + MAX_BLOCK - 1) / MAX_BLOCK;
    const std::size_t zlib_bytes = 2 + 5 * block_count + raw_bytes + 4;
    const std::size_t file_bytes =
        8 + (CHUNK_FRAMING + 13) + (CHUNK_FRAMING + zlib_bytes) + CHUNK_FRAMING;

    std::vector<std::uint8_t> raw(raw_bytes);
    std::size_t at = 0;
    for (unsigned y = 0; y < height; ++y) {
        raw[at++] = 0;  // filter: none
        for (unsigned x = 0; x < width; ++x) {
            // Only the low 24 bits are used, taken as red, green and blue from high to low, so the
            // top byte is ignored.
            const std::uint32_t pixel = pixels[std::size_t{y} * width + x];
            raw[at++] = static_cast<std::uint8_t>(pixel >> 16);
            raw[at++] = static_cast<std::uint8_t>(pixel >> 8);
            raw[at++] = static_cast<std::uint8_t>(pixel);
        }
    }

    ByteWriter file(file_bytes);
    // Every PNG file starts with this eight-byte signature.
    for (const std::uint8_t b : {137, 80, 78, 71, 13, 10, 26, 10}) file.byte(b);

    file.begin_chunk("IHDR", 13);
    file.u32_be(width);
    file.u32_be(height);
    for (const std::uint8_t b : {8, 2, 0, 0, 0}) file.byte(b);  // depth 8, RGB, methods 0
    file.end_chunk();

    // Stored blocks are not compressed, so the IDAT length is known before it is written.
    file.begin_chunk("IDAT", zlib_bytes);
    // The zlib stream opens with a two-byte header and closes with the Adler-32 of the raw rows.
    file.byte(0x78);
    file.byte(0x01);
    for (std::size_t start = 0; start < raw_bytes; start += MAX_BLOCK) {
        const std::size_t length = std::min(MAX_BLOCK, raw_bytes - start);
        // Only the last block carries the final flag. Width and height are above 0, so there is
        // always at least one block.
        file.byte(start + length == raw_bytes ? 1 : 0);
        file.u16_le(static_cast<std::uint16_t>(length));
        // The length is followed by its ones' complement, which a reader checks against it.
        file.u16_le(static_cast<std::uint16_t>(~length));
        file.append(std::span(raw).subspan(start, length));
    }
    file.u32_be(adler32(raw));
    file.end_chunk();

    file.begin_chunk("IEND", 0);
    file.end_chunk();
    return file.take();
}

std::optional<std::string> write_png(const std::filesystem::path& path,
                                     std::span<const std::uint32_t> frame) {
    // The frame must pass encode_png's size check before anything is written.
    const std::vector<std::uint8_t> bytes = encode_png(frame);
    return os::write_file_safely(path, bytes);
}

}  // namespace zipfoot
