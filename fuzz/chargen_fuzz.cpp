// Fuzz target: chargen.bin as any bytes on disk, read through the font loader
// and drawn for every character code the game writes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/check.h"
#include "records/font_file.h"
#include "vic/font.h"

using namespace zipfoot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("chargen_fuzz_" + std::to_string(getpid()) + ".bin");
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr, "can't write the fuzz file");
    check(size == 0 || std::fwrite(data, 1, size, file) == size, "short write of the fuzz file");
    std::fclose(file);

    const Font font = load_font_file(path);
    check(font.is_rom() == (size == 2048 || size == 4096), "a ROM taken at the wrong size");
    const Font builtin;
    for (char32_t code = 0; code < 0x180; ++code) {
        const Glyph glyph = font.glyph(code);
        if (!font.is_rom()) check(glyph == builtin.glyph(code), "a refused ROM changed a glyph");
    }
    return 0;
}
