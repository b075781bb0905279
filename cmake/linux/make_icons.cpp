// Writes the program's icon as PNG files for the desktop's hicolor icon
// theme, one per size: OUTDIR/<size>x<size>/apps/NAME.png. Built and run
// at build time for the Linux install.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "os/os.h"
#include "render/icon_file.h"
#include "shots/png.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons OUTDIR NAME\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const unsigned size : zipfoot::THEME_ICON_SIZES) {
        const std::string side = std::to_string(size);
        const auto folder = out / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const auto path = folder / (std::string(argv[2]) + ".png");
        const auto png = zipfoot::encode_png_rgba(size, size, zipfoot::icon_rgba_at(size));
        if (const auto failure = zipfoot::os::write_file_safely(path, png)) {
            std::fprintf(stderr, "make_icons: %s: %s\n", path.string().c_str(), failure->c_str());
            return 1;
        }
    }
    return 0;
}
