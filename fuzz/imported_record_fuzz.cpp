// Fuzz target: the reader of imported.txt on any bytes, and a write-read round.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "base/check.h"
#include "custom/import_record.h"

using namespace zipfoot;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::set<std::uint64_t> hashes = parse_imported(text);
    // A set cannot hold duplicates, so the count is also held to the input's length: 9 bytes may
    // give at most 9 / 2 + 1 = 5 hashes.
    check(hashes.size() <= size / 2 + 1, "more hashes than lines");
    const std::string written = format_imported(hashes);
    // Each hash is written as 17 bytes, so three hashes make 51; the parse after it checks the
    // write-read round neither loses nor adds a hash.
    check(written.size() == hashes.size() * 17, "a hash line is not 16 digits and a line feed");
    check(parse_imported(written) == hashes, "hashes changed on a write and read");
    return 0;
}
