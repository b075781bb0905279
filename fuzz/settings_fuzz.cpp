// Fuzz target: the settings reader on any bytes, and a read-write-read round.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/check.h"
#include "records/settings.h"

using namespace zipfoot;

namespace {

void check_record(const Settings& s) {
    check(s.speed >= 1 && s.speed <= MAX_SPEED, "speed out of range");
    check(s.volume <= MAX_VOLUME, "volume out of range");
    check(s.author.size() <= 3, "author too long");
    for (const char c : s.author) {
        check((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
                  c == '.' || c == '!',
              "author character");
    }
    check(s.author.empty() || (s.author.front() != ' ' && s.author.back() != ' '),
          "author with a space at an end");
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        check(key_name(s.keys[i]).has_value(), "unnamed key bound");
        for (std::size_t j = i + 1; j < s.keys.size(); ++j) {
            check(s.keys[i] != s.keys[j], "a key bound twice");
        }
    }
    if (s.window) check(s.window->width >= 1 && s.window->height >= 1, "empty window");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Settings first = parse_settings(text);
    check_record(first);
    const std::string written = format_settings(first);
    const Settings second = parse_settings(written);
    check(second == first, "settings changed on a write and read");
    check(format_settings(second) == written, "settings text changed on a second write");
    // What the game writes is never kept aside as unreadable at the next save.
    check(settings_text_is_clean(written), "written settings are not clean");
    // Another copy's changes put over what was read: only the changed
    // fields move, and the keys stay five different ones.
    const Settings ours = parse_settings(text.substr(0, size / 2));
    Settings changed = ours;
    changed.speed = next_speed(changed.speed);
    const Settings merged = with_changes(first, ours, changed);
    check_record(merged);
    check(merged.speed == changed.speed, "a changed setting was not taken");
    check(with_changes(first, ours, ours) == first, "an unchanged copy changed the file");
    return 0;
}
