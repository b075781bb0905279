// Splitting a text file's contents into lines, the same way for every file
// the game reads by lines.
#pragma once

#include <string_view>
#include <vector>

namespace zipfoot {

// The lines of the text, split at line feeds; one carriage return before a
// line feed (or at the very end) is dropped. A final line feed does not start
// another line.
std::vector<std::string_view> split_lines(std::string_view text);

}  // namespace zipfoot
