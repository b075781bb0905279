// The .ico file as Windows itself reads it: the system picks the right image
// for each size and draws the icon's pixels, clear where the icon is clear.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "render/icon_file.h"

namespace zipfoot {
namespace {

constexpr std::uint32_t KEY = 0x00FF00FF;  // a colour the icon never uses

// Draws the icon at size x size over the key colour and reads the pixels
// back as 0x00RRGGBB, rows from the top.
std::vector<std::uint32_t> draw_with_windows(const std::vector<std::uint8_t>& file, int size) {
    std::vector<std::uint8_t> directory = file;
    const int offset =
        LookupIconIdFromDirectoryEx(directory.data(), TRUE, size, size, LR_DEFAULTCOLOR);
    EXPECT_GT(offset, 0);
    if (offset <= 0) return {};
    HICON icon = CreateIconFromResourceEx(directory.data() + offset,
                                          static_cast<DWORD>(directory.size() - offset), TRUE,
                                          0x00030000, size, size, LR_DEFAULTCOLOR);
    EXPECT_NE(icon, nullptr);
    if (icon == nullptr) return {};

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap != nullptr && bits != nullptr) {
        HGDIOBJ old = SelectObject(dc, bitmap);
        auto* words = static_cast<std::uint32_t*>(bits);
        std::fill(words, words + size * size, KEY);
        EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
        GdiFlush();
        for (int i = 0; i < size * size; ++i) pixels.push_back(words[i] & 0x00FFFFFF);
        SelectObject(dc, old);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    DestroyIcon(icon);
    return pixels;
}

TEST(IconFileOnWindows, SystemDrawsTheIconAtEverySize) {
    const auto file = icon_file();
    for (const unsigned size : ICON_FILE_SIZES) {
        SCOPED_TRACE(size);
        const auto drawn = draw_with_windows(file, static_cast<int>(size));
        ASSERT_EQ(drawn.size(), size * size);
        const auto rgba = icon_rgba_at(size);
        for (unsigned i = 0; i < size * size; ++i) {
            const std::uint8_t* p = &rgba[i * 4];
            const std::uint32_t expected =
                p[3] == 0 ? KEY : (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
            ASSERT_EQ(drawn[i], expected) << "pixel " << i % size << "," << i / size;
        }
    }
}

}  // namespace
}  // namespace zipfoot
