// "imported.txt": the FNV-1a hashes of the downloaded level files already
// imported, so that they are not offered again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "custom/level_store.h"

namespace zipfoot {

inline constexpr std::string_view IMPORTED_FILE_NAME = "imported.txt";

// The 64-bit FNV-1a hash of the bytes.
std::uint64_t fnv1a(std::string_view bytes);

// One hash a line; lines that are not a hexadecimal number of at most 16
// digits (after one optional "+", white space around) are skipped.
std::set<std::uint64_t> parse_imported(std::string_view text);
// 16 lower-case hexadecimal digits and a line feed per hash.
std::string format_imported(const std::set<std::uint64_t>& hashes);

// The hashes in the levels folder's record; none when it is missing or
// can't be read.
std::set<std::uint64_t> read_imported(const std::filesystem::path& levels_folder);
StoreMessage write_imported(const std::filesystem::path& levels_folder,
                            const std::set<std::uint64_t>& hashes);

}  // namespace zipfoot
