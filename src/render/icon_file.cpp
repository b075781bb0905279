// The window icon as a Windows .ico file, for the executable's resources.
#include "render/icon_file.h"

#include <iterator>

#include "base/check.h"
#include "render/icon.h"

namespace zipfoot {

namespace {

void put_u16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put_u16(out, value & 0xFFFF);
    put_u16(out, value >> 16);
}

// An icon image as the .ico format keeps it: a bitmap header of twice the
// height (colour rows and mask rows), BGRA rows from the bottom, then the
// 1-bit transparency mask, rows padded to 4 bytes.
std::vector<std::uint8_t> icon_bitmap(unsigned size) {
    const std::vector<std::uint8_t> rgba = icon_rgba_at(size);
    const unsigned mask_stride = (size + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    put_u32(out, 40);        // header size
    put_u32(out, size);      // width
    put_u32(out, size * 2);  // height of colour and mask rows together
    put_u16(out, 1);         // planes
    put_u16(out, 32);        // bits per pixel
    put_u32(out, 0);         // no compression
    put_u32(out, size * size * 4 + mask_stride * size);
    for (int i = 0; i < 4; ++i) put_u32(out, 0);  // resolution and colour counts
    for (unsigned row = size; row-- > 0;) {
        for (unsigned x = 0; x < size; ++x) {
            const std::uint8_t* p = &rgba[(row * size + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    for (unsigned row = size; row-- > 0;) {
        std::vector<std::uint8_t> mask(mask_stride, 0);
        for (unsigned x = 0; x < size; ++x) {
            if (rgba[(row * size + x) * 4 + 3] == 0) mask[x / 8] |= 0x80 >> (x % 8);
        }
        out.insert(out.end(), mask.begin(), mask.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> icon_rgba_at(unsigned size) {
    check(size >= 16 && size <= 256 && size % 16 == 0, "icon size must be a multiple of 16 to 256");
    const auto full = window_icon_rgba();
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t{size} * size * 4);
    for (unsigned y = 0; y < size; ++y) {
        for (unsigned x = 0; x < size; ++x) {
            const unsigned from_x = x * ICON_SIZE / size;
            const unsigned from_y = y * ICON_SIZE / size;
            const std::uint8_t* p = &full[(from_y * ICON_SIZE + from_x) * 4];
            rgba.insert(rgba.end(), p, p + 4);
        }
    }
    return rgba;
}

std::vector<std::uint8_t> icon_file() {
    constexpr unsigned count = std::size(ICON_FILE_SIZES);
    std::vector<std::uint8_t> out;
    put_u16(out, 0);  // reserved
    put_u16(out, 1);  // an icon, not a cursor
    put_u16(out, count);
    std::vector<std::vector<std::uint8_t>> images;
    std::uint32_t offset = 6 + 16 * count;
    for (const unsigned size : ICON_FILE_SIZES) {
        images.push_back(icon_bitmap(size));
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(static_cast<std::uint8_t>(size));
        out.push_back(0);  // no palette
        out.push_back(0);  // reserved
        put_u16(out, 1);   // planes
        put_u16(out, 32);  // bits per pixel
        put_u32(out, static_cast<std::uint32_t>(images.back().size()));
        put_u32(out, offset);
        offset += static_cast<std::uint32_t>(images.back().size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

}  // namespace zipfoot
