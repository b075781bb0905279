#include "records/font_file.h"

#include <string>
#include <variant>
#include <vector>

#include "os/os.h"

namespace zipfoot {

Font load_font_file(const std::filesystem::path& path) {
    // Opened, then checked: a pipe put in its place after a look at the name
    // can't hang the start. The player may keep the ROM behind a link.
    const auto read = os::read_plain_file(path, Font::ROM_LARGE, os::Links::Follow);
    const auto* bytes = std::get_if<std::string>(&read);
    if (bytes == nullptr) return Font{};
    return Font::from_rom(std::vector<std::uint8_t>(bytes->begin(), bytes->end())).value_or(Font{});
}

Font load_font() {
    const auto folder = os::program_folder();
    if (!folder) return Font{};
    return load_font_file(*folder / "chargen.bin");
}

}  // namespace zipfoot
