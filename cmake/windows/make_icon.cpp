// Writes the program's icon as a Windows .ico file; built and run on the
// build machine to make the executable's icon resource.
#include <cstdio>
#include <fstream>

#include "render/icon_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
        return 2;
    }
    const auto bytes = zipfoot::icon_file();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_icon: can't write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
